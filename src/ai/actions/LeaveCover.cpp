/*
 * Passes one request to the character and finishes in the same update, leaving the actual
 * departure from cover to the actor.
 */
#include "ai/actions/LeaveCover.h"

#include "ai/runtime/State.h"

namespace kestrel::ai {

const ClassDescriptor& LeaveCover::StaticClass() {
    static constexpr ClassDescriptor kClass{.Name = "LeaveCover",
                                            .Kind = AttachmentKind::Action,
                                            .Create = &CreateAttachment<LeaveCover>,
                                            .Success = SuccessAttribute{"Done"},
                                            .Immediate = ImmediateAttribute{},
                                            .Folder = FolderAttribute{"Cover"}};
    return kClass;
}

// "Done" means that the request was made, not that the character has already left its cover. The
// state must have an actor.
AIResult LeaveCover::Update(State& state, std::int32_t /*layer*/, ActionState& /*values*/) const {
    state.Actor()->InputLeaveCover();
    return AIResult::Finish();
}

} // namespace kestrel::ai
