#pragma once
// CarEnterExit: on the mission car, switches between walking and driving. The enter button calls
// CarEnter, the exit button CarExit; each plays a one-second shot with AnimationCamera before the
// driving (or on-foot) camera and controls come back. While driving, the hidden Player is carried
// by the car (a child of carTransform), so after leaving it reappears where it stood relative to
// the car when it got in. "CarEnter" in the store tells the AI-driven cars whether to chase.
// Two shots running at once both finish; the last to finish decides which camera remains.

#include "platform/core/Component.h"
#include "platform/core/Object.h"

#include <string_view>

namespace kestrel::platform {
class RigidBody;
class SceneObject;
} // namespace kestrel::platform

namespace kestrel::game {

class CarEnterExit final : public platform::Component {
public:
    static constexpr std::string_view kTypeName = "CarEnterExit";

    platform::Ref<platform::SceneObject> carCamera;
    platform::Ref<platform::SceneObject> carCanvas;
    platform::Ref<platform::SceneObject> touchControlsPanel;
    platform::Ref<platform::SceneObject> mainCamera;
    platform::Ref<platform::SceneObject> Player;
    platform::Ref<platform::SceneObject> EnterPlayer;
    platform::Ref<platform::SceneObject> AnimationCamera;
    platform::Ref<platform::SceneObject> ExitPlayer;
    platform::Ref<platform::SceneObject> Position1;
    platform::Ref<platform::SceneObject> Position2;
    platform::Ref<platform::SceneObject> arrow;
    // The car whose transform carries the player (its object).
    platform::Ref<platform::SceneObject> carTransform;
    // Taken from the component's own object at start.
    platform::Ref<platform::RigidBody> carRigidbody;

    // Button handlers.
    void CarEnter();
    void CarExit();

protected:
    void Start() override;

private:
    platform::Routine EntryShot();
    platform::Routine ExitShot();
};

} // namespace kestrel::game
