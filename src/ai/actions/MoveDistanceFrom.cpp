/*
 * Works as Move does, with the start noted on entry and the stepping left to MoveInputs::Step, but
 * derives its direction from the position to avoid.
 */
#include "ai/actions/MoveDistanceFrom.h"

#include "ai/actions/MoveInputs.h"
#include "ai/runtime/State.h"

namespace kestrel::ai {

const ClassDescriptor& MoveDistanceFrom::StaticClass() {
    static constexpr FieldDescriptor kFields[] = {
        ValueField("Position", &MoveDistanceFrom::Position, {.Types = actions::kVectorOrObject}),
        ValueField("Speed", &MoveDistanceFrom::Speed, {.Types = actions::kSpeedType}),
        ValueField("Distance", &MoveDistanceFrom::Distance, {.Types = actions::kFloatType}),
        ValueField("Facing", &MoveDistanceFrom::Facing, {.Types = actions::kFacingTypes}),
    };
    static constexpr ClassDescriptor kClass = MoveInputs::Class<MoveDistanceFrom>("MoveDistanceFrom", kFields);
    return kClass;
}

void MoveDistanceFrom::Enter(State& state, std::int32_t /*layer*/, ActionState& values) const {
    values.Position = state.Actor()->Position();
}

AIResult MoveDistanceFrom::Update(State& state, std::int32_t /*layer*/, ActionState& values) const {
    // Taken anew on each update, so the path turns if the position moves. An actor at x = 3 and a
    // position at x = 1 differ by +2, which points away. Distance counts from the entry point, not
    // from Position.
    const glm::vec3 away = actions::DirectionOf(state.Actor()->Position() - state.GetPosition(Position));
    return MoveInputs::Step(state, values, away, Speed, state.Dereference(Distance).Float(), Facing);
}

} // namespace kestrel::ai
