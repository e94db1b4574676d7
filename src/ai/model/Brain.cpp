/*
 * Holds the editing, query and clean-up operations of a brain, whose items live in maps keyed by
 * ids from one shared counter. Adding stores an item under a fresh id; actions, expressions and
 * comments are also listed in a layer, while extensions and node triggers count as placed only
 * once another node lists them. Removing a single item erases it and passes its id to ClearValue,
 * which sweeps references out of the remaining nodes. CollectGarbage uses the placement queries to
 * find unlisted actions, expressions, extensions and node triggers, and removes them by the same
 * route.
 */
#include "ai/model/Brain.h"

#include <algorithm>
#include <array>
#include <fmt/format.h>
#include <string_view>
#include <utility>

namespace kestrel::ai {

namespace {

// BuiltinValue member names by number - 1, spelled as the members are.
constexpr std::array<std::string_view, 21> kBuiltinNames{
    "Self",
    "SelfPosition",
    "AliveTime",
    "ViewDistance",
    "FieldOfView",
    "Target",
    "TargetPosition",
    "AimTarget",
    "IsTargetVisible",
    "HasTarget",
    "HasNoTarget",
    "TargetInvisibleTime",
    "TargetVisibleTime",
    "HealthFraction",
    "IsArmed",
    "EquipppedWeaponType",
    "TotalBulletsLeft",
    "LoadedBulletsLeft",
    "IsAlive",
    "HasMelee",
    "IsInCover",
};

// name, or name (1), name (2), ... : the first candidate no existing item of the kind carries.
template <class NameTaken> std::string UniqueName(const std::string& name, const NameTaken& isTaken) {
    // With "Patrol" and "Patrol (1)" taken, "Patrol" becomes "Patrol (2)". The number is added to
    // the name as given, so asking for a taken "Patrol (1)" yields "Patrol (1) (1)".
    std::string candidate = name;
    for (int counter = 1; isTaken(candidate); ++counter) {
        candidate = fmt::format("{} ({})", name, counter);
    }
    return candidate;
}

// Compares exactly, so names differing only in case count as different.
template <class Map> bool MapHasName(const Map& map, const std::string& name) {
    return std::any_of(map.begin(), map.end(), [&](const auto& entry) { return entry.second.Name == name; });
}

// Marks an identifier as being walked for as long as it lives.
class ScopedVisit {
public:
    ScopedVisit(std::vector<std::int32_t>& path, std::int32_t id) : m_path(path) { m_path.push_back(id); }
    // A copy would pop the path a second time and drop an identifier that is still being walked.
    ScopedVisit(const ScopedVisit&) = delete;
    ScopedVisit& operator=(const ScopedVisit&) = delete;
    // Pops whatever is last, so guards on one path must end in the reverse order of their
    // creation, as nested local scopes do.
    ~ScopedVisit() { m_path.pop_back(); }

