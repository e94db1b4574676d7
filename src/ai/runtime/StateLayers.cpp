// State: layer execution — moving layers, firing node triggers, consuming queued events and the
// per-frame update of every layer at every nesting level.
//
// The editor markers of nodes and triggers (highlights for a graph editor) are not written: the
// brain is shared read-only by every character, and there is no editor in the game.

#include "ai/model/Brain.h"
#include "ai/runtime/ActionNodeRuntime.h"
#include "ai/runtime/State.h"
#include "ai/runtime/detail/Attachments.h"

#include <cassert>
#include <limits>
#include <utility>

namespace kestrel::ai {
namespace {

// Sets a flag for its lifetime, so an action that unwinds cannot leave it stuck.
class FlagScope {
public:
    explicit FlagScope(bool& flag) noexcept : m_flag(flag) { m_flag = true; }
    ~FlagScope() { m_flag = false; }
    FlagScope(const FlagScope&) = delete;
    FlagScope& operator=(const FlagScope&) = delete;

private:
    bool& m_flag;
};

// Names the layer whose moves Go counts (State::m_movesLayer) for its lifetime, then the one named
// before: an action may run a level of another layer from its own update. The moves of that other
// layer are then taken back off the count, so the action's own step does not see them as its own.
class CountedLayerScope {
public:
    CountedLayerScope(int& counted, std::uint32_t& moves, int layer) noexcept
        : m_counted(counted), m_moves(moves), m_before(std::exchange(counted, layer)), m_movesBefore(moves) {}
    ~CountedLayerScope() {
        if (m_counted != m_before) {
            m_moves = m_movesBefore;
        }
        m_counted = m_before;
    }
    CountedLayerScope(const CountedLayerScope&) = delete;
    CountedLayerScope& operator=(const CountedLayerScope&) = delete;

private:
    int& m_counted;
    std::uint32_t& m_moves;
    int m_before;
    std::uint32_t m_movesBefore;
};

// Counts down the layer's holds by the frame time; a hold ends when it reaches 0.
void CountDownHolds(LayerState& records, float deltaTime) {
    records.ActionStates.ForEach([deltaTime](std::int32_t /*id*/, NodeState& record) {
        if (record.IsHolding) {
            record.Hold -= deltaTime;
            if (record.Hold < std::numeric_limits<float>::denorm_min()) {
                record.IsHolding = false;
            }
        }
    });
}

// What the action's own outcome leaves on its record, when the action did not move the layer.
void KeepOutcome(const AIResult& outcome, NodeState& record) {
    if (outcome.Type == AIResultType::Finish) {
        record.HasFinished = true;
    } else if (outcome.Type == AIResultType::Hold) {
        record.IsHolding = true;
        record.Hold = outcome.Time;
    }
}

} // namespace

void State::AddEvent(const EventDesc& desc) {
    if (Layers.empty()) {
        return;
    }
    const SharedEvent event(m_eventPool, desc);
    for (auto layer = Layers.rbegin(); layer != Layers.rend(); ++layer) {
        layer->Add(event);
    }
}

void State::Go(int layer, std::int32_t value) {
    LayerState* layerState = GetLayerState(layer);
    if (layerState == nullptr) {
        return;
    }
    if (layer == m_movesLayer) {
        ++m_moves;
    }
    if (_isAlreadyMovingToANode) {
        layerState->CurrentNode = value;
        return;
    }
    EvaluateGlobalSaves(layer);
    const std::int32_t old = layerState->CurrentNode;
    layerState->CurrentNode = value;
    if (value != 0) {
        layerState->IsEntry = false;
    }
    if (_brain == nullptr) {
        return;
    }
    const ActionNode* next = _brain->GetAction(value);
    if (old >= 1) {
        const bool entersOwnInnerGraph = next != nullptr && next->Parent == old;
        const ActionNode* oldNode = entersOwnInnerGraph ? nullptr : _brain->GetAction(old);
        if (oldNode != nullptr) {
            assert(m_leavingLayer == -1 && "a node is left only by one move at a time");
            const SetUpGuard setUp(*this);
            {
                const FlagScope leaving(_isAlreadyMovingToANode);
                m_leavingLayer = layer;
                ActionNodeRuntime::Escape(*oldNode, *this, layer, old, *layerState);
            }
            m_leavingLayer = -1;
            // An Exit that set the state up with another brain or layer array has freed the layer
            // this move started on: the move ends with the old brain.
            if (setUp.Changed()) {
                return;
            }
        }
    }
    // Read again: a Go made while the old node was left has only recorded its node.
    const std::int32_t current = layerState->CurrentNode;
    if (current != value) {
        next = _brain->GetAction(current);
    }
    if (next != nullptr) {
        ActionNodeRuntime::Enter(*next, *this, layer, current, *layerState);
    }
}

bool State::Trigger(int layer, const ActionNode* parent, const NodeTrigger* trigger) {
    if (_brain == nullptr || trigger == nullptr || trigger->Target == 0) {
        return false;
    }
    const NodeTrigger* current = trigger;
    const ActionNode* enclosing = parent;
    for (int level = 0; level <= kMaxNesting; ++level) {
        for (const std::int32_t save : current->Saves) {
            EvaluateSave(save);
        }
        if (current->Target >= 1) {
            Go(layer, current->Target);
            return true;
        }
        const bool leavesSuperAction = current->Target == ExitID || current->Target == FailID;
        if (!leavesSuperAction || enclosing == nullptr) {
            return false;
        }
        const std::int32_t nextId = current->Target == ExitID ? enclosing->SuccessTrigger : enclosing->FailureTrigger;
        const NodeTrigger* next = Fireable(nextId);
        if (next == nullptr) {
            return false;
        }
        current = next;
        enclosing = ParentOf(enclosing);
    }
    return false;
}

bool State::Trigger(int layer, const ActionNode* source, std::int32_t id) {
    return _brain != nullptr && Trigger(layer, ParentOf(source), _brain->GetNodeTrigger(id));
}

bool State::Trigger(int layer, std::int32_t id) {
    return _brain != nullptr && Trigger(layer, _brain->GetNodeTrigger(id));
}

bool State::Trigger(int layer, const NodeTrigger* trigger) {
    if (_brain == nullptr) {
        return false;
    }
    return Trigger(layer, ParentOf(_brain->GetAction(GetCurrentNode(layer))), trigger);
}

bool State::FireOutcome(int layer, const ActionNode* source, const NodeTrigger& trigger,
                        std::span<const Value> values) {
    const int count = std::min(static_cast<int>(values.size()), trigger.Values.Count());
    for (int i = 0; i < count; ++i) {
        Values[trigger.Values[i]] = Dereference(values[static_cast<std::size_t>(i)]);
    }
    if (source == nullptr) {
        return false;
    }
    // The walk through super actions needs the enclosing one only when the trigger leaves one.
    if (trigger.Target >= 1) {
        return Fire(layer, nullptr, trigger);
    }
    return Trigger(layer, ParentOf(source), &trigger);
}

const ActionNode* State::ParentOf(const ActionNode* node) const {
    return node != nullptr && node->Parent != 0 && _brain != nullptr ? _brain->GetAction(node->Parent) : nullptr;
}

const NodeTrigger* State::Fireable(std::int32_t id) const {
    const NodeTrigger* trigger = _brain != nullptr ? _brain->GetNodeTrigger(id) : nullptr;
    return trigger != nullptr && trigger->Target != 0 ? trigger : nullptr;
}

// An event's payload goes unchanged (not dereferenced) into at most four parameter variables.
void State::CopyPayload(const NodeTrigger& trigger, const EventDesc& desc) {
    for (int j = 0; j < trigger.Values.Count() && j < kMaxEventSlots; ++j) {
        Values[trigger.Values[j]] = desc.GetValue(j);
    }
}

bool State::FireFirstTrigger(int layer, const ActionNode* parent, const IdArray& triggers) {
    for (const std::int32_t id : triggers) {
        const NodeTrigger* trigger = Fireable(id);
        if (trigger == nullptr) {
            continue;
        }
        bool fires = false;
        bool consumes = false;
        switch (trigger->Type) {
        case NodeTriggerType::Basic:
            break;
        case NodeTriggerType::Expression:
            fires = Dereference(trigger->Expression).Bool() == trigger->ExpressionValue;
            break;
        case NodeTriggerType::Custom:
        case NodeTriggerType::Event: {
            const bool custom = trigger->Type == NodeTriggerType::Custom;
            const int index = FindEvent(layer, custom ? AIEvent::Trigger : trigger->Event, custom ? trigger->ID : 0);
            if (index >= 0) {
                // The payload is read in place, then the event is taken out of the queue.
                CopyPayload(*trigger,
                            *Layers[static_cast<std::size_t>(layer)].CurrentEvents[static_cast<std::size_t>(index)]);
                RemoveEvent(layer, index);
                fires = consumes = true;
            }
            break;
        }
        }
        if (fires) {
            m_firedOnEvent = consumes;
            // The trigger counts as fired (its event consumed) whether or not it moved the layer.
            static_cast<void>(Fire(layer, parent, *trigger));
            return true;
        }
    }
    return false;
}

int State::FindEvent(int layer, AIEvent type, std::int32_t id) const {
    const LayerState* layerState = GetLayerState(layer);
    if (layerState == nullptr) {
        return -1;
    }
    const EventList& events = layerState->CurrentEvents;
    for (std::size_t i = 0; i < events.size(); ++i) {
        const EventDesc& event = *events[i];
        if (event.Type != type) {
            continue;
        }
        if (id != 0 && event.ID != id) {
            // An event without an id is matched by the custom trigger's name; an absent name or a
            // removed custom trigger matches nothing.
            const ai::Trigger* custom = event.ID == 0 && _brain != nullptr ? _brain->GetTrigger(id) : nullptr;
            if (custom == nullptr || event.Name == nullptr || *event.Name != custom->Name) {
                continue;
            }
        }
        return static_cast<int>(i);
    }
    return -1;
}

bool State::searchForEvent(int layer, EventDesc& desc, AIEvent type, std::int32_t id) {
    const int index = FindEvent(layer, type, id);
    if (index < 0) {
        return false;
    }
    desc = *Layers[static_cast<std::size_t>(layer)].CurrentEvents[static_cast<std::size_t>(index)];
    RemoveEvent(layer, index);
    return true;
}

void State::RemoveEvent(int layer, int index) {
    assert(layer >= 0 && static_cast<std::size_t>(layer) < Layers.size() && "an event was found in this layer");
    EventList& events = Layers[static_cast<std::size_t>(layer)].CurrentEvents;
    assert(index >= 0 && static_cast<std::size_t>(index) < events.size() && "FindEvent's index is in the queue");
    events.erase(events.begin() + index);
}

// The special nodes of the level. They stay the same for every step of a pass, as long as no set-up
// replaces the brain or the layers.
bool State::FindLevel(int layer, std::int32_t parentId, LevelNodes& level) {
    level.Records = GetLayerState(layer);
    const Layer* brainLayer = BrainLayerAt(layer);
    if (level.Records == nullptr || brainLayer == nullptr) {
        return false;
    }
    if (parentId != 0) {
        level.Parent = _brain->GetAction(parentId);
        if (level.Parent == nullptr) {
            return false;
        }
        level.Entry = level.Parent->Entry.get();
        level.Any = level.Parent->Any.get();
    } else {
        level.Parent = nullptr;
        level.Entry = brainLayer->Entry.get();
        level.Any = brainLayer->Any.get();
    }
    return true;
}

bool State::updateSpecificLayer(int layer, std::int32_t parentId, bool updateAny, bool& hadAny) {
    const CountedLayerScope counted(m_movesLayer, m_moves, layer);
    LevelNodes level;
    return FindLevel(layer, parentId, level) && StepLevel(level, layer, parentId, updateAny, hadAny);
}

// A step: the any or entry triggers, the node of the level and its condition triggers, one frame
// of that node, then the trigger of its outcome or of its time limit. True when a transition
// happened.
bool State::StepLevel(const LevelNodes& level, int layer, std::int32_t parentId, bool updateAny, bool& hadAny) {
    assert(level.Records != nullptr && "FindLevel found the layer's records");
    const SetUpGuard setUp(*this);
    FireAnyOrEntry(level, layer, parentId, updateAny, hadAny);
    // A move whose Exit or Enter set the state up anew has freed the level's records.
    if (setUp.Changed()) {
        return true;
    }

    std::int32_t id = 0;
    const ActionNode* node = FindNodeOfLevel(*level.Records, parentId, id);
    if (node == nullptr) {
        return false;
    }
    if (evaluateTriggers(layer, level.Parent, node->Triggers)) {
        return true;
    }

    // One frame of the node, on its record in place. Holding the slot keeps the record valid and
    // its own even when the action enters and leaves nodes of this layer meanwhile.
    ActionSlot& slot = RecordSlotForFrame(*level.Records, id);
    const RecordPin pin(*this, slot);
    NodeState& record = *slot.Record;
    const bool finished = record.HasFinished;
    // Only moves of this layer count: one of another layer leaves this node current, with its record.
    assert(m_movesLayer == layer && "the caller of the level names its layer as the one whose moves count");
    const std::uint32_t movesBefore = m_moves;
    const AIResult outcome =
        finished ? AIResult(AIResultType::Finish) : ActionNodeRuntime::Update(*node, *this, layer, id, record);
    bool movedByAction = false;
    if (!finished) {
        // An action that set the state up with another brain has replaced the layer records:
        // nothing of the old brain's frame goes on.
        if (setUp.Changed() || GetLayerState(layer) == nullptr) {
            return false;
        }
        // An action that moved its own layer has decided where the layer goes: its outcome marks
        // nothing on the record (which, if its node was left, is no longer stored anyway).
        movedByAction = m_moves != movesBefore;
        if (!movedByAction) {
            KeepOutcome(outcome, record);
        }
    }
    assert(slot.Holds > 0 && slot.Record == &record && "the record stays pinned while its node's frame runs");

    return FireOutcomeTrigger(*node, layer, outcome, movedByAction, record) ||
           FireTimeLimit(*node, layer, outcome, record);
}

void State::FireAnyOrEntry(const LevelNodes& level, int layer, std::int32_t parentId, bool updateAny, bool& hadAny) {
    const LayerState& records = *level.Records;
    const bool shouldEnter = parentId != 0 ? level.Entry != nullptr && records.CurrentNode == parentId
                                           : records.CurrentNode <= 0 && records.IsEntry;
    if (updateAny && level.Any != nullptr && evaluateTriggers(layer, level.Parent, level.Any->Triggers)) {
        hadAny = true;
        m_anyConsumedEvent = m_firedOnEvent;
    } else if (shouldEnter && level.Entry != nullptr) {
        if (!evaluateTriggers(layer, level.Parent, level.Entry->Triggers)) {
            static_cast<void>(Trigger(layer, static_cast<const ActionNode*>(nullptr), level.Entry->Init));
        }
    }
}

const ActionNode* State::FindNodeOfLevel(const LayerState& records, std::int32_t parentId, std::int32_t& id) const {
    id = records.CurrentNode;
    const ActionNode* node = _brain->GetAction(id);
    for (int depth = 0; node != nullptr && node->Parent != parentId; ++depth) {
        if (depth >= kMaxNesting) {
            return nullptr;
        }
        id = node->Parent;
        node = _brain->GetAction(id);
    }
    return node;
}

ActionSlot& State::RecordSlotForFrame(LayerState& records, std::int32_t id) const {
    if (ActionSlot* slot = records.FindActionSlot(id)) {
        slot->Record->Duration += m_deltaTime;
        return *slot;
    }
    return records.StartActionSlot(id);
}

bool State::FireOutcomeTrigger(const ActionNode& node, int layer, const AIResult& outcome, bool movedByAction,
                               NodeState& record) {
    switch (outcome.Type) {
    case AIResultType::Success:
    case AIResultType::Finish:
        if (resultTrigger(layer, &node, node.SuccessTrigger, outcome.Values)) {
            return true;
        }
        // A success that may hold and whose trigger did not fire holds instead.
        if (outcome.CanHold && !movedByAction) {
            record.IsHolding = true;
            record.HasFinished = false;
            record.Hold = outcome.Time;
        }
        return false;
    case AIResultType::Failure:
        return resultTrigger(layer, &node, node.FailureTrigger, outcome.Values);
    case AIResultType::TimeOut:
        return resultTrigger(layer, &node, node.TimeOutTrigger, outcome.Values);
    case AIResultType::Triggered:
        return true;
    case AIResultType::Nothing:
    case AIResultType::Hold:
        return false;
    }
    return false;
}

bool State::FireTimeLimit(const ActionNode& node, int layer, const AIResult& outcome, const NodeState& record) {
    return node.HasLimitedTime && record.Duration >= Dereference(node.TimeLimit).Float() &&
           resultTrigger(layer, &node, node.TimeOutTrigger, outcome.Values);
}

bool State::updateSpecificLayer(int layer, std::int32_t parentId) {
    const CountedLayerScope counted(m_movesLayer, m_moves, layer);
    return SettleLevel(layer, parentId);
}

// A set-up made during a step (by an action's Update or Exit) ends the level: its nodes belong to
// the old brain.
bool State::SettleLevel(int layer, std::int32_t parentId) {
    const SetUpGuard setUp(*this);
    bool result = false;
    for (int pass = 0; pass < kMaxPassesPerLevel; ++pass) {
        LevelNodes level;
        if (!FindLevel(layer, parentId, level)) {
            break;
        }
        bool hadAny = false;
        if (RunPass(level, layer, parentId, setUp, hadAny)) {
            result = true;
        }
        if (setUp.Changed() || !NeedsAnotherPass(layer, hadAny)) {
            break;
        }
    }
    return result;
}

bool State::RunPass(const LevelNodes& level, int layer, std::int32_t parentId, const SetUpGuard& setUp, bool& hadAny) {
    m_anyConsumedEvent = false;
    if (!StepLevel(level, layer, parentId, true, hadAny)) {
        return false;
    }
    for (int step = 1; step < kMaxStepsPerPass && !setUp.Changed() && StepLevel(level, layer, parentId, false, hadAny);
         ++step) {
    }
    return true;
}

// An any node that fires on a condition that stays true would otherwise repeat for ever while an
// unrelated event stays queued.
bool State::NeedsAnotherPass(int layer, bool hadAny) const noexcept {
    const LayerState* layerState = GetLayerState(layer);
    return hadAny && m_anyConsumedEvent && layerState != nullptr && !layerState->CurrentEvents.empty();
}

// A layer's frame: restart on a vanished node, hold countdown, global saves, its levels between
// the event queues' swaps, then the freeze that stops the layers below it in this order.
void State::UpdateLayers(float deltaTime) {
    m_deltaTime = deltaTime;
    // Keeps the brain alive for the frame, should an action set the state up anew.
    const std::shared_ptr<const ai::Brain> brain = _brain;
    if (brain == nullptr) {
        return;
    }
    const SetUpGuard setUp(*this);
    for (int i = static_cast<int>(Layers.size()) - 1; i >= 0; --i) {
        // A set-up made by an action during this frame ends the frame for the old brain.
        LayerState* layerState = GetLayerState(i);
        if (setUp.Changed() || layerState == nullptr) {
            break;
        }
        const Layer* brainLayer = BrainLayerAt(i);
        if (brainLayer == nullptr) {
            continue;
        }
        RestartIfNodeGone(*layerState);
        CountDownHolds(*layerState, deltaTime);
        EvaluateGlobalSaves(i);
        layerState->BeginUpdate();
        CurrentNodeLookup current;
        const CountedLayerScope counted(m_movesLayer, m_moves, i);
        const LevelsOutcome levels = UpdateLevels(i, *layerState, setUp, current);
        if (levels == LevelsOutcome::EndedBySetUp) {
            return; // an action set the state up anew: the layer records belong to the new brain
        }
        layerState->EndUpdate();
        if (levels != LevelsOutcome::NestedMoved && FreezesLayersAbove(*brainLayer, *layerState, current)) {
            break;
        }
    }
}

void State::RestartIfNodeGone(LayerState& records) const noexcept {
    if (records.CurrentNode != 0 && _brain->GetAction(records.CurrentNode) == nullptr) {
        records.IsEntry = true;
        records.CurrentNode = 0;
    }
}

State::LevelsOutcome State::UpdateLevels(int layer, LayerState& records, const SetUpGuard& setUp,
                                         CurrentNodeLookup& current) {
    static_cast<void>(SettleLevel(layer, 0));
    if (setUp.Changed()) {
        return LevelsOutcome::EndedBySetUp;
    }
    current.Id = records.CurrentNode;
    current.Node = _brain->GetAction(current.Id);

    std::int32_t root =
        current.Node != nullptr && current.Node->Parent == 0 ? current.Id : _brain->GetRootActionId(current.Id);
    for (int level = 0; root != 0 && level < kMaxNesting; ++level) {
        const ActionNode* node = root == current.Id ? current.Node : _brain->GetAction(root);
        if (node == nullptr || detail::ActionOf(*node) != nullptr) {
            break;
        }
        const bool moved = SettleLevel(layer, root);
        if (setUp.Changed()) {
            return LevelsOutcome::EndedBySetUp;
        }
        if (moved) {
            return LevelsOutcome::NestedMoved;
        }
        root = _brain->GetRootActionIdTill(records.CurrentNode, root);
    }
    return LevelsOutcome::Settled;
}

bool State::FreezesLayersAbove(const Layer& brainLayer, const LayerState& records, CurrentNodeLookup& current) const {
    if (records.HasFreezeValue) {
        return records.IsFreezingAboveLayers;
    }
    if (!brainLayer.IsFreezingLayersAbove) {
        return false;
    }
    // Looked up again only when a level has moved the layer.
    if (records.CurrentNode != current.Id) {
        current.Id = records.CurrentNode;
        current.Node = _brain->GetAction(current.Id);
    }
    return current.Node != nullptr;
}

} // namespace kestrel::ai
