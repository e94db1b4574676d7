#include "ai/actions/MoveToRandomFrom.h"

#include "ai/actions/MoveInputs.h"
#include "ai/runtime/State.h"
#include "ai/world/World.h"

#include <algorithm>
#include <glm/geometric.hpp>

namespace kestrel::ai {

const ClassDescriptor& MoveToRandomFrom::StaticClass() {
    static constexpr FieldDescriptor kFields[] = {
        ValueField("Target", &MoveToRandomFrom::Target, {.Types = fieldtypes::kPosition}),
        ValueField("MinDistance", &MoveToRandomFrom::MinDistance, {.Types = fieldtypes::kFloat}),
        ValueField("MaxDistance", &MoveToRandomFrom::MaxDistance, {.Types = fieldtypes::kFloat}),
        ValueField("Speed", &MoveToRandomFrom::Speed, {.Types = fieldtypes::kSpeed}),
        ValueField("Facing", &MoveToRandomFrom::Facing, {.Types = fieldtypes::kFacing}),
    };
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
    const float keep = std::min(glm::distance(origin, target), minDistance);
    for (int attempt = 0; attempt < MoveInputs::kRandomAttempts; ++attempt) {
        glm::vec3 point = MoveInputs::RandomPointAround(state, origin, minDistance, maxDistance);
        if (!queries.GetClosestStandablePosition(point) || !actor.CanMoveToAvoiding(point, target, keep)) {
            continue;
        }
        values.Position = point;
        return true;
    }
    return false;
}

AIResult MoveToRandomFrom::Update(State& state, std::int32_t /*layer*/, ActionState& values) const {
    if (!values.HasStarted) {
        if (!FindNew(state, values)) {
            return AIResult::Failure();
        }
        values.HasStarted = true;
    }
    Actor& actor = *state.Actor();
    MoveInputs::Face(state, actor, Facing, actor.MoveDirection());
    actor.InputMoveTo(values.Position, MoveInputs::Speed(state, Speed));
    return MoveInputs::IsAt(actor.Position(), values.Position) ? AIResult::Finish() : AIResult::Hold(0.0f);
}

} // namespace kestrel::ai
