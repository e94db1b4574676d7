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

} // namespace

void ActionNodeRuntime::Enter(const ActionNode& node, State& state, int layer, std::int32_t id) {
    NodeState record;
    if (const BaseAction* action = detail::ActionOf(node)) {
        action->Enter(state, layer, record.Values);
    }
    if (LayerState* layerState = state.GetLayerState(layer)) {
        layerState->SetState(id, record);
    }
    ForEachExtension(node, state, [&](const ExtensionNode& extension, std::int32_t extensionId) {
        ExtensionNodeRuntime::Begin(extension, state, layer, extensionId);
    });
}

AIResult ActionNodeRuntime::Update(const ActionNode& node, State& state, int layer, std::int32_t /*id*/,
                                   NodeState& nodeState) {
    AIResult result;
    if (const BaseAction* action = detail::ActionOf(node); action != nullptr && !nodeState.IsHolding) {
        result = action->Update(state, layer, nodeState.Values);
    }
    ForEachExtension(node, state, [&](const ExtensionNode& extension, std::int32_t extensionId) {
        ExtensionNodeRuntime::Update(extension, state, layer, extensionId);
    });
    return result;
}

void ActionNodeRuntime::Escape(const ActionNode& node, State& state, int layer, std::int32_t id) {
    if (const BaseAction* action = detail::ActionOf(node)) {
        LayerState* layerState = state.GetLayerState(layer);
        const NodeState* record = layerState != nullptr ? layerState->FindActionState(id) : nullptr;
        ActionState values = record != nullptr ? record->Values : ActionState{};
        action->Exit(state, layer, values);
    }
    ForEachExtension(node, state, [&](const ExtensionNode& extension, std::int32_t extensionId) {
        ExtensionNodeRuntime::End(extension, state, layer, extensionId);
    });
    if (LayerState* layerState = state.GetLayerState(layer)) {
        layerState->RemoveActionState(id);
    }
}

} // namespace kestrel::ai
