/*
 * Steers the layer that runs the action: two actions write its freeze switch and finish in the
 * same update, two send the layer elsewhere and report Triggered instead of an outcome. All
 * effects go through the State passed in, and nothing is kept in the actions or their scratch
 * values between updates. RestartNode shares the path of RestartLayer when there is no super
 * action to enter.
 */
#include "ai/actions/LayerActions.h"

#include "ai/model/ActionNode.h"
#include "ai/runtime/State.h"

namespace kestrel::ai {
namespace {

// HasFreezeValue is set for unfreezing as well, so it says that a value was written, not that the
// layer freezes. A layer without records is skipped, and the calling action still finishes.
void SetFreeze(State& state, std::int32_t layer, bool freezing) {
    if (LayerState* records = state.GetLayerState(layer)) {
        records->IsFreezingAboveLayers = freezing;
        records->HasFreezeValue = true;
    }
}

AIResult Restart(State& state, std::int32_t layer) {
    if (LayerState* records = state.GetLayerState(layer)) {
        records->ReInit();
    }
    // Triggered is returned even if the layer had no records to reset. It is not a finish, since
    // the two restarting classes declare no Success outcome that could be followed.
    return AIResult(AIResultType::Triggered);
}

} // namespace

const ClassDescriptor& FreezeAboveLayers::StaticClass() {
    static constexpr ClassDescriptor kClass{.Name = "FreezeAboveLayers",
                                            .Kind = AttachmentKind::Action,
                                            .Create = &CreateAttachment<FreezeAboveLayers>,
                                            .Success = SuccessAttribute{"Done"},
                                            .Immediate = ImmediateAttribute{},
                                            .Folder = FolderAttribute{"Layer"}};
    return kClass;
}

AIResult FreezeAboveLayers::Update(State& state, std::int32_t layer, ActionState& /*values*/) const {
    SetFreeze(state, layer, true);
    return AIResult::Finish();
}

const ClassDescriptor& UnfreezeAboveLayers::StaticClass() {
    static constexpr ClassDescriptor kClass{.Name = "UnfreezeAboveLayers",
                                            .Kind = AttachmentKind::Action,
                                            .Create = &CreateAttachment<UnfreezeAboveLayers>,
                                            .Success = SuccessAttribute{"Done"},
                                            .Immediate = ImmediateAttribute{},
                                            .Folder = FolderAttribute{"Layer"}};
    return kClass;
}

AIResult UnfreezeAboveLayers::Update(State& state, std::int32_t layer, ActionState& /*values*/) const {
    SetFreeze(state, layer, false);
    return AIResult::Finish();
}

const ClassDescriptor& RestartLayer::StaticClass() {
    static constexpr ClassDescriptor kClass{.Name = "RestartLayer",
                                            .Kind = AttachmentKind::Action,
                                            .Create = &CreateAttachment<RestartLayer>,
                                            .Immediate = ImmediateAttribute{},
                                            .Folder = FolderAttribute{"Layer"}};
    return kClass;
}

AIResult RestartLayer::Update(State& state, std::int32_t layer, ActionState& /*values*/) const {
    return Restart(state, layer);
}

const ClassDescriptor& RestartNode::StaticClass() {
    static constexpr ClassDescriptor kClass{.Name = "RestartNode",
                                            .Kind = AttachmentKind::Action,
                                            .Create = &CreateAttachment<RestartNode>,
                                            .Immediate = ImmediateAttribute{},
                                            .Folder = FolderAttribute{"Layer"}};
    return kClass;
}

AIResult RestartNode::Update(State& state, std::int32_t layer, ActionState& /*values*/) const {
    const ActionNode* node = state.Brain() != nullptr ? state.Brain()->GetAction(state.GetCurrentNode(layer)) : nullptr;
    // A missing brain, an unknown node and a node at top level all end in a layer restart. Only a
    // positive Parent is entered: with 7 the layer goes to node 7, with 0 it restarts.
    if (node == nullptr || node->Parent <= 0) {
        return Restart(state, layer);
    }
    state.Go(layer, node->Parent);
    return AIResult(AIResultType::Triggered);
}

} // namespace kestrel::ai
