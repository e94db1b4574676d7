/*
 * Notes where the character stood on entry and then leaves each step, and the decision when to
 * finish, to MoveInputs::Step.
 */
#include "ai/actions/Move.h"

#include "ai/actions/MoveInputs.h"
#include "ai/runtime/State.h"

namespace kestrel::ai {

const ClassDescriptor& Move::StaticClass() {
    static constexpr FieldDescriptor kFields[] = {
        ValueField("Direction", &Move::Direction, {.Types = actions::kVectorOrDirection}),
        ValueField("Speed", &Move::Speed, {.Types = actions::kSpeedType}),
        ValueField("Distance", &Move::Distance, {.Types = actions::kFloatType}),
        ValueField("Facing", &Move::Facing, {.Types = actions::kFacingTypes}),
    };
    static constexpr ClassDescriptor kClass = MoveInputs::Class<Move>("Move", kFields);
    return kClass;
}

// Must run before the first Update, because Step measures the distance covered from this scratch
// position.
void Move::Enter(State& state, std::int32_t /*layer*/, ActionState& values) const {
    values.Position = state.Actor()->Position();
}

// Direction, like Distance, is resolved on each update, so a changed value bends the path midway.
AIResult Move::Update(State& state, std::int32_t /*layer*/, ActionState& values) const {
    return MoveInputs::Step(state, values, state.GetDirection(Direction), Speed, state.Dereference(Distance).Float(),
                            Facing);
}

} // namespace kestrel::ai
