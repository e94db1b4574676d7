#pragma once
// ExtensionNodeRuntime: the run-time operations of an extension node — Begin, Update and End — for
// one character's state (the node is brain data and cannot see the state; see ActionNodeRuntime).
//
// The forms with a records argument keep the extension's record in that layer record instead of
// the state's current one: a node being left after its Exit has set the state up anew still ends
// its extensions on the records they kept.

#include <cstdint>

namespace kestrel::ai {

class ExtensionNode;
class State;
struct LayerState;

class ExtensionNodeRuntime {
public:
    // A zero record, the extension's Begin on it; the record is stored in either case.
    static void Begin(const ExtensionNode& node, State& state, int layer, std::int32_t id);
    static void Begin(const ExtensionNode& node, State& state, int layer, std::int32_t id, LayerState& records);
    // The extension's Update on its stored record (a zero one is stored first when it has none).
    static void Update(const ExtensionNode& node, State& state, int layer, std::int32_t id);
    static void Update(const ExtensionNode& node, State& state, int layer, std::int32_t id, LayerState& records);
    // The extension's End on its stored record; the record is removed.
    static void End(const ExtensionNode& node, State& state, int layer, std::int32_t id);
    static void End(const ExtensionNode& node, State& state, int layer, std::int32_t id, LayerState& records);
};

} // namespace kestrel::ai
