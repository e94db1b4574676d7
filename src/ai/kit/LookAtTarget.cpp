/*
 * Passes the target's position to the actor's look input on each update, and does nothing without
 * an actor or a target.
 */
#include "ai/kit/LookAtTarget.h"

#include "ai/runtime/State.h"

namespace kestrel::ai {

const ClassDescriptor& LookAtTarget::StaticClass() {
    static constexpr ClassDescriptor kClass{
        .Name = "LookAtTarget", .Kind = AttachmentKind::Action, .Create = &CreateAttachment<LookAtTarget>};
    return kClass;
}

AIResult LookAtTarget::Update(State& state, std::int32_t /*layer*/, ActionState& /*values*/) const {
    if (ai::Actor* actor = state.Actor(); actor != nullptr && !state.Target.IsNone()) {
        actor->InputLook(state.TargetPosition);
    }
    // The same default result is returned whether or not a look was sent.
    return {};
}

} // namespace kestrel::ai
