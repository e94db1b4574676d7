#include "ai/actions/MoveFrom.h"

#include "ai/actions/MoveInputs.h"
#include "ai/runtime/State.h"

namespace kestrel::ai {

const ClassDescriptor& MoveFrom::StaticClass() {
    static constexpr FieldDescriptor kFields[] = {
        ValueField("Position", &MoveFrom::Position, {.Types = fieldtypes::kPosition}),
        ValueField("Speed", &MoveFrom::Speed, {.Types = fieldtypes::kSpeed}),
        ValueField("Facing", &MoveFrom::Facing, {.Types = fieldtypes::kFacing}),
    };
    static constexpr ClassDescriptor kClass = MoveInputs::Class<MoveFrom>("MoveFrom", kFields);
    return kClass;
}

AIResult MoveFrom::Update(State& state, std::int32_t /*layer*/, ActionState& /*values*/) const {
    Actor& actor = *state.Actor();
    const glm::vec3 away = MoveInputs::Direction(state.GetPosition(Position), actor.Position());
    MoveInputs::Face(state, actor, Facing, away);
    actor.InputMovement({.Direction = away, .Magnitude = MoveInputs::Speed(state, Speed)});
    return AIResult::Hold(0.0f);
}

} // namespace kestrel::ai
