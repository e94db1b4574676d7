/*
 * Gives the block or strike input again on each update and holds in between, so the input lasts as
 * long as the node does. Both actions first look at the weapon and fail if it has no melee part.
 */
#include "ai/actions/MeleeActions.h"

#include "ai/actions/ActionSupport.h"
#include "ai/runtime/State.h"

namespace kestrel::ai {

using namespace actions;

const ClassDescriptor& Block::StaticClass() {
    // Failure is the sole outcome declared: a block that works never finishes, so the node needs a
    // trigger to move on.
    static constexpr ClassDescriptor kClass{.Name = "Block",
                                            .Kind = AttachmentKind::Action,
                                            .Create = &CreateAttachment<Block>,
                                            .Failure = FailureAttribute{"Can't"},
                                            .Allows = kAllowMAC,
                                            .Folder = FolderAttribute{"Melee"}};
    return kClass;
}

AIResult Block::Update(State& state, std::int32_t /*layer*/, ActionState& /*values*/) const {
    Actor& actor = *state.Actor();
    // Tested on every update, not just on entry, so a change to a weapon without a melee part ends
    // a running block with "Can't".
    if (!actor.Weapon().HasMelee()) {
        return AIResult::Failure();
    }
    actor.InputBlock();
    return AIResult::Hold(0.0f);
}

const ClassDescriptor& Hit::StaticClass() {
    static constexpr ClassDescriptor kClass{.Name = "Hit",
                                            .Kind = AttachmentKind::Action,
                                            .Create = &CreateAttachment<Hit>,
                                            .Failure = FailureAttribute{"Can't"},
                                            .Allows = kAllowMAC,
                                            .Folder = FolderAttribute{"Melee"}};
    return kClass;
}

AIResult Hit::Update(State& state, std::int32_t /*layer*/, ActionState& /*values*/) const {
    Actor& actor = *state.Actor();
    if (!actor.Weapon().HasMelee()) {
        return AIResult::Failure();
    }
    actor.InputMelee();
    // Holding instead of finishing makes the next update strike again.
    return AIResult::Hold(0.0f);
}

} // namespace kestrel::ai
