#pragma once
// Brain: the authored description of one kind of AI behaviour — reaction settings, an ordered list
// of layers and seven maps from identifier to the graph's items. The graph editor builds it through
// the operations below; at run time one brain is shared read-only by every character that runs it.
//
// Ownership: the brain owns its layers and every item; items refer to each other only by
// identifier, so removing an item sweeps the whole graph for references to it.
//
// Identifiers: one counter (_id) serves all seven maps; each new item takes _id + 1. Identifiers
// are positive, unique across maps, increase in creation order and are never reused. 0 means none.
//
// Map order: the maps enumerate in key order (an IdTable is a std::map with an index by
// identifier). Since identifiers only grow, that is creation order for everything made in this
// process, and a loaded brain enumerates the same way whatever order its keys were stored in. It
// decides which child a removal takes first and the order of stored keys.
//
// Sections: settings · layers · adding items · removing items · lookups · special nodes · queries ·
// maintenance.

#include "ai/model/AIEvent.h"
#include "ai/model/ActionNode.h"
#include "ai/model/BaseAction.h"
#include "ai/model/BaseExpression.h"
#include "ai/model/BaseExtension.h"
#include "ai/model/CommentNode.h"
#include "ai/model/EntryNode.h"
#include "ai/model/ExpressionNode.h"
#include "ai/model/ExtensionNode.h"
#include "ai/model/IdTable.h"
#include "ai/model/Layer.h"
#include "ai/model/NodeTrigger.h"
#include "ai/model/NodeTriggerType.h"
#include "ai/model/Trigger.h"
#include "ai/model/TriggeredNode.h"
#include "ai/model/Value.h"
#include "ai/model/ValueDesc.h"
#include "ai/model/ValueNamer.h"
#include "ai/model/ValueType.h"
#include "ai/model/Variable.h"

#include <cstdint>
#include <glm/vec2.hpp>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace kestrel::ai {

class Brain final : public ValueNamer {
public:
    // Defaults, no layers, empty maps, _id 0.
    Brain() = default;
    Brain(const Brain&) = delete;
    Brain& operator=(const Brain&) = delete;
    Brain(Brain&&) = default;
    Brain& operator=(Brain&&) = default;
    ~Brain() override = default;

    // --- Settings: how the AI state reacts to perception and events (times in s, distances in m).
    bool TriggerInvestigation = true;
    float CoverInvestigationTimer = 8.0F;
    float UncoveredInvestigationTimer = 1.0F;
    float CoverCheckRange = 2.0F;
    bool HandleReceivedHits = true;
    bool SetAttackerAsTarget = true;
    bool SearchIfUnknownEnemies = true;
    bool SetVisibleTargetIfNone = true;
    bool UnsetDeadTargets = true;
    bool SetVeryCloseTargets = true;
    float SetCloseTargetThreshold = 8.0F;
    bool ReactToEnemySounds = true;
    bool HearSoundSetTargetIfCurrentInvisible = true; // stored only
    bool HearSoundSearchIfNoEnemies = true;           // stored only
    bool TriggerTargetTooClose = true;
    float TargetTooCloseThreshold = 4.0F;
    bool ReactToFriendTargets = true;
    bool SetFriendTargetIfNone = true;
    bool SetNewFriendTargetIfOwnInvisible = true;
    bool UpdateFriendTargetIfSameAndVisible = true;
    bool TellFriendsAboutTarget = true;
    float CommunicationDistance = 20.0F;
    float CommunicateDelay = 1.0F;
    bool OnlyVisibleDeath = true;
    bool OnlyVisibleResurrection = true;
    bool OnlyVisibleSpawn = true;
    bool GenerateSpecificDeathEvents = true;
    bool GenerateSpecificResurrectionEvents = true;
    bool GenerateSpecificSpawnEvents = true;
    bool StopOnDeath = true;
    bool ContinueOnResurrection = true;
    bool SearchIfFindDeathWithNoTarget = true;

    // --- The graph. Layers in execution order (an element may be none in loaded data; every
    // reader skips it). The maps are public for the loader; edit through the operations below.
    std::vector<std::unique_ptr<Layer>> Layers;
    IdTable<ActionNode> Actions;
    IdTable<Variable> Variables;
    IdTable<ExpressionNode> Expressions;
    IdTable<ExtensionNode> Extensions;
    IdTable<CommentNode> Comments;
    IdTable<Trigger> Triggers;
    IdTable<NodeTrigger> NodeTriggers;
    // The last identifier issued; stored with the brain.
    std::int32_t _id = 0;

