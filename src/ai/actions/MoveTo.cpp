/*
 * Walks the character to Position by way of InputMoveTo and finishes when IsAt accepts its place.
 * The target is read again on each update, so a moving object is followed. There is no failure
 * result: until arrival the node goes on holding.
 */
#include "ai/actions/MoveTo.h"

#include "ai/actions/MoveInputs.h"
#include "ai/runtime/State.h"

namespace kestrel::ai {

const ClassDescriptor& MoveTo::StaticClass() {
    static constexpr FieldDescriptor kFields[] = {
        ValueField("Position", &MoveTo::Position, {.Types = actions::kVectorOrObject}),
        ValueField("Speed", &MoveTo::Speed, {.Types = actions::kSpeedType}),
        ValueField("Facing", &MoveTo::Facing, {.Types = actions::kFacingTypes}),
    };
    static constexpr ClassDescriptor kClass = MoveInputs::Class<MoveTo>("MoveTo", kFields);
    return kClass;
}

AIResult MoveTo::Update(State& state, std::int32_t /*layer*/, ActionState& /*values*/) const {
    Actor& actor = *state.Actor();
    const glm::vec3 target = state.GetPosition(Position);
    // Facing takes the character's current movement direction, since a path need not run straight
    // at the target.
    actions::ApplyFacing(state, actor, Facing, actor.MoveDirection());
    actor.InputMoveTo(target, actions::SpeedOf(state, Speed));
    return MoveInputs::IsAt(actor.Position(), target) ? AIResult::Finish() : AIResult::Hold(0.0f);
}

} // namespace kestrel::ai
