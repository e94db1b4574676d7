#include "ai/actions/MoveTowards.h"

#include "ai/actions/MoveInputs.h"
#include "ai/runtime/State.h"

namespace kestrel::ai {

const ClassDescriptor& MoveTowards::StaticClass() {
    static constexpr FieldDescriptor kFields[] = {
        ValueField("Position", &MoveTowards::Position, {.Types = fieldtypes::kPosition}),
        ValueField("Speed", &MoveTowards::Speed, {.Types = fieldtypes::kSpeed}),
        ValueField("Distance", &MoveTowards::Distance, {.Types = fieldtypes::kFloat}),
        ValueField("Facing", &MoveTowards::Facing, {.Types = fieldtypes::kFacing}),
    };
    static constexpr ClassDescriptor kClass = MoveInputs::Class<MoveTowards>("MoveTowards", kFields);
    return kClass;
}

void MoveTowards::Enter(State& state, std::int32_t /*layer*/, ActionState& values) const {
    values.Position = state.Actor()->Position();
}

AIResult MoveTowards::Update(State& state, std::int32_t /*layer*/, ActionState& values) const {
    const glm::vec3 direction = MoveInputs::Direction(state.Actor()->Position(), state.GetPosition(Position));
    return MoveInputs::Step(state, values, direction, Speed, state.Dereference(Distance).Float(), Facing);
}

} // namespace kestrel::ai
