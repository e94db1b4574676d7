/*
 * Picks a random destination whose path keeps clear of Target, then walks to it. The first Update
 * runs FindNew and sets values.HasStarted; later updates reuse values.Position. Target is read
 * only during the search, so its later movement does not change the destination.
 */
#include "ai/actions/MoveToRandomFrom.h"

#include "ai/actions/MoveInputs.h"
#include "ai/runtime/State.h"
#include "ai/world/World.h"

#include <algorithm>
#include <glm/geometric.hpp>

namespace kestrel::ai {

const ClassDescriptor& MoveToRandomFrom::StaticClass() {
    static constexpr FieldDescriptor kFields[] = {
        ValueField("Target", &MoveToRandomFrom::Target, {.Types = actions::kVectorOrObject}),
        ValueField("MinDistance", &MoveToRandomFrom::MinDistance, {.Types = actions::kFloatType}),
        ValueField("MaxDistance", &MoveToRandomFrom::MaxDistance, {.Types = actions::kFloatType}),
        ValueField("Speed", &MoveToRandomFrom::Speed, {.Types = actions::kSpeedType}),
        ValueField("Facing", &MoveToRandomFrom::Facing, {.Types = actions::kFacingTypes}),
    };
    // MoveInputs::Class sets no failure trigger, but this action can fail. The lambda, called on
    // the spot, adds one while kClass stays a compile-time constant.
    static constexpr ClassDescriptor kClass = [] {
        ClassDescriptor descriptor = MoveInputs::Class<MoveToRandomFrom>("MoveToRandomFrom", kFields);
        descriptor.Failure = FailureAttribute{"Failure"};
        return descriptor;
    }();
    return kClass;
}

bool MoveToRandomFrom::FindNew(State& state, ActionState& values) const {
    Actor& actor = *state.Actor();
    AIUtil& queries = *state.World().Queries;
    const glm::vec3 target = state.GetPosition(Target);
    const float minDistance = state.Dereference(MinDistance).Float();
    const float maxDistance = state.Dereference(MaxDistance).Float();

    const glm::vec3 origin = actor.Position();
    values.Position = origin;
    // The clearance asked for never exceeds what the character has at the start. With MinDistance
    // 2, a Target 5 away gives 2, while a Target 1 away gives 1; asking for 2 there would rule out
    // the starting point itself.
    const float keep = std::min(glm::distance(origin, target), minDistance);
    for (int attempt = 0; attempt < MoveInputs::kRandomAttempts; ++attempt) {
        glm::vec3 point = MoveInputs::RandomPointAround(state, origin, minDistance, maxDistance);
        // The path query runs only for a point that passed the standable test.
        if (!queries.GetClosestStandablePosition(point) || !actor.CanMoveToAvoiding(point, target, keep)) {
            continue;
        }
        values.Position = point;
        return true;
    }
    return false;
}

AIResult MoveToRandomFrom::Update(State& state, std::int32_t /*layer*/, ActionState& values) const {
    // The flag is set only after a successful search, so a failed update leaves it false and
    // another Update would draw again.
    if (!values.HasStarted) {
        if (!FindNew(state, values)) {
            return AIResult::Failure();
        }
        values.HasStarted = true;
    }
    Actor& actor = *state.Actor();
    actions::ApplyFacing(state, actor, Facing, actor.MoveDirection());
    actor.InputMoveTo(values.Position, actions::SpeedOf(state, Speed));
    return MoveInputs::IsAt(actor.Position(), values.Position) ? AIResult::Finish() : AIResult::Hold(0.0f);
}

} // namespace kestrel::ai
