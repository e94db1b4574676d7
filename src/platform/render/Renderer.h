#pragma once
// Draws its object with a material, while the component is enabled on an active object. Headless
// nothing is drawn; the renderer keeps its material for tests and a later window.
//
// The material is shared, not copied per renderer: changing its main texture or colour through
// one renderer changes every renderer that uses the same material asset. Scene data that wants
// one object coloured on its own gives it a material of its own.

#include <string_view>

#include "platform/Component.h"
#include "platform/assets/Material.h"

namespace kestrel::platform {

class ComponentRegistry;

class Renderer : public Component {
public:
    static constexpr std::string_view kTypeName = "Renderer";

    // None draws nothing.
    Ref<Material> material;

    static void Register(ComponentRegistry& registry);
};

} // namespace kestrel::platform
