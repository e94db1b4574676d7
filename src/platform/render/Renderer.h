#pragma once
// Draws its object with a material, while the component is enabled on an active object. Headless
// nothing is drawn; the renderer keeps its material for tests and a later window.
//
// Two ways to reach the material:
//   baseMaterial  the asset scene data names. It is shared: changing its main texture or colour
//                   changes every renderer that uses the same asset.
//   GetMaterial()   this renderer's own material. The first call copies the shared one into a
//                   material that only this renderer uses (and makes it the shared slot too), so
//                   recolouring one car leaves the others alone.
// A template copy keeps the shared asset; an own material is copied into an own one of the copy.

#include "platform/assets/Material.h"
#include "platform/core/Component.h"

#include <memory>
#include <string_view>

namespace kestrel::platform {

class ComponentRegistry;

class Renderer : public Component {
public:
    static constexpr std::string_view kTypeName = "Renderer";

    Renderer() = default;
    Renderer(const Renderer& other);
    ~Renderer() override;

    // None draws nothing.
    Ref<Material> baseMaterial;

    // This renderer's own material, made on first use from baseMaterial (a white material
    // without a texture when there is none). Lives as long as the renderer, or until
    // baseMaterial is pointed elsewhere and GetMaterial is called again.
    Material& GetMaterial();
    // True once GetMaterial made an own material that is still in use.
    [[nodiscard]] bool HasOwnMaterial() const noexcept;

    static void Register(ComponentRegistry& registry);

private:
    void MakeOwnMaterial(const Material* from);

    std::unique_ptr<Material> m_ownMaterial;
};

} // namespace kestrel::platform
