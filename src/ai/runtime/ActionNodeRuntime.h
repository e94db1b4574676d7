#pragma once
// ActionNodeRuntime: the run-time operations of an action node — Enter, Update and Escape — for one
// character's state. The node itself is brain data (ai/model), which cannot see the state, so its
// run-time operations live here and take the node as their first argument.
//
// Every node move of every character runs Enter and Escape, so their common path is defined here,
// inline into the layer code; the rare paths (no layer, extensions) are out of line.
//
// An action may set the state up with another brain from inside any of these calls. What follows
// in the same call then stays with the node's own brain and records (kept alive by the hold on
// the node's record): the node's extensions end on their own records, and nothing of the new
// brain runs or is removed.

#include "ai/model/AIResult.h"
#include "ai/model/ActionNode.h"
#include "ai/runtime/NodeState.h"
#include "ai/runtime/State.h"
#include "ai/runtime/detail/Attachments.h"

#include <cstdint>

namespace kestrel::ai {

class ActionNodeRuntime {
public:
    // Starts running node id: a fresh record, the action's Enter on it, then every extension's Begin
    // (unless the Enter has already moved the layer on or set the state up anew).
    static void Enter(const ActionNode& node, State& state, int layer, std::int32_t id) {
        if (LayerState* layerState = state.GetLayerState(layer)) {
            Enter(node, state, layer, id, *layerState);
        } else {
            EnterWithoutLayer(detail::ActionOf(node), state, layer);
        }
    }
    // The same on the layer's records, already looked up.
    static void Enter(const ActionNode& node, State& state, int layer, std::int32_t id, LayerState& layerState) {
        const BaseAction* action = detail::ActionOf(node);
        if (state.Brain() == nullptr) {
            EnterWithoutLayer(action, state, layer);
            return;
        }
        const Brain& brain = *state.Brain();
        // Stored before the action's Enter runs, so that an Enter which moves the layer on escapes
        // this node on its own record and leaves no record behind for a node that is not current.
        ActionSlot& slot = layerState.StartActionSlot(id);
        const State::RecordPin pin(state, slot);
        if (action != nullptr) {
            action->Enter(state, layer, slot.Record->Values);
        }
        if (!node.Extensions.IsEmpty()) {
            BeginExtensions(node, state, layer, brain, layerState, slot);
        }
    }

    // One frame: the action's Update unless it holds, then every extension's Update while the node
    // stays current.
    [[nodiscard]] static AIResult Update(const ActionNode& node, State& state, int layer, std::int32_t id,
                                         NodeState& nodeState) {
        const BaseAction* action = detail::ActionOf(node);
        const Brain* brain = state.Brain();
        AIResult result =
            action != nullptr && !nodeState.IsHolding ? action->Update(state, layer, nodeState.Values) : AIResult();
        if (!node.Extensions.IsEmpty() && brain != nullptr) {
            UpdateExtensions(node, state, layer, id, *brain, nodeState);
        }
        return result;
    }

    // Stops running node id: the action's Exit on its record, every extension's End, and the record
    // is removed.
    static void Escape(const ActionNode& node, State& state, int layer, std::int32_t id) {
        if (LayerState* layerState = state.GetLayerState(layer)) {
            Escape(node, state, layer, id, *layerState);
        } else {
            EscapeWithoutRecord(node, detail::ActionOf(node), state, layer, id);
        }
    }
    // The same on the layer's records, already looked up.
    static void Escape(const ActionNode& node, State& state, int layer, std::int32_t id, LayerState& layerState) {
        const BaseAction* action = detail::ActionOf(node);
        ActionSlot* slot = layerState.FindActionSlot(id);
        if (slot == nullptr || state.Brain() == nullptr) {
            EscapeWithoutRecord(node, action, state, layer, id);
            return;
        }
        const Brain& brain = *state.Brain();
        const State::RecordPin pin(state, *slot);
        if (action != nullptr) {
            action->Exit(state, layer, slot->Record->Values);
        }
        if (!node.Extensions.IsEmpty()) {
            EndExtensions(node, state, layer, brain, layerState);
        }
        // Removed through its slot, while still held: the layer it belongs to is alive even if the
        // Exit replaced the state's layers.
        if (slot->Live) {
            layerState.RemoveActionSlot(*slot);
        }
    }

private:
    static void EnterWithoutLayer(const BaseAction* action, State& state, int layer);
    static void EscapeWithoutRecord(const ActionNode& node, const BaseAction* action, State& state, int layer,
                                    std::int32_t id);
    // The extension calls stop once the node is no longer current or the brain has changed.
    static void BeginExtensions(const ActionNode& node, State& state, int layer, const Brain& brain,
                                LayerState& records, const detail::RecordSlotHeader& nodeSlot);
    static void UpdateExtensions(const ActionNode& node, State& state, int layer, std::int32_t id, const Brain& brain,
                                 const NodeState& nodeState);
    static void EndExtensions(const ActionNode& node, State& state, int layer, const Brain& brain, LayerState& records);
};

} // namespace kestrel::ai
