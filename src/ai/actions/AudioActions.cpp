/*
 * Hands a one-shot clip to the world's services and finishes in the same update. Nothing is kept
 * about the sound, so the action can neither wait for it to end nor stop it.
 */
#include "ai/actions/AudioActions.h"

#include "ai/actions/ActionSupport.h"
#include "ai/runtime/State.h"
#include "ai/world/World.h"

namespace kestrel::ai {

using namespace actions;

const ClassDescriptor& PlayAudioAt::StaticClass() {
    static constexpr std::array kFields{ValueField("Clip", &PlayAudioAt::Clip, {.Types = kAudioClipType}),
                                        ValueField("Position", &PlayAudioAt::Position, {.Types = kVectorOrObject}),
                                        ValueField("Volume", &PlayAudioAt::Volume, {.Types = kFloatType})};
    static constexpr ClassDescriptor kClass{.Name = "PlayAudioAt",
                                            .Kind = AttachmentKind::Action,
                                            .Create = &CreateAttachment<PlayAudioAt>,
                                            .Fields = kFields,
                                            .Success = SuccessAttribute{"Done"},
                                            .Immediate = ImmediateAttribute{},
                                            .Folder = FolderAttribute{"Audio"}};
    return kClass;
}

// The clip is resolved first, and an unset one skips the call, with position and volume left
// unread. The action still finishes in that case, so a missing clip does not block the graph or
// show up as a failure.
AIResult PlayAudioAt::Update(State& state, std::int32_t /*layer*/, ActionState& /*values*/) const {
    if (const ObjectRef clip = state.Dereference(Clip).AudioClip(); !clip.IsNone()) {
        state.World().Services->PlayClipAt(clip, state.GetPosition(Position), state.Dereference(Volume).Float());
    }
    return AIResult::Finish();
}

} // namespace kestrel::ai
