// State: layer execution — moving layers, firing node triggers, consuming queued events and the
// per-frame update of every layer at every nesting level.
//
// The editor markers of nodes and triggers (highlights for a graph editor) are not written: the
// brain is shared read-only by every character, and there is no editor in the game.

#include "ai/model/Brain.h"
#include "ai/runtime/ActionNodeRuntime.h"
#include "ai/runtime/State.h"
#include "ai/runtime/detail/Attachments.h"

#include <limits>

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
    ++m_moves;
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
            const std::uint32_t setUpsBefore = m_setUpChanges;
            {
                const FlagScope leaving(_isAlreadyMovingToANode);
                m_leavingLayer = layer;
                ActionNodeRuntime::Escape(*oldNode, *this, layer, old, *layerState);
            }
            m_leavingLayer = -1;
            // An Exit that set the state up with another brain or layer array has freed the layer
            // this move started on: the move ends with the old brain.
            if (m_setUpChanges != setUpsBefore) {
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
        const NodeTrigger* next = fireable(nextId);
        if (next == nullptr) {
            return false;
        }
        current = next;
        enclosing = parentOf(enclosing);
    }
    return false;
}

bool State::Trigger(int layer, const ActionNode* source, std::int32_t id) {
    return _brain != nullptr && Trigger(layer, parentOf(source), _brain->GetNodeTrigger(id));
}

bool State::Trigger(int layer, std::int32_t id) {
    return _brain != nullptr && Trigger(layer, _brain->GetNodeTrigger(id));
}

bool State::Trigger(int layer, const NodeTrigger* trigger) {
    if (_brain == nullptr) {
        return false;
    }
    return Trigger(layer, parentOf(_brain->GetAction(GetCurrentNode(layer))), trigger);
}

bool State::fireOutcome(int layer, const ActionNode* source, const NodeTrigger& trigger,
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
        return fire(layer, nullptr, trigger);
    }
    return Trigger(layer, parentOf(source), &trigger);
}

const ActionNode* State::parentOf(const ActionNode* node) const {
    return node != nullptr && node->Parent != 0 && _brain != nullptr ? _brain->GetAction(node->Parent) : nullptr;
}

const NodeTrigger* State::fireable(std::int32_t id) const {
    const NodeTrigger* trigger = _brain != nullptr ? _brain->GetNodeTrigger(id) : nullptr;
    return trigger != nullptr && trigger->Target != 0 ? trigger : nullptr;
}

// An event's payload goes unchanged (not dereferenced) into at most four parameter variables.
void State::copyPayload(const NodeTrigger& trigger, const EventDesc& desc) {
    for (int j = 0; j < trigger.Values.Count() && j < kMaxEventSlots; ++j) {
        Values[trigger.Values[j]] = desc.GetValue(j);
    }
}

bool State::fireFirstTrigger(int layer, const ActionNode* parent, const IdArray& triggers) {
    for (const std::int32_t id : triggers) {
        const NodeTrigger* trigger = fireable(id);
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
            const int index = findEvent(layer, custom ? AIEvent::Trigger : trigger->Event, custom ? trigger->ID : 0);
            if (index >= 0) {
                // The payload is read in place, then the event is taken out of the queue.
                std::vector<SharedEvent>& events = Layers[static_cast<std::size_t>(layer)].CurrentEvents;
                copyPayload(*trigger, *events[static_cast<std::size_t>(index)]);
                events.erase(events.begin() + index);
                fires = consumes = true;
            }
            break;
        }
        }
        if (fires) {
            m_firedOnEvent = consumes;
            // The trigger counts as fired (its event consumed) whether or not it moved the layer.
            static_cast<void>(fire(layer, parent, *trigger));
            return true;
        }
    }
    return false;
}

int State::findEvent(int layer, AIEvent type, std::int32_t id) const {
    const LayerState* layerState = GetLayerState(layer);
    if (layerState == nullptr) {
        return -1;
    }
    const std::vector<SharedEvent>& events = layerState->CurrentEvents;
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
    const int index = findEvent(layer, type, id);
    if (index < 0) {
        return false;
    }
    std::vector<SharedEvent>& events = Layers[static_cast<std::size_t>(layer)].CurrentEvents;
    desc = *events[static_cast<std::size_t>(index)];
    events.erase(events.begin() + index);
    return true;
}

