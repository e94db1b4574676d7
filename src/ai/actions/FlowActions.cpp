/*
 * Supplies the small actions that steer a node: branching on a value or a chance, waiting,
 * holding, logging, setting a variable, crouching and playing a custom action. Update is const and
 * reports through AIResult whether to stay in the node or leave it with success or failure. What
 * must be remembered between updates lives in the ActionState passed in, where HasStarted
 * separates the first step from the later ones. Actions that only ever hold declare no outcome in
 * their StaticClass.
 */
#include "ai/actions/FlowActions.h"

#include "ai/actions/ActionSupport.h"
#include "ai/runtime/State.h"
#include "ai/world/World.h"

#include <limits>

namespace kestrel::ai {

using namespace actions;

namespace {

// Hold re-holds this long each time it is updated.
constexpr float kHoldSeconds = 10.0f;

} // namespace

const ClassDescriptor& ChanceIf::StaticClass() {
    static constexpr std::array kFields{ValueField("Fraction", &ChanceIf::Fraction, {.Types = kFloatType})};
    static constexpr ClassDescriptor kClass{.Name = "ChanceIf",
                                            .Kind = AttachmentKind::Action,
                                            .Create = &CreateAttachment<ChanceIf>,
                                            .Fields = kFields,
                                            .Success = SuccessAttribute{"Yes"},
                                            .Failure = FailureAttribute{"No"},
                                            .Immediate = ImmediateAttribute{}};
    return kClass;
}

// Passes when a random draw between 0 and 1 does not exceed Fraction, so 0.25 succeeds about one
// time in four. The tiny amount added matters only near 0: added to 0.5 or 1 it is lost in
// rounding, so a Fraction of 1 passes even for a draw of 1.
AIResult ChanceIf::Update(State& state, std::int32_t /*layer*/, ActionState& /*values*/) const {
    const float draw = state.World().Scene->RandomRange(0.0f, 1.0f);
    // The smallest positive number added keeps a draw of exactly 0 from passing a Fraction of 0.
    // The smallest normal one: a denormal could be flushed to zero.
    if (draw + std::numeric_limits<float>::min() <= state.Dereference(Fraction).Float()) {
        return AIResult::SuccessOrHold();
    }
    return AIResult::FailureOrHold();
}

// There is no success or failure outcome, because Update does nothing but hold; the node has to be
// left by other means.
const ClassDescriptor& Crouch::StaticClass() {
    static constexpr ClassDescriptor kClass{
        .Name = "Crouch", .Kind = AttachmentKind::Action, .Create = &CreateAttachment<Crouch>, .Allows = kAllowMAF};
    return kClass;
}

// The crouch input is given anew on each update, and a hold of 0 seconds asks for the next update
// without delay, so the character stays down while the node runs.
AIResult Crouch::Update(State& state, std::int32_t /*layer*/, ActionState& /*values*/) const {
    state.Actor()->InputCrouch();
    return AIResult::Hold(0.0f);
}

const ClassDescriptor& CustomAction::StaticClass() {
    static constexpr std::array kFields{ValueField("Name", &CustomAction::Name, {.Types = kTextType})};
    static constexpr ClassDescriptor kClass{.Name = "CustomAction",
                                            .Kind = AttachmentKind::Action,
                                            .Create = &CreateAttachment<CustomAction>,
                                            .Fields = kFields,
                                            .Success = SuccessAttribute{"Done"}};
    return kClass;
}

// Works in two phases. Until the actor reports that it is performing, the input is repeated; from
// then on the action holds and finishes once the performance ends. For example, update 1 sends the
// input, update 2 sees it running and sets HasStarted, and the first later update that sees it
// stopped finishes.
AIResult CustomAction::Update(State& state, std::int32_t /*layer*/, ActionState& values) const {
    Actor& actor = *state.Actor();
    const bool isPerforming = actor.IsPerformingCustomAction();
    if (!values.HasStarted) {
        if (isPerforming) {
            // Set only when the performance has been seen. Setting it together with the input
            // would let the next update take a performance that has not begun yet for one that is
            // over.
            values.HasStarted = true;
        } else {
            actor.InputCustomAction(state.Dereference(Name).TextView());
        }
        return AIResult::Hold(0.0f);
    }
    return isPerforming ? AIResult::Hold(0.0f) : AIResult::Finish();
}

const ClassDescriptor& Hold::StaticClass() {
    static constexpr ClassDescriptor kClass{
        .Name = "Hold", .Kind = AttachmentKind::Action, .Create = &CreateAttachment<Hold>, .Allows = kAllowMAFC};
    return kClass;
}

// The 10 seconds are the gap between updates, not a limit: each update asks for another 10, so a
// node left after 35 seconds was held at about 0, 10, 20 and 30.
AIResult Hold::Update(State& /*state*/, std::int32_t /*layer*/, ActionState& /*values*/) const {
    return AIResult::Hold(kHoldSeconds);
}

// The two outcomes carry the names True and False, so a node can branch on the resolved value
// directly.
const ClassDescriptor& If::StaticClass() {
    static constexpr std::array kFields{ValueField("Value", &If::Value, {.Types = kBooleanType})};
    static constexpr ClassDescriptor kClass{.Name = "If",
                                            .Kind = AttachmentKind::Action,
                                            .Create = &CreateAttachment<If>,
                                            .Fields = kFields,
                                            .Success = SuccessAttribute{"True"},
                                            .Failure = FailureAttribute{"False"},
                                            .Immediate = ImmediateAttribute{}};
    return kClass;
}

AIResult If::Update(State& state, std::int32_t /*layer*/, ActionState& /*values*/) const {
    return state.Dereference(Value).Bool() ? AIResult::SuccessOrHold() : AIResult::FailureOrHold();
}

const ClassDescriptor& Log::StaticClass() {
    static constexpr std::array kFields{ValueField("Value", &Log::Value, {.Types = kTextType})};
    static constexpr ClassDescriptor kClass{.Name = "Log",
                                            .Kind = AttachmentKind::Action,
                                            .Create = &CreateAttachment<Log>,
                                            .Fields = kFields,
                                            .Success = SuccessAttribute{"Done"},
                                            .Immediate = ImmediateAttribute{}};
    return kClass;
}

// HasStarted keeps the message from being written twice if the action is updated again during the
// same run; the result is success either way.
AIResult Log::Update(State& state, std::int32_t /*layer*/, ActionState& values) const {
    if (!values.HasStarted) {
        values.HasStarted = true;
        state.World().Services->LogInfo(state.Dereference(Value).TextView());
    }
    return AIResult::Finish();
}

const ClassDescriptor& NextFrame::StaticClass() {
    static constexpr ClassDescriptor kClass{.Name = "NextFrame",
                                            .Kind = AttachmentKind::Action,
                                            .Create = &CreateAttachment<NextFrame>,
                                            .Success = SuccessAttribute{"Done"},
                                            .Immediate = ImmediateAttribute{}};
    return kClass;
}

// The first update holds for 0 seconds and the second finishes, so exactly one update boundary
// lies between entering the node and its success.
AIResult NextFrame::Update(State& /*state*/, std::int32_t /*layer*/, ActionState& values) const {
    if (!values.HasStarted) {
        values.HasStarted = true;
        return AIResult::Hold(0.0f);
    }
    return AIResult::Finish();
}

// The descriptor is named SetValue, without the suffix of the C++ type, so the two names must not
// be assumed equal.
const ClassDescriptor& SetValueAction::StaticClass() {
    static constexpr std::array kFields{VariableReferenceField("Variable", &SetValueAction::Variable),
                                        ValueField("Value", &SetValueAction::Value)};
    static constexpr ClassDescriptor kClass{.Name = "SetValue",
                                            .Kind = AttachmentKind::Action,
                                            .Create = &CreateAttachment<SetValueAction>,
                                            .Fields = kFields,
                                            .Success = SuccessAttribute{"Done"},
                                            .Immediate = ImmediateAttribute{}};
    return kClass;
}

AIResult SetValueAction::Update(State& state, std::int32_t /*layer*/, ActionState& /*values*/) const {
    // Ids start at 1, so a reference of 0 or less names no variable. Nothing is written then, and
    // the action still finishes.
    if (Variable.ID >= 1) {
        // Value is resolved before it is stored, so the variable receives the result and not a
        // reference to where it came from.
        state.Values[Variable.ID] = state.Dereference(Value);
    }
    return AIResult::Finish();
}

const ClassDescriptor& Wait::StaticClass() {
    static constexpr std::array kFields{ValueField("Duration", &Wait::Duration, {.Types = kFloatType})};
    static constexpr ClassDescriptor kClass{.Name = "Wait",
                                            .Kind = AttachmentKind::Action,
                                            .Create = &CreateAttachment<Wait>,
                                            .Fields = kFields,
                                            .Success = SuccessAttribute{"Done"},
                                            .Allows = kAllowMAFC};
    return kClass;
}

// Duration is read once, on the first update, so changing it during the wait has no effect. With a
// Duration of 2, the first update holds for 2 seconds and the next one finishes.
AIResult Wait::Update(State& state, std::int32_t /*layer*/, ActionState& values) const {
    if (!values.HasStarted) {
        // Without this mark each update would start the wait over, and the action would behave
        // like Hold.
        values.HasStarted = true;
        return AIResult::Hold(state.Dereference(Duration).Float());
    }
    return AIResult::Finish();
}

} // namespace kestrel::ai
