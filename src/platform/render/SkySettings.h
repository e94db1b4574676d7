#pragma once
// The scene's sky and ambient light.
//
// They belong to a scene, so they live in a component on one of its objects: scene data sets them
// with an object carrying "SkySettings", and ForActiveScene finds that component (or, when the
// scene has none, adds one on a new object named "SkySettings"). Loading another scene
// therefore brings that scene's own sky. Headless nothing is drawn; the values are kept for tests
// and a later window.

#include "platform/assets/Material.h"
#include "platform/core/Component.h"

#include <cstdint>
#include <glm/vec4.hpp>
#include <string_view>

namespace kestrel::platform {

class ComponentRegistry;
class Engine;

class SkySettings final : public Component {
public:
    static constexpr std::string_view kTypeName = "SkySettings";

    // The sky material; none for a plain background.
    Ref<Material> skyMaterial;
    // Colour of the light that comes from all around.
    glm::vec4 ambientLight{0.2f, 0.2f, 0.2f, 1.0f};

    // Re-derives the ambient light from the sky (here: its material's colour); without a sky the
    // ambient light stays as it is. Needed after the sky changes.
    void UpdateEnvironment();
    // Times UpdateEnvironment ran.
    [[nodiscard]] std::uint64_t GetEnvironmentUpdates() const noexcept { return m_environmentUpdates; }

    // The active scene's settings (first one found, hidden objects included), created when the
    // scene has none.
    static SkySettings& ForActiveScene(Engine& engine);

    static void Register(ComponentRegistry& registry);

private:
    std::uint64_t m_environmentUpdates = 0;
};

} // namespace kestrel::platform