// 1. The special nodes of the level. They stay the same for every step of a pass, as long as no
// set-up replaces the brain or the layers.
bool State::findLevel(int layer, std::int32_t parentId, LevelNodes& level) {
    level.Records = GetLayerState(layer);
    const Layer* brainLayer = brainLayerAt(layer);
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
    LevelNodes level;
    return findLevel(layer, parentId, level) && stepLevel(level, layer, parentId, updateAny, hadAny);
}

bool State::stepLevel(const LevelNodes& level, int layer, std::int32_t parentId, bool updateAny, bool& hadAny) {
    LayerState* layerState = level.Records;
    const ActionNode* parent = level.Parent;
    const EntryNode* entry = level.Entry;
    const TriggeredNode* any = level.Any;
    const bool shouldEnter = parentId != 0 ? entry != nullptr && layerState->CurrentNode == parentId
                                           : layerState->CurrentNode <= 0 && layerState->IsEntry;

    // 2-3. The any node, else the entry.
    if (updateAny && any != nullptr && evaluateTriggers(layer, parent, any->Triggers)) {
        hadAny = true;
        m_anyConsumedEvent = m_firedOnEvent;
    } else if (shouldEnter && entry != nullptr) {
        if (!evaluateTriggers(layer, parent, entry->Triggers)) {
            static_cast<void>(Trigger(layer, static_cast<const ActionNode*>(nullptr), entry->Init));
        }
    }

    // 4. The node of this level: the current node's ancestor whose parent is this level.
    std::int32_t id = layerState->CurrentNode;
    const ActionNode* node = _brain->GetAction(id);
    for (int depth = 0; node != nullptr && node->Parent != parentId; ++depth) {
        if (depth >= kMaxNesting) {
            return false;
        }
        id = node->Parent;
        node = _brain->GetAction(id);
    }
    if (node == nullptr) {
        return false;
    }

    // 5. Its condition triggers.
    if (evaluateTriggers(layer, parent, node->Triggers)) {
        return true;
    }

    // 7-9. One frame of the node, on its record in place. Holding the slot keeps the record valid
    // and its own even when the action enters and leaves nodes of this layer meanwhile.
    ActionSlot* slot = layerState->FindActionSlot(id);
    if (slot != nullptr) {
        slot->Record->Duration += m_deltaTime;
    } else {
        slot = &layerState->StartActionSlot(id);
    }
    const RecordPin pin(*this, *slot);
    NodeState* record = slot->Record;
    const bool finished = record->HasFinished;
    const std::uint32_t movesBefore = m_moves;
    const std::uint32_t setUpsBefore = m_setUpChanges;
    const AIResult outcome =
        finished ? AIResult(AIResultType::Finish) : ActionNodeRuntime::Update(*node, *this, layer, id, *record);
    bool movedByAction = false;
    if (!finished) {
        // An action that set the state up with another brain has replaced the layer records:
        // nothing of the old brain's frame goes on.
        if (m_setUpChanges != setUpsBefore) {
            return false;
        }
        layerState = GetLayerState(layer);
        if (layerState == nullptr) {
            return false;
        }
        // An action that moved a layer itself has decided where the layer goes: its outcome marks
        // nothing on the record (which, if its node was left, is no longer stored anyway).
        movedByAction = m_moves != movesBefore;
        if (!movedByAction) {
            if (outcome.Type == AIResultType::Finish) {
                record->HasFinished = true;
            } else if (outcome.Type == AIResultType::Hold) {
                record->IsHolding = true;
                record->Hold = outcome.Time;
            }
        }
    }

    // 10. The outcome.
    switch (outcome.Type) {
    case AIResultType::Success:
    case AIResultType::Finish:
        if (resultTrigger(layer, node, node->SuccessTrigger, outcome.Values)) {
            return true;
        }
        if (outcome.CanHold && !movedByAction) {
            record->IsHolding = true;
            record->HasFinished = false;
            record->Hold = outcome.Time;
        }
        break;
    case AIResultType::Failure:
        if (resultTrigger(layer, node, node->FailureTrigger, outcome.Values)) {
            return true;
        }
        break;
    case AIResultType::TimeOut:
        if (resultTrigger(layer, node, node->TimeOutTrigger, outcome.Values)) {
            return true;
        }
        break;
    case AIResultType::Triggered:
        return true;
    case AIResultType::Nothing:
    case AIResultType::Hold:
        break;
    }

    // 11. The time limit.
    if (node->HasLimitedTime && record->Duration >= Dereference(node->TimeLimit).Float()) {
        if (resultTrigger(layer, node, node->TimeOutTrigger, outcome.Values)) {
            return true;
        }
    }
    return false;
}

