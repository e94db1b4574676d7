/*
 * Computes an action's four extension flags at construction and supplies neutral defaults for the
 * optional hooks, so a concrete action has to implement only Update.
 */
#include "ai/model/BaseAction.h"

#include "ai/model/BaseExtension.h"
#include "ai/model/ClassDescriptor.h"

namespace kestrel::ai {

// Each flag is read from the descriptor argument and then stored, so the getters never search the
// descriptor again.
BaseAction::BaseAction(const ClassDescriptor& descriptor) noexcept
    : Attachment(descriptor), _allowMoveExtension(BaseExtension::AllowsMove(descriptor)),
      _allowAimExtension(BaseExtension::AllowsAim(descriptor)),
      _allowFireExtension(BaseExtension::AllowsFire(descriptor)),
      _allowCrouchExtension(BaseExtension::AllowsCrouch(descriptor)) {}

void BaseAction::Enter(State& /*state*/, std::int32_t /*layer*/, ActionState& /*values*/) const {}

void BaseAction::Exit(State& /*state*/, std::int32_t /*layer*/, ActionState& /*values*/) const {}

const Trigger* BaseAction::GetTrigger(const Brain& /*brain*/) const {
    return nullptr;
}

AIEvent BaseAction::GetEvent(const Brain& /*brain*/) const {
    return AIEvent::Trigger;
}

} // namespace kestrel::ai
