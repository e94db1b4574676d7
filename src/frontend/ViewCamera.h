#pragma once
// Where the window looks from. The scene's current camera (Camera::Current) when it has one;
// otherwise, in a scene without cameras (a menu, a test level), the on-foot camera's view behind
// the player character (the first shown ThirdPersonController, along its camera yaw, with the
// character at the centre of the screen); otherwise a view over the origin.

#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <optional>

namespace kestrel::platform {
class Engine;
}

namespace kestrel::frontend {

struct ViewCamera {
    // Behind and above the player, when the scene has no camera of its own.
    static constexpr float kFollowDistance = 6.0f;
    static constexpr float kFollowHeight = 2.2f;
    static constexpr float kFollowLookHeight = 0.9f;

    glm::vec3 Position{0.0f, 10.0f, -15.0f};
    glm::quat Rotation{1.0f, 0.0f, 0.0f, 0.0f};
    float FieldOfView = 60.0f; // vertical, degrees
    float Near = 0.3f;
    float Far = 1000.0f;

    [[nodiscard]] glm::mat4 View() const noexcept;
    [[nodiscard]] glm::mat4 Projection(float aspect) const noexcept;
    // Pixel position (origin top left) of a world point, or none behind the camera.
    [[nodiscard]] std::optional<glm::vec2> ToScreen(const glm::vec3& world, glm::vec2 screenSize) const noexcept;
    // The world ray through a pixel: its direction from Position, normalised.
    [[nodiscard]] glm::vec3 RayThrough(glm::vec2 pixel, glm::vec2 screenSize) const noexcept;
};

[[nodiscard]] ViewCamera ChooseViewCamera(platform::Engine& engine);

} // namespace kestrel::frontend