bool State::updateSpecificLayer(int layer, std::int32_t parentId) {
    // A set-up made during a step (by an action's Update or Exit) ends the level: its nodes belong
    // to the old brain.
    const std::uint32_t setUps = m_setUpChanges;
    bool result = false;
    for (int pass = 0; pass < kMaxPassesPerLevel; ++pass) {
        LevelNodes level;
        if (!findLevel(layer, parentId, level)) {
            break;
        }
        bool hadAny = false;
        m_anyConsumedEvent = false;
        if (stepLevel(level, layer, parentId, true, hadAny)) {
            result = true;
            for (int step = 1; step < kMaxStepsPerPass && m_setUpChanges == setUps &&
                               stepLevel(level, layer, parentId, false, hadAny);
                 ++step) {
            }
        }
        if (m_setUpChanges != setUps) {
            break;
        }
        // Another pass only while the any node lives on queued events: one that fires on a condition
        // that stays true would otherwise repeat for ever while an unrelated event stays queued.
        const LayerState* layerState = GetLayerState(layer);
        if (!hadAny || !m_anyConsumedEvent || layerState == nullptr || layerState->CurrentEvents.empty()) {
            break;
        }
    }
    return result;
}

void State::UpdateLayers(float deltaTime) {
    m_deltaTime = deltaTime;
    // Keeps the brain alive for the frame, should an action set the state up anew.
    const std::shared_ptr<const ai::Brain> brain = _brain;
    if (brain == nullptr) {
        return;
    }
    const std::uint32_t setUps = m_setUpChanges;
    for (int i = static_cast<int>(Layers.size()) - 1; i >= 0; --i) {
        // A set-up made by an action during this frame ends the frame for the old brain.
        LayerState* layerRecords = GetLayerState(i);
        if (m_setUpChanges != setUps || layerRecords == nullptr) {
            break;
        }
        const Layer* brainLayer = brainLayerAt(i);
        if (brainLayer == nullptr) {
            continue;
        }
        LayerState& layerState = *layerRecords;

        // A current node that the brain no longer has (it was edited) restarts the layer.
        if (layerState.CurrentNode != 0 && _brain->GetAction(layerState.CurrentNode) == nullptr) {
            layerState.IsEntry = true;
            layerState.CurrentNode = 0;
        }

        // Hold countdown; a hold ends when it reaches 0.
        layerState.ActionStates.ForEach([deltaTime](std::int32_t /*id*/, NodeState& record) {
            if (record.IsHolding) {
                record.Hold -= deltaTime;
                if (record.Hold < std::numeric_limits<float>::denorm_min()) {
                    record.IsHolding = false;
                }
            }
        });

        EvaluateGlobalSaves(i);
        layerState.BeginUpdate();
        static_cast<void>(updateSpecificLayer(i, 0));
        if (m_setUpChanges != setUps) {
            return; // an action set the state up anew: the layer records belong to the new brain
        }

        // The current node, looked up again only when a level has moved the layer.
        std::int32_t currentId = layerState.CurrentNode;
        const ActionNode* current = _brain->GetAction(currentId);
        const auto currentNode = [&]() {
            if (layerState.CurrentNode != currentId) {
                currentId = layerState.CurrentNode;
                current = _brain->GetAction(currentId);
            }
            return current;
        };

        // Nested levels, from the top-level super action down towards the current node.
        bool nestedMoved = false;
        std::int32_t root = current != nullptr && current->Parent == 0 ? currentId : _brain->GetRootActionId(currentId);
        for (int level = 0; root != 0 && level < kMaxNesting; ++level) {
            const ActionNode* node = root == currentId ? current : _brain->GetAction(root);
            if (node == nullptr || detail::ActionOf(*node) != nullptr) {
                break;
            }
            const bool moved = updateSpecificLayer(i, root);
            if (m_setUpChanges != setUps) {
                return;
            }
            if (moved) {
                nestedMoved = true;
                break;
            }
            root = _brain->GetRootActionIdTill(layerState.CurrentNode, root);
        }
        layerState.EndUpdate();

        if (!nestedMoved) {
            const bool freezes = layerState.HasFreezeValue
                                     ? layerState.IsFreezingAboveLayers
                                     : brainLayer->IsFreezingLayersAbove && currentNode() != nullptr;
            if (freezes) {
                break;
            }
        }
    }
}

} // namespace kestrel::ai
