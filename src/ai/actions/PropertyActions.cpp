/*
 * Writes the character's view settings into its State. Both actions resolve their Value input,
 * store the number and finish in the same update. The setting lives in State, not in the action,
 * so it stays after the node ends, until something writes it again.
 */
#include "ai/actions/PropertyActions.h"

#include "ai/actions/ActionSupport.h"
#include "ai/runtime/State.h"

namespace kestrel::ai {

using namespace actions;

const ClassDescriptor& SetFieldOfView::StaticClass() {
    static constexpr std::array kFields{ValueField("Value", &SetFieldOfView::Value, {.Types = kFloatType})};
    // No failure trigger is declared, because Update has a single outcome. The designated
    // initializers must follow the order in which ClassDescriptor declares its members.
    static constexpr ClassDescriptor kClass{.Name = "SetFieldOfView",
                                            .Kind = AttachmentKind::Action,
                                            .Create = &CreateAttachment<SetFieldOfView>,
                                            .Fields = kFields,
                                            .Success = SuccessAttribute{"Done"},
                                            .Immediate = ImmediateAttribute{},
                                            .Folder = FolderAttribute{"Property"}};
    return kClass;
}

AIResult SetFieldOfView::Update(State& state, std::int32_t /*layer*/, ActionState& /*values*/) const {
    // Inside this class Value means the input member, not the type. The number is stored as given,
    // with no clamping.
    state.FieldOfView = state.Dereference(Value).Float();
    return AIResult::Finish();
}

const ClassDescriptor& SetViewDistance::StaticClass() {
    // The name is the same as in SetFieldOfView, but the pointer must be to this class's own
    // member, as each descriptor describes one class.
    static constexpr std::array kFields{ValueField("Value", &SetViewDistance::Value, {.Types = kFloatType})};
    static constexpr ClassDescriptor kClass{.Name = "SetViewDistance",
                                            .Kind = AttachmentKind::Action,
                                            .Create = &CreateAttachment<SetViewDistance>,
                                            .Fields = kFields,
                                            .Success = SuccessAttribute{"Done"},
                                            .Immediate = ImmediateAttribute{},
                                            .Folder = FolderAttribute{"Property"}};
    return kClass;
}

AIResult SetViewDistance::Update(State& state, std::int32_t /*layer*/, ActionState& /*values*/) const {
    // Replaces the earlier distance outright; nothing is kept for restoring it later.
    state.ViewDistance = state.Dereference(Value).Float();
    return AIResult::Finish();
}

} // namespace kestrel::ai
