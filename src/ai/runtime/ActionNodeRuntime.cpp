/*
 * Runs the rarer steps of an action node: entering it without a layer, leaving it without a stored
 * record, and walking its extensions. The three walks share one loop that asks a condition before
 * each extension. Beginning and updating stop early once the node's record or the brain has
 * changed, while ending goes through the whole list.
 */
#include "ai/runtime/ActionNodeRuntime.h"

#include "ai/model/Brain.h"
#include "ai/runtime/ExtensionNodeRuntime.h"

namespace kestrel::ai {
namespace {

// Calls operation on every extension node of node that brain has, in list order, while goOn().
template <class GoOn, class Operation>
void ForEachExtension(const ActionNode& node, const Brain& brain, GoOn goOn, Operation operation) {
    for (const std::int32_t extensionId : node.Extensions) {
        if (!goOn()) {
            return;
        }
        // An identifier the brain has no extension for is skipped, and the walk goes on.
        if (const ExtensionNode* extension = brain.GetExtension(extensionId)) {
            operation(*extension, extensionId);
        }
    }
}

} // namespace

// No layer to keep a record in: the action still sees its entry, on a scratch record.
void ActionNodeRuntime::EnterWithoutLayer(const BaseAction* action, State& state, int layer) {
    if (action != nullptr) {
        ActionState scratch;
        action->Enter(state, layer, scratch);
    }
}

// A node left without a stored record: its Exit sees a zeroed one, and its extensions end on
// whatever records they have.
void ActionNodeRuntime::EscapeWithoutRecord(const ActionNode& node, const BaseAction* action, State& state, int layer,
                                            std::int32_t id) {
    // Taken before the Exit, so that a brain set up by it can be told from the node's own.
    const Brain* brain = state.Brain();
    if (action != nullptr) {
        ActionState scratch;
        action->Exit(state, layer, scratch);
    }
    if (brain == nullptr || state.Brain() != brain) {
        return;
    }
    // Looked up only after the Exit, which may have replaced the state's layers.
    if (LayerState* layerState = state.GetLayerState(layer)) {
        EndExtensions(node, state, layer, *brain, *layerState);
        // An End may also set up another brain, in which id could belong to a different node.
        if (state.Brain() == brain) {
            if (LayerState* after = state.GetLayerState(layer)) {
                after->RemoveActionState(id);
            }
        }
    }
}

void ActionNodeRuntime::BeginExtensions(const ActionNode& node, State& state, int layer, const Brain& brain,
                                        LayerState& records, const detail::RecordSlotHeader& nodeSlot) {
    // With extensions 4, 7 and 9, a Begin of 4 that leaves the node clears Live, and 7 and 9 never
    // begin.
    ForEachExtension(
        node, brain, [&] { return nodeSlot.Live && state.Brain() == &brain; },
        [&](const ExtensionNode& extension, std::int32_t extensionId) {
            ExtensionNodeRuntime::Begin(extension, state, layer, extensionId, records);
        });
}

void ActionNodeRuntime::UpdateExtensions(const ActionNode& node, State& state, int layer, std::int32_t id,
                                         const Brain& brain, const NodeState& nodeState) {
    ForEachExtension(
        node, brain,
        [&] {
            LayerState* layerState = state.GetLayerState(layer);
            // The address is compared as well, so a different record stored under the same id also
            // ends the walk.
            return state.Brain() == &brain && layerState != nullptr && layerState->FindActionState(id) == &nodeState;
        },
        [&](const ExtensionNode& extension, std::int32_t extensionId) {
            ExtensionNodeRuntime::Update(extension, state, layer, extensionId);
        });
}

void ActionNodeRuntime::EndExtensions(const ActionNode& node, State& state, int layer, const Brain& brain,
                                      LayerState& records) {
    // Does not stop early: an extension that missed its End would leave its record behind.
    ForEachExtension(
        node, brain, [] { return true; },
        [&](const ExtensionNode& extension, std::int32_t extensionId) {
            ExtensionNodeRuntime::End(extension, state, layer, extensionId, records);
        });
}

} // namespace kestrel::ai