    [[nodiscard]] static bool IsVisiting(const std::vector<std::int32_t>& path, std::int32_t id) {
        return std::find(path.begin(), path.end(), id) != path.end();
    }

private:
    // Held by reference, so the path must outlive the guard.
    std::vector<std::int32_t>& m_path;
};

// Calls visit for every layer that is there (loaded data may hold none in the array).
template <class Visit> void ForEachLayer(const std::vector<std::unique_ptr<Layer>>& layers, const Visit& visit) {
    for (const std::unique_ptr<Layer>& layer : layers) {
        if (layer != nullptr) {
            visit(*layer);
        }
    }
}

template <class Predicate>
bool AnyLayer(const std::vector<std::unique_ptr<Layer>>& layers, const Predicate& predicate) {
    return std::any_of(layers.begin(), layers.end(),
                       [&](const std::unique_ptr<Layer>& layer) { return layer != nullptr && predicate(*layer); });
}

// Removes the last entry of list through remove (which is expected to sweep it out of the list);
// takes it out directly should the sweep not reach it, so the caller's loop always ends.
template <class Remove> void RemoveLast(IdArray& list, const Remove& remove) {
    // The list must not be empty. The count is taken before remove runs, because comparing it
    // afterwards is how a sweep that missed the list is noticed: three entries that are still
    // three lead to RemoveAt(2).
    const int count = list.Count();
    remove(list[count - 1]);
    if (list.Count() >= count) {
        list.RemoveAt(count - 1);
    }
}

} // namespace

// ---------------------------------------------------------------------------------------------
// Layers

int Brain::AddLayer(const std::string& name) {
    auto layer = std::make_unique<Layer>(*this);
    layer->Name = UniqueName(name, [this](const std::string& candidate) {
        // The new layer is not in Layers yet, so it cannot clash with itself.
        return AnyLayer(Layers, [&](const Layer& other) { return other.Name == candidate; });
    });
    Layers.push_back(std::move(layer));
    return static_cast<int>(Layers.size()) - 1;
}

void Brain::RemoveLayer(int index) {
    if (index < 0 || index >= static_cast<int>(Layers.size())) {
        return;
    }
    // The actions are erased straight from the map, without the cascade of RemoveAction.
    // Extensions and node triggers that no node lists any more, and expressions that no layer
    // lists, stay in their maps until CollectGarbage takes them.
    if (const Layer* layer = Layers[static_cast<std::size_t>(index)].get()) {
        for (std::int32_t id : layer->Actions) {
            Actions.erase(id);
        }
    }
    Layers.erase(Layers.begin() + index);
}

void Brain::MoveLayerUp(int index) {
    if (index > 0 && index < static_cast<int>(Layers.size())) {
        // Only the owning pointers trade places, so the Layer objects stay where they are and
        // pointers to them remain valid.
        std::swap(Layers[static_cast<std::size_t>(index) - 1], Layers[static_cast<std::size_t>(index)]);
    }
}

void Brain::MoveLayerDown(int index) {
    // The size is converted to int before 1 is subtracted, so an empty list gives -1 and every
    // index fails the test instead of the unsigned size wrapping round.
    if (index >= 0 && index < static_cast<int>(Layers.size()) - 1) {
        std::swap(Layers[static_cast<std::size_t>(index)], Layers[static_cast<std::size_t>(index) + 1]);
    }
}

const Layer* Brain::GetLayer(int index) const {
    if (index < 0 || index >= static_cast<int>(Layers.size())) {
        return nullptr;
    }
    // May be null even for a valid index, since a loaded array can hold empty entries.
    return Layers[static_cast<std::size_t>(index)].get();
}

Layer* Brain::GetLayer(int index) {
    // Reuses the const lookup. Casting const away is well defined because this overload runs on a
    // non-const brain.
    return const_cast<Layer*>(std::as_const(*this).GetLayer(index));
}

// ---------------------------------------------------------------------------------------------
// Adding items

std::int32_t Brain::generateId() {
    // A loaded brain whose counter lags behind its items would otherwise hand out an identifier
    // that is taken; a consistent brain never skips.
    do {
        // With the counter at 5 and ids 6 and 7 taken, the result is 8.
        ++_id;
    } while (IsIdInUse(_id));
    return _id;
}

bool Brain::IsIdInUse(std::int32_t id) const {
    // All seven maps share one id space. ClearValue relies on this: it gets a bare id with no
    // kind, and an id used by two kinds would make it clear references to both.
    return Actions.contains(id) || Variables.contains(id) || Expressions.contains(id) || Extensions.contains(id) ||
           Comments.contains(id) || Triggers.contains(id) || NodeTriggers.contains(id);
}

std::int32_t Brain::PlaceAction(int layerIndex, ActionNode node) {
    const std::int32_t id = generateId();
    // The node must be in the map before the two Manage calls below, which work on the stored node
    // and receive the brain. They add node triggers and variables but never actions, so the
    // reference stays valid.
    ActionNode& added = Actions.emplace(id, std::move(node)).first->second;
    // With a bad layer index the action is still stored and its id returned, but no layer lists
    // it, so CollectGarbage would remove it.
    if (Layer* layer = GetLayer(layerIndex)) {
        layer->AddAction(id);
    }
    added.ManageSuccessTrigger(*this);
    added.ManageFailureTrigger(*this);
    return id;
}

std::int32_t Brain::AddAction(int layerIndex, std::int32_t parent, std::unique_ptr<BaseAction> action,
                              glm::vec2 editorPosition) {
    ActionNode node(std::move(action));
    node.Parent = parent;
    node.EditorPosition = editorPosition;
    return PlaceAction(layerIndex, std::move(node));
}

std::int32_t Brain::AddSuperAction(int layerIndex, std::int32_t parent, glm::vec2 editorPosition) {
    // Constructing the node from the brain instead of from an action is what makes it a super
    // action. Its name is not made unique, so several can share it.
    ActionNode node(*this);
    node.Name = "Super Action";
    node.Parent = parent;
    node.EditorPosition = editorPosition;
    return PlaceAction(layerIndex, std::move(node));
}

std::int32_t Brain::AddExpression(int layerIndex, std::int32_t parent, std::unique_ptr<BaseExpression> expression,
                                  glm::vec2 editorPosition) {
    ExpressionNode node(std::move(expression));
    node.Parent = parent;
    node.EditorPosition = editorPosition;
    const std::int32_t id = generateId();
    Expressions.emplace(id, std::move(node));
    // As with actions, a bad layer index leaves the expression stored but unplaced.
    if (Layer* layer = GetLayer(layerIndex)) {
        layer->AddExpression(id);
    }
    return id;
}

std::int32_t Brain::AddComment(int layerIndex, std::int32_t parent, glm::vec2 editorPosition) {
    CommentNode node;
    node.Parent = parent;
    node.EditorPosition = editorPosition;
    const std::int32_t id = generateId();
    Comments.emplace(id, std::move(node));
    if (Layer* layer = GetLayer(layerIndex)) {
        layer->AddComment(id);
    }
    return id;
}

std::int32_t Brain::AddExtension(std::int32_t parent, std::unique_ptr<BaseExtension> extension) {
    ExtensionNode node(std::move(extension));
    node.Parent = parent;
    const std::int32_t id = generateId();
    // Records only the parent. The id must also go into the action's Extensions list, since
    // IsExtensionPlaced looks there and ignores Parent; until then CollectGarbage treats the
    // extension as garbage.
    Extensions.emplace(id, std::move(node));
    return id;
}

std::int32_t Brain::addNodeTrigger(const std::string& name, NodeTriggerType type, std::int32_t id, bool value,
                                   AIEvent eventType) {
    NodeTrigger trigger;
    trigger.Name = name;
    trigger.Type = type;
    trigger.ID = id;
    trigger.ExpressionValue = value;
    trigger.Event = eventType;
    // An event trigger gets one Parameter variable per slot the event defines, in slot order, and
    // Values keeps their ids. These are created before the trigger takes its own id: with the
    // counter at 10 and two slots, the variables get 11 and 12 and the trigger 13.
    if (type == NodeTriggerType::Event) {
        for (int index = 0; index < kMaxEventSlots; ++index) {
            if (const std::optional<ValueDesc> slot = GetInfo(eventType, index)) {
                trigger.Values.Append(AddVariable(slot->Type, slot->Name, VariableClass::Parameter));
            }
        }
    }
    const std::int32_t triggerId = generateId();
    // The trigger is stored but not attached. Until an action or a layer's Entry or Any node lists
    // the returned id, CollectGarbage sees it as unplaced.
    NodeTriggers.emplace(triggerId, std::move(trigger));
    return triggerId;
}

std::int32_t Brain::AddNodeTrigger(const std::string& name) {
    return addNodeTrigger(name, NodeTriggerType::Basic, 0, false, AIEvent::Trigger);
}

std::int32_t Brain::AddNodeTrigger(const std::string& name, NodeTriggerType type) {
    // Passing Event here creates parameters for the slots of AIEvent::Trigger; the overload taking
    // an AIEvent chooses another event.
    return addNodeTrigger(name, type, 0, false, AIEvent::Trigger);
}

std::int32_t Brain::AddNodeCustomTrigger(const std::string& name, std::int32_t id) {
    return addNodeTrigger(name, NodeTriggerType::Custom, id, false, AIEvent::Trigger);
}

std::int32_t Brain::AddNodeTrigger(const std::string& name, AIEvent eventType) {
    return addNodeTrigger(name, NodeTriggerType::Event, 0, false, eventType);
}

std::int32_t Brain::AddNodeExpressionTrigger(const std::string& name, bool value) {
    return addNodeTrigger(name, NodeTriggerType::Expression, 0, value, AIEvent::Trigger);
}

std::int32_t Brain::AddVariable(ValueType type, const std::string& name, VariableClass variableClass) {
    Variable variable;
    variable.Value.Type = type;
    variable.Class = variableClass;
    variable.Name =
        variableClass == VariableClass::Parameter
            ? name
            : UniqueName(name, [this](const std::string& candidate) { return MapHasName(Variables, candidate); });
    const std::int32_t id = generateId();
    Variables.emplace(id, std::move(variable));
    return id;
}

std::int32_t Brain::AddTrigger(const std::string& name) {
    Trigger trigger;
    trigger.Name = UniqueName(name, [this](const std::string& candidate) { return MapHasName(Triggers, candidate); });
    const std::int32_t id = generateId();
    Triggers.emplace(id, std::move(trigger));
    return id;
}

// ---------------------------------------------------------------------------------------------
// Removing items

bool Brain::IsBeingRemoved(std::int32_t id) const {
    return std::find(m_removing.begin(), m_removing.end(), id) != m_removing.end();
}

void Brain::RemoveAction(std::int32_t id) {
    // Marks this id as in progress for the whole call, including the recursive calls for child
    // actions.
    ScopedVisit removing(m_removing, id);

    // Ids are gathered first because RemoveExpression erases from the map being walked.
    std::vector<std::int32_t> childExpressions;
    for (const auto& [key, node] : Expressions) {
        if (node.Parent == id) {
            childExpressions.push_back(key);
        }
    }
    for (std::int32_t child : childExpressions) {
        RemoveExpression(child);
    }

    // Children are taken one at a time from the start of the map: each removal may take others
    // with it. An action already being removed further out is skipped, so a Parent cycle ends.
    for (;;) {
        // The search starts afresh each round, since the recursive call may have erased any entry
        // near the previous iterator. If 5 and 7 are each other's parent, removing 5 recurses into
        // 7, which finds 5 already in progress and skips it, so both go and the loop ends.
        auto child = std::find_if(Actions.begin(), Actions.end(), [&](const auto& entry) {
            return entry.second.Parent == id && !IsBeingRemoved(entry.first);
        });
        if (child == Actions.end()) {
            break;
        }
        RemoveAction(child->first);
    }

    // Looked up only after the children are gone. Triggers and extensions are removed while the
    // action still exists, because their removal goes through its lists; neither removal erases an
    // action, so the pointer holds.
    if (ActionNode* action = GetAction(id)) {
        while (!action->Triggers.IsEmpty()) {
            RemoveLast(action->Triggers, [this](std::int32_t trigger) { RemoveNodeTrigger(trigger); });
        }
        while (!action->Extensions.IsEmpty()) {
            RemoveLast(action->Extensions, [this](std::int32_t extension) { RemoveExtension(extension); });
        }
        Actions.erase(id);
    }
    // Runs even when the id names no action, so leftover references and layer entries are swept
    // out as well.
    ClearValue(id);
    ForEachLayer(Layers, [id](Layer& layer) { layer.RemoveAction(id); });
}

void Brain::RemoveExpression(std::int32_t id) {
    Expressions.erase(id);
    ClearValue(id);
    ForEachLayer(Layers, [id](Layer& layer) { layer.RemoveExpression(id); });
}

void Brain::RemoveComment(std::int32_t id) {
    Comments.erase(id);
    ClearValue(id);
    ForEachLayer(Layers, [id](Layer& layer) { layer.RemoveComment(id); });
}

void Brain::RemoveExtension(std::int32_t id) {
    Extensions.erase(id);
    ClearValue(id);
}

void Brain::RemoveNodeTrigger(std::int32_t id) {
    if (NodeTrigger* trigger = GetNodeTrigger(id)) {
        // Has to come before the erase, which destroys the node and its list of values.
        trigger->ClearValues(*this);
        NodeTriggers.erase(id);
    }
    ClearValue(id);
}

void Brain::RemoveVariable(std::int32_t id) {
    Variables.erase(id);
    ClearValue(id);
}

void Brain::RemoveTrigger(std::int32_t id) {
    Triggers.erase(id);
    ClearValue(id);
}

// ---------------------------------------------------------------------------------------------
// Special nodes

const EntryNode* Brain::GetEntry(const Layer& layer, std::int32_t superNode) const {
    const ActionNode* action = GetAction(superNode);
    // An id that names no action selects the layer's own entry. For an existing action the result
    // is that action's entry, even if null, with no fallback to the layer.
    return action != nullptr ? action->Entry.get() : layer.Entry.get();
}

EntryNode* Brain::GetEntry(Layer& layer, std::int32_t superNode) {
    return const_cast<EntryNode*>(std::as_const(*this).GetEntry(std::as_const(layer), superNode));
}

const TriggeredNode* Brain::GetAny(const Layer& layer, std::int32_t superNode) const {
    const ActionNode* action = GetAction(superNode);
    // Follows the same rule as GetEntry: the layer's node is used only when the id names no
    // action.
    return action != nullptr ? action->Any.get() : layer.Any.get();
}

TriggeredNode* Brain::GetAny(Layer& layer, std::int32_t superNode) {
    return const_cast<TriggeredNode*>(std::as_const(*this).GetAny(std::as_const(layer), superNode));
}

const TriggeredNode* Brain::GetExit(std::int32_t superNode) const {
    const ActionNode* action = GetAction(superNode);
    // Unlike Entry and Any, this has no layer-level counterpart, so an id that names no action
    // gives null.
    return action != nullptr ? action->Exit.get() : nullptr;
}

TriggeredNode* Brain::GetExit(std::int32_t superNode) {
    return const_cast<TriggeredNode*>(std::as_const(*this).GetExit(superNode));
}

const TriggeredNode* Brain::GetFail(std::int32_t superNode) const {
    const ActionNode* action = GetAction(superNode);
    return action != nullptr ? action->Fail.get() : nullptr;
}

TriggeredNode* Brain::GetFail(std::int32_t superNode) {
    return const_cast<TriggeredNode*>(std::as_const(*this).GetFail(superNode));
}

// ---------------------------------------------------------------------------------------------
// Queries

bool Brain::IsActionPlaced(std::int32_t id) const {
    return AnyLayer(Layers, [id](const Layer& layer) { return layer.ContainsAction(id); });
}

bool Brain::IsExpressionPlaced(std::int32_t id) const {
    return AnyLayer(Layers, [id](const Layer& layer) { return layer.ContainsExpression(id); });
}

bool Brain::IsExtensionPlaced(std::int32_t id, bool checkActionsUsed) const {
    return std::any_of(Actions.begin(), Actions.end(), [&](const auto& entry) {
        // With checkActionsUsed, an extension held only by an action that no layer lists does not
        // count as placed.
        return (!checkActionsUsed || IsActionPlaced(entry.first)) && entry.second.ContainsExtension(id);
    });
}

bool Brain::IsNodeTriggerPlaced(std::int32_t id, bool checkActionsUsed) const {
    const bool onAction = std::any_of(Actions.begin(), Actions.end(), [&](const auto& entry) {
        return (!checkActionsUsed || IsActionPlaced(entry.first)) && entry.second.ContainsTrigger(id);
    });
    // The flag affects only the search through actions; a trigger on a layer's Entry or Any node
    // always counts.
    return onAction || AnyLayer(Layers, [id](const Layer& layer) {
               return (layer.Entry != nullptr && layer.Entry->ContainsTrigger(id)) ||
                      (layer.Any != nullptr && layer.Any->ContainsTrigger(id));
           });
}

bool Brain::IsUsingVariable(std::int32_t id) const {
    const auto nodeUses = [id](const auto& entry) { return entry.second.IsUsingVariable(id); };
    return std::any_of(Actions.begin(), Actions.end(), nodeUses) ||
           std::any_of(Expressions.begin(), Expressions.end(), nodeUses) ||
           std::any_of(Extensions.begin(), Extensions.end(), nodeUses) ||
           std::any_of(NodeTriggers.begin(), NodeTriggers.end(), nodeUses);
}

bool Brain::IsUsingTrigger(std::int32_t id) const {
    return std::any_of(NodeTriggers.begin(), NodeTriggers.end(), [id](const auto& entry) {
        // The type is checked first because only a Custom node trigger keeps a trigger's id in ID.
        return entry.second.Type == NodeTriggerType::Custom && entry.second.ID == id;
    });
}

std::string Brain::GetText(std::int32_t id) const {
    if (id < 0) {
        // Widened before negating, as the lowest 32-bit value has no positive 32-bit counterpart.
        const std::int64_t number = -static_cast<std::int64_t>(id);
        if (number <= static_cast<std::int64_t>(kBuiltinNames.size())) {
            // Built-in values have negative ids counted from -1: -1 gives "Self", -21 gives
            // "IsInCover", and -22 is past the table and gives "22".
            return std::string(kBuiltinNames[static_cast<std::size_t>(number - 1)]);
        }
        return fmt::format("{}", number);
    }
    if (const Variable* variable = GetVariable(id)) {
        return variable->Name;
    }
    if (const ExpressionNode* node = GetExpression(id)) {
        const BaseExpression* expression = node->Expression();
        // An expression's text may ask the brain to name its operands, which leads back here. An
        // id already on the m_naming path would recurse without end, so it falls through to
        // "None".
        if (expression != nullptr && !ScopedVisit::IsVisiting(m_naming, id)) {
            ScopedVisit naming(m_naming, id);
            return expression->GetText(*this);
        }
    }
    return "None";
}

ValueType Brain::GetValueType(const Value& value) const {
    // ID 0 marks a constant, which carries its own type.
    if (value.ID == 0) {
        return value.Type;
    }
    if (const ExpressionNode* node = GetExpression(value.ID)) {
        const BaseExpression* expression = node->Expression();
        // Works like the guard in GetText but with its own path, so naming an expression does not
        // block a type query for the same id.
        if (expression == nullptr || ScopedVisit::IsVisiting(m_typing, value.ID)) {
            return ValueType::Unknown;
        }
        ScopedVisit typing(m_typing, value.ID);
        return expression->GetReturnType(*this);
    }
    if (const Variable* variable = GetVariable(value.ID)) {
        return variable->Value.Type;
    }
    return ValueType::Unknown;
}

std::int32_t Brain::GetRootActionId(std::int32_t id) const {
    // More steps than there are actions can only mean a Parent cycle.
    std::size_t steps = 0;
    // If 9 has parent 7 and 7 has parent 0, the result is 7. An id that names no action comes back
    // unchanged, and a Parent cycle ends at one of its members instead of looping.
    for (const ActionNode* action = GetAction(id); action != nullptr && action->Parent != 0 && steps <= Actions.size();
         action = GetAction(id), ++steps) {
        id = action->Parent;
    }
    return id;
}

std::int32_t Brain::GetRootActionIdTill(std::int32_t id, std::int32_t till) const {
    if (id == till) {
        return 0;
    }
    std::size_t steps = 0;
    for (const ActionNode* action = GetAction(id); action != nullptr && steps <= Actions.size();
         action = GetAction(id), ++steps) {
        // Finds the ancestor, or id itself, that sits directly under till. With 9 inside 7 inside
        // 5, asking for 9 till 5 gives 7. The result is 0 when id equals till or the chain ends
        // without meeting it.
        if (action->Parent == till) {
            return id;
        }
        id = action->Parent;
    }
    return 0;
}

std::optional<ValueDesc> Brain::GetInfo(AIEvent event, int index) {
    const AIEventSlot* slot = GetEventSlot(event, index);
    // An index the event has no slot for gives no value, which lets addNodeTrigger try every index
    // up to kMaxEventSlots and keep the ones that exist.
    if (slot == nullptr) {
        return std::nullopt;
    }
    return ValueDesc{std::string(slot->Name), slot->Type};
}

// ---------------------------------------------------------------------------------------------
// Maintenance

void Brain::ClearValue(std::int32_t id) {
    // Nodes are edited in place and no map gains or loses an entry, so callers may hold pointers
    // to nodes across this call.
    ForEachLayer(Layers, [id](Layer& layer) {
        if (layer.Entry != nullptr) {
            layer.Entry->ClearValue(id);
        }
        if (layer.Any != nullptr) {
            layer.Any->ClearValue(id);
        }
    });
    // The inner nodes of super actions are not visited: readers skip trigger ids that resolve to
    // nothing.
    for (auto& [key, action] : Actions) {
        action.ClearValue(id);
    }
    for (auto& [key, expression] : Expressions) {
        expression.ClearValue(id);
    }
    for (auto& [key, trigger] : NodeTriggers) {
        trigger.ClearValue(id);
    }
    for (auto& [key, extension] : Extensions) {
        extension.ClearValue(id);
    }
}

bool Brain::CollectGarbage() {
    // Each phase gathers first and removes afterwards: removals change the maps.
    const auto gather = [](const auto& map, const auto& isGarbage) {
        std::vector<std::int32_t> ids;
        for (const auto& entry : map) {
            if (isGarbage(entry.first)) {
                ids.push_back(entry.first);
            }
        }
        return ids;
    };
    bool collected = false;
    const auto removeAll = [&](const std::vector<std::int32_t>& ids, const auto& remove) {
        // Set as soon as a phase finds something, and kept by later phases that find nothing.
        collected = collected || !ids.empty();
        for (std::int32_t id : ids) {
            remove(id);
        }
    };
    // Actions go first because removing one also takes its child expressions, extensions and node
    // triggers. Each later gather runs only after the earlier removals, so it sees the reduced
    // maps. An id already removed along with its parent is harmless here, since RemoveAction
    // accepts ids that name no action.
    removeAll(gather(Actions, [this](std::int32_t id) { return !IsActionPlaced(id); }),
              [this](std::int32_t id) { RemoveAction(id); });
    removeAll(gather(Expressions, [this](std::int32_t id) { return !IsExpressionPlaced(id); }),
              [this](std::int32_t id) { RemoveExpression(id); });
    // Passing false is enough, because the unplaced actions have already been removed.
    removeAll(gather(Extensions, [this](std::int32_t id) { return !IsExtensionPlaced(id, false); }),
              [this](std::int32_t id) { RemoveExtension(id); });
    removeAll(gather(NodeTriggers, [this](std::int32_t id) { return !IsNodeTriggerPlaced(id, false); }),
              [this](std::int32_t id) { RemoveNodeTrigger(id); });
    return collected;
}

void Brain::RebuildSaveDatabase() {
    ForEachLayer(Layers, [this](Layer& layer) { layer.RebuildSaveDatabase(*this); });
}

void Brain::OnAfterDeserialize() {
    // Gathered first: aligning a node adds node triggers and variables (never actions), but the
    // walk should not depend on that.
    std::vector<std::int32_t> ids;
    ids.reserve(Actions.size());
    for (const auto& entry : Actions) {
        ids.push_back(entry.first);
    }
    for (std::int32_t id : ids) {
        // Looked up again by id, so an entry that has gone since the gathering is skipped.
        if (ActionNode* action = GetAction(id)) {
            action->ManageSuccessTrigger(*this);
            action->ManageFailureTrigger(*this);
        }
    }
}

} // namespace kestrel::ai