    // --- Layers. An index outside the array never throws: GetLayer gives none, the rest do nothing.

    // Makes a layer (its entry's "Init" trigger takes an identifier) with a de-duplicated name,
    // appends it and returns its index.
    int AddLayer(const std::string& name);
    // Takes the layer's listed actions out of Actions (no cascade, no sweep) and drops the layer.
    void RemoveLayer(int index);
    void MoveLayerUp(int index);
    void MoveLayerDown(int index);
    [[nodiscard]] Layer* GetLayer(int index);
    [[nodiscard]] const Layer* GetLayer(int index) const;

    // --- Adding items. Each returns the new identifier. A layerIndex that names no layer still
    // creates the item but lists it nowhere; parent is the enclosing super action (0: top level).

    // An action node running action, then its outcome triggers aligned with the action's class.
    std::int32_t AddAction(int layerIndex, std::int32_t parent, std::unique_ptr<BaseAction> action,
                           glm::vec2 editorPosition);
    // A super action "Super Action" with inner nodes and the triggers "Done" and "Failure".
    std::int32_t AddSuperAction(int layerIndex, std::int32_t parent, glm::vec2 editorPosition);
    std::int32_t AddExpression(int layerIndex, std::int32_t parent, std::unique_ptr<BaseExpression> expression,
                               glm::vec2 editorPosition);
    std::int32_t AddComment(int layerIndex, std::int32_t parent, glm::vec2 editorPosition);
    // Listed nowhere: the caller attaches it to an action node.
    std::int32_t AddExtension(std::int32_t parent, std::unique_ptr<BaseExtension> extension);
    // Node triggers attached to no node; the caller lists them on a node or stores them in a slot.
    std::int32_t AddNodeTrigger(const std::string& name);
    std::int32_t AddNodeTrigger(const std::string& name, NodeTriggerType type);
    // A Custom node trigger caught by custom trigger id.
    std::int32_t AddNodeCustomTrigger(const std::string& name, std::int32_t id);
    // An Event node trigger with one parameter variable per payload slot (they take their
    // identifiers before the trigger does).
    std::int32_t AddNodeTrigger(const std::string& name, AIEvent eventType);
    // An Expression node trigger that fires when its condition reads value.
    std::int32_t AddNodeExpressionTrigger(const std::string& name, bool value);
    // A variable whose value is all zero but for its type; de-duplicated name unless a Parameter.
    std::int32_t AddVariable(ValueType type, const std::string& name, VariableClass variableClass);
    // A custom trigger without values, with a de-duplicated name.
    std::int32_t AddTrigger(const std::string& name);

    // --- Removing items. An identifier missing from its map is harmless: the sweep still runs.

    // Removes child expressions and child actions (recursively), the action's listed node triggers
    // and extensions, the action itself, every reference to it and its layer listing.
    void RemoveAction(std::int32_t id);
    void RemoveExpression(std::int32_t id);
    void RemoveComment(std::int32_t id);
    void RemoveExtension(std::int32_t id);
    // Also removes its parameter variables.
    void RemoveNodeTrigger(std::int32_t id);
    void RemoveVariable(std::int32_t id);
    // Custom node triggers naming it keep their ID (see IsUsingTrigger).
    void RemoveTrigger(std::int32_t id);

    // --- Lookups: none when the identifier is absent.
    [[nodiscard]] ActionNode* GetAction(std::int32_t id) { return Actions.Get(id); }
    [[nodiscard]] const ActionNode* GetAction(std::int32_t id) const { return Actions.Get(id); }
    [[nodiscard]] Variable* GetVariable(std::int32_t id) { return Variables.Get(id); }
    [[nodiscard]] const Variable* GetVariable(std::int32_t id) const { return Variables.Get(id); }
    [[nodiscard]] ExpressionNode* GetExpression(std::int32_t id) { return Expressions.Get(id); }
    [[nodiscard]] const ExpressionNode* GetExpression(std::int32_t id) const { return Expressions.Get(id); }
    [[nodiscard]] CommentNode* GetComment(std::int32_t id) { return Comments.Get(id); }
    [[nodiscard]] const CommentNode* GetComment(std::int32_t id) const { return Comments.Get(id); }
    [[nodiscard]] ExtensionNode* GetExtension(std::int32_t id) { return Extensions.Get(id); }
    [[nodiscard]] const ExtensionNode* GetExtension(std::int32_t id) const { return Extensions.Get(id); }
    [[nodiscard]] Trigger* GetTrigger(std::int32_t id) { return Triggers.Get(id); }
    [[nodiscard]] const Trigger* GetTrigger(std::int32_t id) const { return Triggers.Get(id); }
    [[nodiscard]] NodeTrigger* GetNodeTrigger(std::int32_t id) { return NodeTriggers.Get(id); }
    [[nodiscard]] const NodeTrigger* GetNodeTrigger(std::int32_t id) const { return NodeTriggers.Get(id); }

