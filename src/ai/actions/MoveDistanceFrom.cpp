#include "ai/actions/MoveDistanceFrom.h"

#include "ai/actions/MoveInputs.h"
#include "ai/runtime/State.h"

namespace kestrel::ai {

const ClassDescriptor& MoveDistanceFrom::StaticClass() {
    static constexpr FieldDescriptor kFields[] = {
        ValueField("Position", &MoveDistanceFrom::Position, {.Types = fieldtypes::kPosition}),
        ValueField("Speed", &MoveDistanceFrom::Speed, {.Types = fieldtypes::kSpeed}),
        ValueField("Distance", &MoveDistanceFrom::Distance, {.Types = fieldtypes::kFloat}),
        ValueField("Facing", &MoveDistanceFrom::Facing, {.Types = fieldtypes::kFacing}),
    };
    static constexpr ClassDescriptor kClass = MoveInputs::Class<MoveDistanceFrom>("MoveDistanceFrom", kFields);
    return kClass;
}

void MoveDistanceFrom::Enter(State& state, std::int32_t /*layer*/, ActionState& values) const {
    values.Position = state.Actor()->Position();
}

AIResult MoveDistanceFrom::Update(State& state, std::int32_t /*layer*/, ActionState& values) const {
    const glm::vec3 away = MoveInputs::Direction(state.GetPosition(Position), state.Actor()->Position());
    return MoveInputs::Step(state, values, away, Speed, state.Dereference(Distance).Float(), Facing);
}

} // namespace kestrel::ai
