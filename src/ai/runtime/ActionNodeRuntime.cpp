#include "ai/runtime/ActionNodeRuntime.h"

#include "ai/model/Brain.h"
#include "ai/runtime/ExtensionNodeRuntime.h"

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

// No layer to keep a record in: the action still sees its entry, on a scratch record.
void ActionNodeRuntime::enterWithoutLayer(const BaseAction* action, State& state, int layer) {
    if (action != nullptr) {
        ActionState scratch;
        action->Enter(state, layer, scratch);
    }
}

// A node left without a stored record: its Exit sees a zeroed one.
void ActionNodeRuntime::escapeWithoutRecord(const ActionNode& node, const BaseAction* action, State& state,
                                            int layer, std::int32_t id) {
    if (action != nullptr) {
        ActionState scratch;
        action->Exit(state, layer, scratch);
    }
    endExtensions(node, state, layer);
    if (LayerState* layerState = state.GetLayerState(layer)) {
        layerState->RemoveActionState(id);
    }
}

void ActionNodeRuntime::beginExtensions(const ActionNode& node, State& state, int layer) {
    ForEachExtension(node, state, [&](const ExtensionNode& extension, std::int32_t extensionId) {
        ExtensionNodeRuntime::Begin(extension, state, layer, extensionId);
    });
}

void ActionNodeRuntime::updateExtensions(const ActionNode& node, State& state, int layer) {
    ForEachExtension(node, state, [&](const ExtensionNode& extension, std::int32_t extensionId) {
        ExtensionNodeRuntime::Update(extension, state, layer, extensionId);
    });
}

void ActionNodeRuntime::endExtensions(const ActionNode& node, State& state, int layer) {
    ForEachExtension(node, state, [&](const ExtensionNode& extension, std::int32_t extensionId) {
        ExtensionNodeRuntime::End(extension, state, layer, extensionId);
    });
}

} // namespace kestrel::ai