    // --- Special nodes: those of action superNode when it is an action, else the layer's
    // (entry, any); exit and fail exist only in super actions.
    [[nodiscard]] EntryNode* GetEntry(Layer& layer, std::int32_t superNode);
    [[nodiscard]] const EntryNode* GetEntry(const Layer& layer, std::int32_t superNode) const;
    [[nodiscard]] TriggeredNode* GetAny(Layer& layer, std::int32_t superNode);
    [[nodiscard]] const TriggeredNode* GetAny(const Layer& layer, std::int32_t superNode) const;
    [[nodiscard]] TriggeredNode* GetExit(std::int32_t superNode);
    [[nodiscard]] const TriggeredNode* GetExit(std::int32_t superNode) const;
    [[nodiscard]] TriggeredNode* GetFail(std::int32_t superNode);
    [[nodiscard]] const TriggeredNode* GetFail(std::int32_t superNode) const;

    // --- Queries.
    [[nodiscard]] bool IsActionPlaced(std::int32_t id) const;
    [[nodiscard]] bool IsExpressionPlaced(std::int32_t id) const;
    // Some action node lists the extension; with checkActionsUsed only placed actions count.
    [[nodiscard]] bool IsExtensionPlaced(std::int32_t id, bool checkActionsUsed) const;
    // Some action node (slots and inner nodes included) or layer entry/any node holds the trigger.
    [[nodiscard]] bool IsNodeTriggerPlaced(std::int32_t id, bool checkActionsUsed) const;
    // Some node's value or variable-reference field, or some Expression trigger's condition, names id.
    [[nodiscard]] bool IsUsingVariable(std::int32_t id) const;
    // Some Custom node trigger is caught by custom trigger id.
    [[nodiscard]] bool IsUsingTrigger(std::int32_t id) const;
    // A built-in's member name (id < 0; an undefined number prints its digits), a variable's name,
    // an expression's text, else "None". A reference cycle among expressions reads "None" where it
    // closes.
    [[nodiscard]] std::string GetText(std::int32_t id) const override;
    // A constant's type, an expression's return type, a variable's type; else Unknown (also where
    // a cycle of expression references closes).
    [[nodiscard]] ValueType GetValueType(const Value& value) const override;
    // Follows Parent links from action id to the top-level action; 0 gives 0. A chain that leaves
    // the actions (or loops) ends with the last id reached.
    [[nodiscard]] std::int32_t GetRootActionId(std::int32_t id) const;
    // The first action on the way up from id (itself included) whose Parent is till; 0 when
    // id == till or the walk never meets till.
    [[nodiscard]] std::int32_t GetRootActionIdTill(std::int32_t id, std::int32_t till) const;
    // The payload slot index of event (name and type); none for any other index.
    [[nodiscard]] static std::optional<ValueDesc> GetInfo(AIEvent event, int index);

    // --- Maintenance.

    // Removes every reference to id from the graph (see the node classes for what each clears).
    void ClearValue(std::int32_t id);
    // Removes unplaced actions, expressions, extensions and node triggers; true when any was.
    bool CollectGarbage();
    // Every layer rebuilds its save lists.
    void RebuildSaveDatabase();
    // Load hooks: before storing nothing happens; after loading every action node's outcome
    // triggers are aligned with its class (this may issue identifiers).
    void OnBeforeSerialize() {}
    void OnAfterDeserialize();

private:
    std::int32_t generateId();
    // Inserts node under a new identifier, lists it on the layer and aligns its outcome triggers.
    std::int32_t PlaceAction(int layerIndex, ActionNode node);
    std::int32_t addNodeTrigger(const std::string& name, NodeTriggerType type, std::int32_t id, bool value,
                                AIEvent eventType);
    [[nodiscard]] bool IsIdInUse(std::int32_t id) const;
    [[nodiscard]] bool IsBeingRemoved(std::int32_t id) const;

    // Actions whose removal is in progress, outermost first: a Parent cycle must not send the
    // cascade round for ever.
    std::vector<std::int32_t> m_removing;
    // Identifiers being named or typed, so a cycle of expression references ends instead of
    // recursing without end (single-threaded, like every use of a brain).
    mutable std::vector<std::int32_t> m_naming;
    mutable std::vector<std::int32_t> m_typing;
};

} // namespace kestrel::ai
