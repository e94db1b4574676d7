#pragma once
// LayerState: one character's run-time record of one brain layer — its current node, the records
// of the nodes and extensions it has entered, its freeze switch and its two event queues. One per
// brain layer, held by value in State::Layers and owned by the state.
//
// The maps and lists keep their room when records leave, and the queues swap rather than
// reallocate, so a steady-state frame does not allocate; the usual room lives in the layer itself. Records stay in one
// slot while their node is current: the run time updates them in place (see detail::IdMap and State::RecordPin).

#include "ai/model/ActionState.h"
#include "ai/runtime/EventDesc.h"
#include "ai/runtime/NodeState.h"
#include "ai/runtime/SharedEvent.h"
#include "ai/runtime/detail/IdMap.h"
#include "ai/runtime/detail/SmallList.h"

#include <cstdint>
#include <utility>

namespace kestrel::ai {

// A layer's map holds the record of its current node, those of the super actions around it and,
// while a move is made from a node's own frame, the held record of the node being left. The first
// two live in the layer itself; deeper nesting takes small blocks from the heap, once. Most nodes
// run one extension at most.
inline constexpr std::size_t kLayerInlineRecords = 2;
inline constexpr std::size_t kLayerInlineExtensions = 1;
// Events a layer's queues hold in the layer itself, before a busier frame moves them to the heap.
inline constexpr std::size_t kLayerInlineEvents = 2;

using ActionStateMap = detail::IdMap<NodeState, kLayerInlineRecords>;
using ExtensionStateMap = detail::IdMap<ExtensionState, kLayerInlineExtensions>;
using ActionSlot = ActionStateMap::Slot;
using ExtensionSlot = ExtensionStateMap::Slot;
// A layer's keys in the order they were added: one per record, so the same room as the records.
using IntList = detail::SmallList<std::int32_t, kLayerInlineRecords>;
using EventList = detail::SmallList<SharedEvent, kLayerInlineEvents>;

struct LayerState {
    // Id of the deepest current action node; 0 = none (the layer is at its entry).
    std::int32_t CurrentNode = 0;
    // Records of every node entered and not yet left, and of every begun extension.
    ActionStateMap ActionStates;
    ExtensionStateMap ExtensionStates;
    // The keys of the two maps in the order they were first added.
    IntList ActiveActions;
    IntList ActiveExtensions;
    // Last value set by the freeze actions: while true, layers with a lower index are not updated.
    bool IsFreezingAboveLayers = false;
    // A freeze action has set IsFreezingAboveLayers; until then the brain layer's own switch applies.
    bool HasFreezeValue = false;
    // The layer has not left its entry since it was (re)started.
    bool IsEntry = false;
    // Events the layer's triggers may consume during its next update. The state's events are
    // shared with its other layers (see SharedEvent).
    EventList CurrentEvents;
    // Events that arrive while the layer is being updated.
    EventList FutureEvents;
    // Between BeginUpdate and EndUpdate.
    bool _isUpdating = false;

    // The record of node id, or an all-zero record.
    [[nodiscard]] NodeState GetActionState(std::int32_t id) const;
    // The record of node id, or nullptr; valid while id is a key, and while its slot is held.
    [[nodiscard]] NodeState* FindActionState(std::int32_t id) noexcept { return ActionStates.Find(id); }
    [[nodiscard]] ActionSlot* FindActionSlot(std::int32_t id) noexcept { return ActionStates.FindSlot(id); }
    void SetState(std::int32_t id, const NodeState& state);
    // The slot of node id with a zeroed record (added when id has none): a node being entered.
    ActionSlot& StartActionSlot(std::int32_t id) { return StartSlot(ActionStates, ActiveActions, id); }
    void RemoveActionState(std::int32_t id);
    // The same for a live slot of this layer (no search for it).
    void RemoveActionSlot(ActionSlot& slot) {
        ActionStates.RemoveSlot(slot);
        RemoveActiveKey(ActiveActions, slot.Id);
    }
    // The record of extension node id, or (0, 0).
    [[nodiscard]] ExtensionState GetExtensionState(std::int32_t id) const;
    [[nodiscard]] ExtensionSlot* FindExtensionSlot(std::int32_t id) noexcept { return ExtensionStates.FindSlot(id); }
    void SetState(std::int32_t id, const ExtensionState& state);
    ExtensionSlot& StartExtensionSlot(std::int32_t id) { return StartSlot(ExtensionStates, ActiveExtensions, id); }
    void RemoveExtensionState(std::int32_t id);

    // Room for records node records at once, with their keys (made at set-up, so that the first
    // frames do not grow the map; Reset keeps it).
    void ReserveRecords(std::size_t records) {
        ActionStates.Reserve(records);
        ActiveActions.reserve(ActionStates.SlotCount());
    }
    // IsEntry = true, CurrentNode = 0; nothing is escaped (the restart actions).
    void ReInit() noexcept;
    // Every field zero, false or empty, then IsEntry = true (set-up of a layer that restarts).
    void Reset() noexcept;
    void BeginUpdate() noexcept {
        _isUpdating = true;
        FutureEvents.clear();
    }
    // Drops the events no trigger consumed; the events that arrived during the update become the
    // current ones.
    void EndUpdate() noexcept {
        _isUpdating = false;
        CurrentEvents.clear();
        // Nearly always nothing arrives during an update: then both are empty already.
        if (!FutureEvents.empty()) {
            CurrentEvents.swap(FutureEvents);
        }
    }
    // The slot of id in map with its record reset, its key appended to keys when it is new. The key
    // list takes room for as many keys as the map has slots, in the same frame the map grows,
    // rather than growing again on a later frame. Always inline: every node entered runs it, and
    // as a call its prologue and epilogue were a quarter of its cost.
    template <class Map>
    [[gnu::always_inline]] static typename Map::Slot& StartSlot(Map& map, IntList& keys, std::int32_t id) {
        bool added = false;
        typename Map::Slot& slot = map.Reset(id, added);
        if (added) {
            keys.reserve(map.SlotCount());
            keys.push_back(id);
        }
        return slot;
    }
    // Takes id out of one of the key lists, keeping the order of the others.
    static void RemoveActiveKey(IntList& keys, std::int32_t id) noexcept {
        // Shifted by hand: a handful of keys is not worth a memmove call (1 % of a busy frame).
        const std::size_t count = keys.size();
        for (std::size_t i = 0; i < count; ++i) {
            if (keys[i] == id) {
                for (std::size_t j = i + 1; j < count; ++j) {
                    keys[j - 1] = keys[j];
                }
                keys.pop_back();
                return;
            }
        }
    }

    // Queues an event: for the next update while this layer is updating, else for this one.
    void Add(const SharedEvent& event) { (_isUpdating ? FutureEvents : CurrentEvents).push_back(event); }
    // The same with a copy of desc of the layer's own (State::AddEvent shares one between layers).
    void Add(const EventDesc& desc) { Add(SharedEvent(desc)); }
};

} // namespace kestrel::ai
