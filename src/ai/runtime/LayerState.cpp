/*
 * Keeps a layer's node and extension records in step with the lists of their keys, through two
 * helpers that serve both kinds, and returns the layer to its entry.
 */
#include "ai/runtime/LayerState.h"

namespace kestrel::ai {
namespace {

// The key is appended only when Set reports true: storing 5, 8 and then 5 again leaves the keys 5,
// 8.
template <class Map, class Record> void StoreRecord(Map& map, IntList& keys, std::int32_t id, const Record& record) {
    if (map.Set(id, record)) {
        keys.push_back(id);
    }
}

// Removing an id that has no record leaves the key list as it was.
template <class Map> void RemoveRecord(Map& map, IntList& keys, std::int32_t id) {
    if (map.Remove(id)) {
        LayerState::RemoveActiveKey(keys, id);
    }
}

} // namespace

NodeState LayerState::GetActionState(std::int32_t id) const {
    const NodeState* found = ActionStates.Find(id);
    return found != nullptr ? *found : NodeState{};
}

void LayerState::SetState(std::int32_t id, const NodeState& state) {
    StoreRecord(ActionStates, ActiveActions, id, state);
}

void LayerState::RemoveActionState(std::int32_t id) {
    RemoveRecord(ActionStates, ActiveActions, id);
}

ExtensionState LayerState::GetExtensionState(std::int32_t id) const {
    const ExtensionState* found = ExtensionStates.Find(id);
    return found != nullptr ? *found : ExtensionState{};
}

void LayerState::SetState(std::int32_t id, const ExtensionState& state) {
    StoreRecord(ExtensionStates, ActiveExtensions, id, state);
}

void LayerState::RemoveExtensionState(std::int32_t id) {
    RemoveRecord(ExtensionStates, ActiveExtensions, id);
}

// Records, keys and queued events all stay.
void LayerState::ReInit() noexcept {
    IsEntry = true;
    CurrentNode = 0;
}

// Calls no Exit or End; State::EscapeForSetup escapes the current node before it comes here.
void LayerState::Reset() noexcept {
    CurrentNode = 0;
    ActionStates.Clear();
    ExtensionStates.Clear();
    ActiveActions.clear();
    ActiveExtensions.clear();
    IsFreezingAboveLayers = false;
    HasFreezeValue = false;
    IsEntry = true;
    CurrentEvents.clear();
    FutureEvents.clear();
    _isUpdating = false;
}

} // namespace kestrel::ai
