/*
 * Three actions that make a character roll, differing only in how they pick the angle. Each Enter
 * works out one horizontal angle and leaves it in the scratch record, and each Update passes that
 * record to the shared RollAt, so an angle is never recomputed while the action runs. RollFrom is
 * the one that consults the navigation queries, and it can also mark the record invalid, which its
 * Update checks before anything else.
 */
#include "ai/actions/RollActions.h"

#include "ai/actions/ActionSupport.h"
#include "ai/runtime/State.h"
#include "ai/world/Util.h"
#include "ai/world/World.h"

namespace kestrel::ai {

using namespace actions;

namespace {

// The side angles RollFrom tries: 30 degrees apart, five to each side.
constexpr float kSideStep = 30.0f;
constexpr int kSideSteps = 5;

// Waits in two phases. Until IsRolling is seen true, the input is repeated on each update; after
// that the input stops and the end of the roll is awaited. The update that first sees the roll
// still holds, so Finish comes on a later one at the earliest. A roll already under way at the
// first update is taken for this one.
AIResult RollAt(Actor& actor, ActionState& values) {
    if (!values.HasStarted) {
        if (actor.IsRolling()) {
            values.HasStarted = true;
        } else {
            actor.InputRoll(values.Angle);
        }
        return AIResult::Hold(0.0f);
    }
    return actor.IsRolling() ? AIResult::Hold(0.0f) : AIResult::Finish();
}

constexpr ClassDescriptor RollClass(std::string_view name, AttachmentFactory create,
                                    std::span<const FieldDescriptor> fields) {
    return {.Name = name,
            .Kind = AttachmentKind::Action,
            .Create = create,
            .Fields = fields,
            .Success = SuccessAttribute{"Done"},
            .Folder = FolderAttribute{"Roll"}};
}

} // namespace

const ClassDescriptor& Roll::StaticClass() {
    static constexpr std::array kFields{ValueField("Direction", &Roll::Direction, {.Types = kDirectionTypes})};
    static constexpr ClassDescriptor kClass = RollClass("Roll", &CreateAttachment<Roll>, kFields);
    return kClass;
}

void Roll::Enter(State& state, std::int32_t /*layer*/, ActionState& values) const {
    values.Angle = Util::HorizontalAngle(state.GetDirection(Direction));
}

AIResult Roll::Update(State& state, std::int32_t /*layer*/, ActionState& values) const {
    return RollAt(*state.Actor(), values);
}

const ClassDescriptor& RollFrom::StaticClass() {
    static constexpr std::array kFields{ValueField("Position", &RollFrom::Position, {.Types = kObjectOrVector})};
    static constexpr ClassDescriptor kClass = RollClass("RollFrom", &CreateAttachment<RollFrom>, kFields);
    return kClass;
}

void RollFrom::Enter(State& state, std::int32_t /*layer*/, ActionState& values) const {
    const glm::vec3 self = state.Actor()->Position();
    // Points from Position to the character and keeps the full distance between them, which also
    // sets how far the first check reaches: self at x = 4 and Position at x = 1 give away = 3, so
    // the way to x = 7 is tested.
    const glm::vec3 away = self - state.GetPosition(Position);
    AIUtil& queries = *state.World().Queries;
    const float angle = Util::HorizontalAngle(away);
    values.Angle = angle;
    if (!queries.IsNavigationBlocked(self, self + away)) {
        return;
    }
    // Tries the smallest turn first and the negative side before the positive one. For angle 90
    // the order is 60, 120, 30, 150, 0, 180, -30, 210, -60, 240; the result is not wrapped into
    // one turn.
    for (int k = 1; k <= kSideSteps; ++k) {
        for (const float side : {-1.0f, 1.0f}) {
            const float tried = angle + side * kSideStep * static_cast<float>(k);
            if (!queries.IsNavigationBlocked(self, self + Util::HorizontalVector(tried))) {
                values.Angle = tried;
                return;
            }
        }
    }
    values.IsInvalid = true;
}

AIResult RollFrom::Update(State& state, std::int32_t /*layer*/, ActionState& values) const {
    return values.IsInvalid ? AIResult::Finish() : RollAt(*state.Actor(), values);
}

const ClassDescriptor& RollTowards::StaticClass() {
    static constexpr std::array kFields{ValueField("Position", &RollTowards::Position, {.Types = kObjectOrVector})};
    static constexpr ClassDescriptor kClass = RollClass("RollTowards", &CreateAttachment<RollTowards>, kFields);
    return kClass;
}

void RollTowards::Enter(State& state, std::int32_t /*layer*/, ActionState& values) const {
    // Target minus self, the reverse of the subtraction in RollFrom.
    values.Angle = Util::HorizontalAngle(state.GetPosition(Position) - state.Actor()->Position());
}

AIResult RollTowards::Update(State& state, std::int32_t /*layer*/, ActionState& values) const {
    return RollAt(*state.Actor(), values);
}

} // namespace kestrel::ai
