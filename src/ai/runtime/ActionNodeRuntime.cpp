#include "ai/runtime/ActionNodeRuntime.h"

#include "ai/model/Brain.h"
#include "ai/runtime/ExtensionNodeRuntime.h"
#include "ai/runtime/State.h"
#include "ai/runtime/detail/Attachments.h"

namespace kestrel::ai {
namespace {

// Calls operation on every extension node of node that the brain has, in list order.
template <class Operation> void ForEachExtension(const ActionNode& node, State& state, Operation operation) {
    const Brain* brain = state.Brain();
    if (brain == nullptr) {
        return;
    }
    for (const std::int32_t extensionId : node.Extensions) {
        if (const ExtensionNode* extension = brain->GetExtension(extensionId)) {
            operation(*extension, extensionId);
        }
    }
}

void EndExtensions(const ActionNode& node, State& state, int layer) {
    if (node.Extensions.IsEmpty()) {
        return; // most nodes have none: no call for them
    }
    ForEachExtension(node, state, [&](const ExtensionNode& extension, std::int32_t extensionId) {
        ExtensionNodeRuntime::End(extension, state, layer, extensionId);
    });
}

} // namespace

void ActionNodeRuntime::Enter(const ActionNode& node, State& state, int layer, std::int32_t id) {
    const BaseAction* action = detail::ActionOf(node);
    LayerState* layerState = state.GetLayerState(layer);
    if (layerState == nullptr) {
        // No layer to keep a record in: the action still sees its entry, on a scratch record.
        if (action != nullptr) {
            ActionState scratch;
            action->Enter(state, layer, scratch);
        }
        return;
    }
    // Stored before the action's Enter runs, so that an Enter which moves the layer on escapes
    // this node on its own record and leaves no record behind for a node that is not current.
    ActionSlot& slot = layerState->StartActionSlot(id);
    const State::RecordPin pin(state, slot);
    if (action != nullptr) {
        action->Enter(state, layer, slot.Record.Values);
        if (!slot.Live || state.GetLayerState(layer) != layerState) {
            return; // left already: its extensions are not begun
        }
    }
    ForEachExtension(node, state, [&](const ExtensionNode& extension, std::int32_t extensionId) {
        ExtensionNodeRuntime::Begin(extension, state, layer, extensionId);
    });
}

AIResult ActionNodeRuntime::Update(const ActionNode& node, State& state, int layer, std::int32_t /*id*/,
                                   NodeState& nodeState) {
    const BaseAction* action = detail::ActionOf(node);
    AIResult result = action != nullptr && !nodeState.IsHolding ? action->Update(state, layer, nodeState.Values)
                                                                  : AIResult();
    ForEachExtension(node, state, [&](const ExtensionNode& extension, std::int32_t extensionId) {
        ExtensionNodeRuntime::Update(extension, state, layer, extensionId);
    });
    return result;
}

void ActionNodeRuntime::Escape(const ActionNode& node, State& state, int layer, std::int32_t id) {
    const BaseAction* action = detail::ActionOf(node);
    LayerState* layerState = state.GetLayerState(layer);
    if (ActionSlot* slot = layerState != nullptr ? layerState->FindActionSlot(id) : nullptr) {
        {
            const State::RecordPin pin(state, *slot);
            if (action != nullptr) {
                action->Exit(state, layer, slot->Record.Values);
            }
            EndExtensions(node, state, layer);
        }
        // The usual case: the record is removed through its slot, without a search.
        if (slot->Live && state.GetLayerState(layer) == layerState) {
            layerState->RemoveActionSlot(*slot);
            return;
        }
    } else {
        if (action != nullptr) {
            ActionState scratch;
            action->Exit(state, layer, scratch);
        }
        EndExtensions(node, state, layer);
    }
    if (LayerState* after = state.GetLayerState(layer)) {
        after->RemoveActionState(id);
    }
}

} // namespace kestrel::ai
