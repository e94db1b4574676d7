#pragma once
// ReachFinish: takes the player to the open finish point of the shown mission, on foot or by the
// mission's car, through the inputs the player has: move orders of its ThirdPersonController, the
// car's enter button, and the throttle and steering of the car's CarUserControl. The car is taken
// when it is shown, the finish is farther than DriveBeyond and the car stands nearer to it than
// the player: the player walks to the car's entry point (the object CarEntry below the car) and
// presses EnterButton once it shows. At the wheel it steers toward the finish, full throttle until
// SlowWithin of it, then slower so the car rolls through. The brain runs on the player and on the car:
// the one in charge (MissionView's seats) acts, the other waits. While no finish point is open (a fight
// first, a cut-scene) it waits. Never ends: the mission's end is what stops the run.

#include "ai/model/BaseAction.h"
#include "ai/model/ClassDescriptor.h"

#include <glm/vec3.hpp>
#include <string>

namespace kestrel::platform {
class SceneObject;
}

namespace kestrel::ai {

class ReachFinish final : public BaseAction {
public:
    ai::Value Player{std::string("Player")};
    ai::Value Missions{std::string("Levels")};
    // Type name of the component that makes an object a finish point.
    ai::Value Finish{std::string("LevelWinScript")};
    ai::Value Car{std::string("Car")};
    ai::Value CarEntry{std::string("CarTrigger")};
    ai::Value EnterButton{std::string("CarEnter")};
    ai::Value DriveBeyond{35.0f};
    ai::Value SlowWithin{20.0f};
    ai::Value SlowThrottle{0.35f};

    ReachFinish() : BaseAction(StaticClass()) {}

    static const ClassDescriptor& StaticClass();

    [[nodiscard]] AIResult Update(State& state, std::int32_t layer, ActionState& values) const override;

private:
    void Walk(State& state, platform::SceneObject& self, const glm::vec3& goal, ActionState& values) const;
    void Drive(State& state, platform::SceneObject& car, const glm::vec3& finish) const;
};

} // namespace kestrel::ai
