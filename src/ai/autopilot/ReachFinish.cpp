/*
 * Moves whichever host is in charge toward the finish, one decision per Update. Update finds the
 * seat, then the shown mission, then its finish, and gives up for this round at the first that is
 * missing; after that Walk or Drive acts on the finish position. Walk keeps its last ordered
 * target and the time of that order in the ActionState, to decide when a new order is due. Drive
 * keeps nothing and computes throttle and steering anew on each call.
 */
#include "ai/autopilot/ReachFinish.h"

#include "ai/autopilot/MissionView.h"
#include "ai/runtime/State.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/kit/ThirdPersonController.h"
#include "platform/ui/Button.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <glm/geometric.hpp>

namespace kestrel::ai {

namespace {

// A move order is given again this often while the player is short of the point (the last one
// ended at an obstacle, or the point moved). [Units: s of game time]
constexpr float kReorderSeconds = 1.0f;
// Near enough to a point on foot. [Units: m]
constexpr float kArrivedMetres = 0.5f;
// Steering is full at this angle off the way to the finish. [Units: rad]
constexpr float kFullSteerRadians = 0.6f;

// Height is left out, so a point above or below the character still counts as reached.
float FlatDistance(glm::vec3 a, glm::vec3 b) {
    return glm::distance(glm::vec2(a.x, a.z), glm::vec2(b.x, b.z));
}

// Looks at direct children only; an object deeper below the parent is not found.
platform::SceneObject* ChildNamed(const platform::SceneObject& parent, std::string_view name) {
    for (platform::Transform* child : parent.GetTransform().Children()) {
        if (child->GetSceneObject().GetName() == name) {
            return &child->GetSceneObject();
        }
    }
    return nullptr;
}

} // namespace

const ClassDescriptor& ReachFinish::StaticClass() {
    static constexpr std::array<FieldDescriptor, 9> kFields{ValueField("Player", &ReachFinish::Player),
                                                            ValueField("Missions", &ReachFinish::Missions),
                                                            ValueField("Finish", &ReachFinish::Finish),
                                                            ValueField("Car", &ReachFinish::Car),
                                                            ValueField("CarEntry", &ReachFinish::CarEntry),
                                                            ValueField("EnterButton", &ReachFinish::EnterButton),
                                                            ValueField("DriveBeyond", &ReachFinish::DriveBeyond),
                                                            ValueField("SlowWithin", &ReachFinish::SlowWithin),
                                                            ValueField("SlowThrottle", &ReachFinish::SlowThrottle)};
    static constexpr ClassDescriptor kClass{.Name = "ReachFinish",
                                            .Kind = AttachmentKind::Action,
                                            .Create = &CreateAttachment<ReachFinish>,
                                            .Fields = kFields,
                                            .Folder = FolderAttribute{"Autopilot"}};
    return kClass;
}

AIResult ReachFinish::Update(State& state, std::int32_t /*layer*/, ActionState& values) const {
    platform::SceneObject* self = autopilot::Self(state);
    std::string scratch;
    const autopilot::Seat seat =
        self != nullptr ? autopilot::SeatOf(*self, autopilot::TextOf(state, Player, scratch)) : autopilot::Seat::None;
    if (seat == autopilot::Seat::None) {
        return AIResult(AIResultType::Nothing);
    }
    platform::Engine& engine = self->GetEngine();
    platform::SceneObject* mission = autopilot::ActiveMission(engine, autopilot::TextOf(state, Missions, scratch));
    platform::SceneObject* finish =
        mission != nullptr ? autopilot::ShownWith(*mission, autopilot::TextOf(state, Finish, scratch)) : nullptr;
    if (finish == nullptr) {
        return AIResult(AIResultType::Nothing);
    }
    const glm::vec3 goal = autopilot::PositionOf(*finish);
    if (seat == autopilot::Seat::AtWheel) {
        Drive(state, *self, goal);
    } else {
        Walk(state, *self, goal, values);
    }
    return AIResult(AIResultType::Nothing);
}

void ReachFinish::Walk(State& state, platform::SceneObject& self, const glm::vec3& goal, ActionState& values) const {
    // Not null here: SeatOf answers OnFoot only for an object that has this component.
    auto* controller = self.FindComponent<platform::ThirdPersonController>();
    platform::Engine& engine = self.GetEngine();
    std::string scratch;
    platform::SceneObject* car = engine.Find(autopilot::TextOf(state, Car, scratch));
    glm::vec3 target = goal;
    const float walk = FlatDistance(autopilot::PositionOf(self), goal);
    // The walk is measured to the finish, not to the car. With DriveBeyond 35 and 60 m to go, a
    // car 40 m from the finish is taken, one 70 m from it is not.
    if (car != nullptr && walk > autopilot::FloatOf(state, DriveBeyond) &&
        FlatDistance(autopilot::PositionOf(*car), goal) < walk) {
        // The button is tried before any walking, and after a click no move order follows in this
        // update. Until it shows, the player heads for the entry point, or for the car itself when
        // it has no such child.
        if (platform::Button* enter =
                autopilot::PressableButton(engine, autopilot::TextOf(state, EnterButton, scratch))) {
            static_cast<void>(enter->Click());
            return;
        }
        const platform::SceneObject* entry = ChildNamed(*car, autopilot::TextOf(state, CarEntry, scratch));
        target = autopilot::PositionOf(entry != nullptr ? *entry : *car);
    }
    const auto now = static_cast<float>(engine.GetTime().GameTime());
    // Applies only once the controller has no order left: with the last order at 10 s, nothing is
    // repeated at 10.5 s, but at 11 s it is.
    const bool reorder = !controller->HasMoveOrder() && now - values.Time >= kReorderSeconds;
    // A target more than 0.5 m from the one last ordered replaces the order at once; a smaller
    // shift waits for the reorder. Within 0.5 m of the target no order is given.
    if (FlatDistance(autopilot::PositionOf(self), target) > kArrivedMetres &&
        (reorder || FlatDistance(values.Position, target) > kArrivedMetres)) {
        values.Position = target;
        values.Time = now;
        controller->MoveTo(target.x, target.y, target.z);
    }
}

void ReachFinish::Drive(State& state, platform::SceneObject& car, const glm::vec3& finish) const {
    auto* controls = car.FindComponentByName("CarUserControl");
    if (controls == nullptr) {
        return;
    }
    const platform::Transform& transform = car.GetTransform();
    const glm::vec3 forward = transform.Forward();
    const glm::vec3 to = finish - transform.GetPosition();
    // Positive to the right of the car's heading, seen from above.
    const float angle = std::atan2(forward.z * to.x - forward.x * to.z, forward.x * to.x + forward.z * to.z);
    // Heading (0, 0, 1) with the finish 10 m ahead and 10 m to the right gives an angle of 0.785,
    // and 0.785 / 0.6 is clamped to 1, full right; an angle of 0.3 steers by 0.5.
    const float steer = std::clamp(angle / kFullSteerRadians, -1.0f, 1.0f);
    // At exactly SlowWithin the slow throttle already applies.
    const float throttle = FlatDistance(transform.GetPosition(), finish) > autopilot::FloatOf(state, SlowWithin)
                               ? 1.0f
                               : autopilot::FloatOf(state, SlowThrottle);
    static_cast<void>(autopilot::CallHandler(car.GetEngine(), *controls, "Drive", {throttle, steer}));
}

} // namespace kestrel::ai
