/*
 * Moves straight toward Position for a set length, with MoveInputs::Step doing the counting. Enter
 * must run first to record where the character starts. Reaching Position is not itself an end;
 * only the covered length is.
 */
#include "ai/actions/MoveTowards.h"

#include "ai/actions/MoveInputs.h"
#include "ai/runtime/State.h"

namespace kestrel::ai {

const ClassDescriptor& MoveTowards::StaticClass() {
    static constexpr FieldDescriptor kFields[] = {
        ValueField("Position", &MoveTowards::Position, {.Types = actions::kVectorOrObject}),
        ValueField("Speed", &MoveTowards::Speed, {.Types = actions::kSpeedType}),
        ValueField("Distance", &MoveTowards::Distance, {.Types = actions::kFloatType}),
        ValueField("Facing", &MoveTowards::Facing, {.Types = actions::kFacingTypes}),
    };
    static constexpr ClassDescriptor kClass = MoveInputs::Class<MoveTowards>("MoveTowards", kFields);
    return kClass;
}

void MoveTowards::Enter(State& state, std::int32_t /*layer*/, ActionState& values) const {
    // Step measures from this point; without it the first update would count the displacement from
    // whatever values.Position held before.
    values.Position = state.Actor()->Position();
}

AIResult MoveTowards::Update(State& state, std::int32_t /*layer*/, ActionState& values) const {
    const glm::vec3 direction = actions::DirectionOf(state.GetPosition(Position) - state.Actor()->Position());
    // Distance is read on each update. With Distance 1 and 0.4 covered between updates, the total
    // goes 0.4, 0.8, 1.2 and the third finishes.
    return MoveInputs::Step(state, values, direction, Speed, state.Dereference(Distance).Float(), Facing);
}

} // namespace kestrel::ai
