#pragma once
// ThirdPersonCamera: the player's on-foot camera. Every frame, after the characters have moved, it
// stands behind and above the character it follows, along that character's ThirdPersonController
// camera yaw (which the look input turns), and looks at the character's chest, so the character
// is at the centre of the view. When the city's geometry stands between the chest and that spot,
// the camera moves in to just before it, so a wall behind the player never hides the player.
// It starts behind the character: at start the controller's camera yaw is turned to the way the
// character faces (a mission's spawn point gives the facing), so the movement keys go the way the
// view looks.
//
// Scene data: "target" (the followed character's object), "distance", "height" (of the camera
// above the look point), "lookHeight" (of the look point above the character's feet).

#include "platform/core/CachedComponent.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>
#include <string_view>

namespace kestrel::platform {

class ComponentRegistry;
class SceneObject;
class ThirdPersonController;

class ThirdPersonCamera final : public Component {
public:
    static constexpr std::string_view kTypeName = "ThirdPersonCamera";
    // What is left between the camera and a wall it was moved in by. [Units: m]
    static constexpr float kWallClearance = 0.3f;

    // The followed character (its object).
    Ref<SceneObject> target;
    // [Units: m]
    float distance = 6.0f;
    // [Units: m]
    float height = 2.2f;
    // [Units: m]
    float lookHeight = 0.9f;

    struct Placement {
        glm::vec3 Position{0.0f};
        glm::quat Rotation{1.0f, 0.0f, 0.0f, 0.0f};
        // The point looked at.
        glm::vec3 LookPoint{0.0f};
    };
    // Where the camera stands over open ground: behind feet along the compass angle yaw (degrees).
    [[nodiscard]] static Placement Behind(glm::vec3 feet, float yaw, float distance, float height,
                                          float lookHeight) noexcept;

    static void Register(ComponentRegistry& registry);

protected:
    void OnEnable() override;
    void Start() override;
    void AfterUpdate() override;

private:
    void Follow();
    [[nodiscard]] const ThirdPersonController* ControllerOf(SceneObject& followed);

    // The followed character's controller, read in every frame; looked for again when the target
    // changes. A copy (a template instance) looks for its own.
    struct FoundController {
        FoundController() = default;
        FoundController(const FoundController& /*source*/) : FoundController() {}
        FoundController& operator=(const FoundController&) = delete;

        Ref<SceneObject> of;
        CachedComponent<ThirdPersonController> controller;
    };
    FoundController m_found;
};

} // namespace kestrel::platform
