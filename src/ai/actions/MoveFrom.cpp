/*
 * Steers the character along the line from Position through itself, with no path search. Each
 * update works the line out afresh, sets facing and movement from it and holds, so nothing is kept
 * in ActionState.
 */
#include "ai/actions/MoveFrom.h"

#include "ai/actions/MoveInputs.h"
#include "ai/runtime/State.h"

namespace kestrel::ai {

const ClassDescriptor& MoveFrom::StaticClass() {
    static constexpr FieldDescriptor kFields[] = {
        ValueField("Position", &MoveFrom::Position, {.Types = actions::kVectorOrObject}),
        ValueField("Speed", &MoveFrom::Speed, {.Types = actions::kSpeedType}),
        ValueField("Facing", &MoveFrom::Facing, {.Types = actions::kFacingTypes}),
    };
    static constexpr ClassDescriptor kClass = MoveInputs::Class<MoveFrom>("MoveFrom", kFields);
    return kClass;
}

AIResult MoveFrom::Update(State& state, std::int32_t /*layer*/, ActionState& /*values*/) const {
    Actor& actor = *state.Actor();
    // The order of the subtraction sets the sense: with the character at x = 3 and Position at x =
    // 1 the difference is +2, which leads further away.
    const glm::vec3 away = actions::DirectionOf(actor.Position() - state.GetPosition(Position));
    actions::ApplyFacing(state, actor, Facing, away);
    actor.InputMovement({.Direction = away, .Magnitude = actions::SpeedOf(state, Speed)});
    return AIResult::Hold(0.0f);
}

} // namespace kestrel::ai
