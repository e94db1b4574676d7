/*
 * Repeats the crouch request on each update and stores nothing in its scratch values, so holding
 * the pose depends on Update being called again; there is no step here that makes the character
 * stand up.
 */
#include "ai/actions/CrouchExtension.h"

#include "ai/runtime/State.h"

namespace kestrel::ai {

const ClassDescriptor& CrouchExtension::StaticClass() {
    static constexpr ClassDescriptor kClass{.Name = "CrouchExtension",
                                            .Kind = AttachmentKind::Extension,
                                            .Create = &CreateAttachment<CrouchExtension>,
                                            .Extension = ExtensionAttribute{ExtensionClass::Crouch}};
    return kClass;
}

void CrouchExtension::Update(State& state, std::int32_t /*layer*/, ExtensionState& /*values*/) const {
    state.Actor()->InputCrouch();
}

} // namespace kestrel::ai
