#pragma once
// ActionNodeRuntime: the run-time operations of an action node — Enter, Update and Escape — for one
// character's state. The node itself is brain data (ai/model), which cannot see the state, so its
// run-time operations live here and take the node as their first argument.

#include "ai/model/AIResult.h"
#include "ai/runtime/NodeState.h"

#include <cstdint>

namespace kestrel::ai {

class ActionNode;
class State;

class ActionNodeRuntime {
public:
    // Starts running node id: a fresh record, the action's Enter on it, then every extension's Begin
    // (unless the Enter has already moved the layer on).
    static void Enter(const ActionNode& node, State& state, int layer, std::int32_t id);
    // One frame: the action's Update unless it holds, then every extension's Update.
    [[nodiscard]] static AIResult Update(const ActionNode& node, State& state, int layer, std::int32_t id,
                                         NodeState& nodeState);
    // Stops running node id: the action's Exit on its record, every extension's End, and the record
    // is removed.
    static void Escape(const ActionNode& node, State& state, int layer, std::int32_t id);
};

} // namespace kestrel::ai
