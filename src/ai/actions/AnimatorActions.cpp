/*
 * Passes a parameter change to the character's animator through the world's scene services and
 * finishes in the same update. A character without an animator is no failure: the call is skipped
 * and the action finishes as usual. Names and values are resolved through the state just before
 * use.
 */
#include "ai/actions/AnimatorActions.h"

#include "ai/actions/ActionSupport.h"
#include "ai/runtime/State.h"
#include "ai/world/World.h"

namespace kestrel::ai {

using namespace actions;

const ClassDescriptor& SetAnimatorTrigger::StaticClass() {
    static constexpr std::array kFields{ValueField("Name", &SetAnimatorTrigger::Name, {.Types = kTextType})};
    static constexpr ClassDescriptor kClass{.Name = "SetAnimatorTrigger",
                                            .Kind = AttachmentKind::Action,
                                            .Create = &CreateAttachment<SetAnimatorTrigger>,
                                            .Fields = kFields,
                                            .Success = SuccessAttribute{"Done"},
                                            .Immediate = ImmediateAttribute{},
                                            .Folder = FolderAttribute{"Animator"}};
    return kClass;
}

AIResult SetAnimatorTrigger::Update(State& state, std::int32_t /*layer*/, ActionState& /*values*/) const {
    const Actor& actor = *state.Actor();
    if (const ObjectRef animator = actor.Animator(); !animator.IsNone()) {
        // The resolved name is a temporary that lives until the end of this statement, so the text
        // view stays valid for the length of the call.
        state.World().Services->SetAnimatorTrigger(animator, state.Dereference(Name).TextView());
    }
    return AIResult::Finish();
}

const ClassDescriptor& SetAnimatorValue::StaticClass() {
    // Value lists no accepted types, unlike Name, because Update picks the setter from the type it
    // finds.
    static constexpr std::array kFields{ValueField("Name", &SetAnimatorValue::Name, {.Types = kTextType}),
                                        ValueField("Value", &SetAnimatorValue::Value)};
    static constexpr ClassDescriptor kClass{.Name = "SetAnimatorValue",
                                            .Kind = AttachmentKind::Action,
                                            .Create = &CreateAttachment<SetAnimatorValue>,
                                            .Fields = kFields,
                                            .Success = SuccessAttribute{"Done"},
                                            .Immediate = ImmediateAttribute{},
                                            .Folder = FolderAttribute{"Animator"}};
    return kClass;
}

AIResult SetAnimatorValue::Update(State& state, std::int32_t /*layer*/, ActionState& /*values*/) const {
    const Actor& actor = *state.Actor();
    const ObjectRef animator = actor.Animator();
    if (animator.IsNone()) {
        return AIResult::Finish();
    }
    // The name is kept in a local so that the text viewed below outlives the setter call. The type
    // is written ai::Value because the member Value hides it here.
    const ai::Value name = state.Dereference(Name);
    const ai::Value value = state.Dereference(Value);
    SceneServices& services = *state.World().Services;
    // The type tested is that of the resolved value, not of the field. A value of another type,
    // such as text, matches neither branch: no parameter is set and the action still finishes.
    if (value.Type == ValueType::Boolean) {
        services.SetAnimatorBool(animator, name.TextView(), value.Bool());
    } else if (value.Type == ValueType::Float) {
        services.SetAnimatorFloat(animator, name.TextView(), value.Float());
    }
    return AIResult::Finish();
}

} // namespace kestrel::ai
