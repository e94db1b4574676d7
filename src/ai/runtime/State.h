#pragma once
// State: one character's half of the AI. A Brain is shared read-only by every character that runs
// it; everything this character accumulates while running it lives here — which node each layer is
// in and the records of those nodes, the values it has saved under variable identifiers, its target
// and what it knows about it, its friends and close enemies, its queued events.
//
// Ownership: one State belongs to one AI controller host, which sets it up from its brain and
// updates it once per frame. The state owns its maps, lists and layer records. It keeps the brain
// alive while it runs it (shared, read-only); the actor, the target and other scene objects are
// handles that read as none once destroyed, and the state never destroys them.
//
// Main thread only. Nothing here throws or logs for game situations: missing data reads as the
// documented defaults.
//
// Sections: constants · fields · set-up and accessors · perception and events · values · geometry ·
// layer execution.

#include "ai/model/AIEvent.h"
#include "ai/model/Brain.h"
#include "ai/model/IdArray.h"
#include "ai/model/Layer.h"
#include "ai/model/NodeTrigger.h"
#include "ai/model/Value.h"
#include "ai/model/ValueType.h"
#include "ai/runtime/CompiledExpressions.h"
#include "ai/runtime/EventDesc.h"
#include "ai/runtime/LayerState.h"
#include "ai/runtime/StateHost.h"
#include "ai/runtime/detail/EventPool.h"
#include "ai/runtime/detail/PendingList.h"
#include "ai/world/Actor.h"
#include "ai/world/GeneratedAlert.h"
#include "ai/world/IBaseActor.h"
#include "ai/world/KitRef.h"
#include "ai/world/NavigationPath.h"

#include <array>
#include <cassert>
#include <cstdint>
#include <glm/vec3.hpp>
#include <memory>
#include <span>
#include <unordered_map>
#include <vector>

namespace kestrel::ai {

class ActionNode;
class ExpressionNode;
struct AIResult;

using ValueMap = std::unordered_map<std::int32_t, Value>;
using ArrayMap = std::unordered_map<std::int32_t, ArrayRef>;

class State {
public:
    // --- Constants: the identifiers of the special nodes of a layer or super action.
    static constexpr std::int32_t EntryID = -1;
    static constexpr std::int32_t AnyID = -2;
    static constexpr std::int32_t ExitID = -3;
    static constexpr std::int32_t FailID = -4;

    // Reserved for an editor; nothing in the run time sets or reads it.
    static inline State* EditorEditedState = nullptr;

    // Transitions one pass over a level of a layer may make: a cycle of one-shot actions stops here.
    static constexpr int kMaxStepsPerPass = 100;
    // Passes one level may make in a frame. A new pass starts only while the any node fires by
    // consuming a queued event and events are left, so the queue bounds the passes; this cap is the
    // backstop for events fed into the running layer outside an update.
    static constexpr int kMaxPassesPerLevel = 100;
    // Nesting of expression evaluation: a cycle of expressions referring to each other reads as the
    // default value where it would exceed this depth, instead of overflowing the stack.
    static constexpr int kMaxEvaluationDepth = 64;
    // Levels a trigger chain may climb through exit and fail nodes, and levels of nested super
    // actions walked per frame (a malformed brain with a Parent cycle must not loop).
    static constexpr int kMaxNesting = 64;

    State();
    ~State();
    State(const State&) = delete;
    State& operator=(const State&) = delete;

    // --- Fields (the host overwrites FieldOfView and ViewDistance every frame).
    float FieldOfView = 200.0f;
    float ViewDistance = 40.0f;
    ObjectRef Target;
    KitRef<IBaseActor> TargetActor;
    glm::vec3 TargetPosition{0.0f};
    bool IsTargetVisible = false;
    bool WasTargetLastSeenNearCover = false;
    float TargetVisibleTime = 0.0f;
    float TargetInvisibleTime = 0.0f;
    bool WasInvestigationTriggered = false;
    bool WasSearchTriggered = false;
    bool WasTargetTooClose = false;
    ObjectRef TargetSenderThisFrame;
    ObjectRef TargetSenderLastFrame;
    float TargetSendTimer = 0.0f;
    // Scratch path reused by the movement actions.
    std::unique_ptr<NavigationPath> Path;
    // One entry per brain layer, same index; empty before the first set-up with a brain.
    std::vector<LayerState> Layers;
    // Values this character has saved under variable identifiers.
    ValueMap Values;
    // Reusable scratch arrays by id (GetArray).
    ArrayMap Arrays;
    // Set while a node is being left, so that a Go made during the leaving only records the node.
    bool _isAlreadyMovingToANode = false;
    float _timeAlive = 0.0f;
    // Reserved scratch that nothing reads. Every state refers to one process-wide array: a copy of
    // its own would be a quarter of a state's record for nothing.
    std::span<std::int32_t, 64> _keyTemp{s_keyTemp};
    // Starting true makes the first update with a living character run the resurrection step.
    bool _isDead = true;
    detail::PendingList _deathCheck;
    detail::PendingList _spawnCheck;
    std::vector<ObjectRef> _checkRemove;
    float _deathCheckWait = 0.0f;
    // The friends' AI controller hosts; the first _friendCount are valid.
    std::vector<KitRef<StateHost>> _friends;
    // Close, visible enemies; the first _closeEnemyCount are valid.
    std::vector<KitRef<IBaseActor>> _closeEnemies;
    std::int32_t _friendCount = 0;
    std::int32_t _closeEnemyCount = 0;
    float _closeUpdateDelay = 0.0f;
    float _targetSearchDelay = 0.0f;
    float _visibilityDelay = 0.0f;

    // --- Set-up and accessors.

    // Binds the state to a brain (none stops here) and a character. Layers whose current node still
    // belongs to the same-index layer keep running; the others restart at their entry. When the
    // layer count changes, every current node is escaped through the previous brain first.
    // Without an actor the state still runs: actor readings give their no-actor defaults.
    void Setup(std::shared_ptr<const ai::Brain> value, KitRef<ai::Actor> actor);
    [[nodiscard]] const ai::Brain* Brain() const noexcept { return _brain.get(); }
    [[nodiscard]] ai::Actor* Actor() const noexcept { return _actor.Get(); }
    [[nodiscard]] const KitRef<ai::Actor>& ActorRef() const noexcept { return _actor; }
    [[nodiscard]] const ObjectRef& Animator() const noexcept { return _animator; }
    // The actor's scene object; none without an actor.
    [[nodiscard]] ObjectRef Object() const;
    // The kit queries of the actor's engine (Actor::World); the quiet world without an actor.
    [[nodiscard]] const ai::World& World() const;
    [[nodiscard]] float TimeAlive() const noexcept { return _timeAlive; }
    // Layers[layer].CurrentNode; 0 for a layer index outside the array.
    [[nodiscard]] std::int32_t GetCurrentNode(int layer) const noexcept;
    // Layers[layer], or nullptr for an index outside the array.
    [[nodiscard]] const LayerState* GetLayerState(int layer) const noexcept {
        return const_cast<State*>(this)->GetLayerState(layer);
    }
    [[nodiscard]] LayerState* GetLayerState(int layer) noexcept {
        // Compared in bytes: the element count would take a division on every call (1.5 % of a busy frame).
        const auto bytes = static_cast<std::size_t>(reinterpret_cast<const char*>(std::to_address(Layers.end())) -
                                                    reinterpret_cast<const char*>(Layers.data()));
        // A negative index turns into one far past the end, so one comparison tests both ends.
        const auto index = static_cast<std::size_t>(static_cast<std::uint32_t>(layer));
        return index * sizeof(LayerState) < bytes ? &Layers[index] : nullptr;
    }
    // The frame time of the layer update in progress (the last one outside an update), seconds.
    [[nodiscard]] float DeltaTime() const noexcept { return m_deltaTime; }

    // --- Perception and events (StatePerception.cpp, StateEvents.cpp).

    // One frame of the AI for this character, deltaTime seconds long: death and resurrection, the
    // pending events, friends and close enemies, target visibility and bookkeeping, then the layers.
    void Update(float deltaTime);
    // Delivers an event: the sight pre-filter of deaths, resurrections and spawns, then queued in
    // every layer, then the reactions the brain's settings switch on. isHeard exempts the event
    // from the sight requirement.
    void Feed(const EventDesc& desc, bool isHeard);
    void Feed(AIEvent type, bool isHeard);
    void Feed(AIEvent type, Value value0, bool isHeard);
    void Feed(AIEvent type, Value value0, Value value1, bool isHeard);
    void Feed(AIEvent type, Value value0, Value value1, Value value2, bool isHeard);
    void Feed(AIEvent type, Value value0, Value value1, Value value2, Value value3, bool isHeard);
    // A heard alert: a death alert raises Dead, an enemy's noise HearEnemySound (both heard).
    void Feed(const GeneratedAlert& alert);
    // Sets or, with none, clears the target.
    void SetTarget(const ObjectRef& value);
    // The same, with the position where the target is known to be.
    void SetTargetAt(const ObjectRef& value, glm::vec3 position);
    // The same two for a scene object value, as actions hold them (a value of no object clears).
    void SetTarget(const Value& value) { SetTarget(value.SceneObject()); }
    void SetTargetAt(const Value& value, glm::vec3 position) { SetTargetAt(value.SceneObject(), position); }
    // Moves the last known position of the target.
    void SetTargetPosition(glm::vec3 position);
    // Forgets the target (TargetPosition is kept).
    void UnsetTarget();
    // Re-tests the sight of the target; previousValue is the visibility before the test.
    void UpdateTargetVisibility(bool previousValue);
    // The point height above obj is in sight (always for the own object).
    [[nodiscard]] bool isVisible(const ObjectRef& obj, float height);
    // Reports the target to the friends; true when at least one was informed.
    bool SpreadTargetToFriends();
    // Re-tests the pending deaths, resurrections and spawns.
    void CheckDeathsAndSpawns();
    void updateFriendsAndCloseEnemies();
    // Takes the nearest close enemy as target when the target is not itself close.
    void checkVeryCloseEnemies();
    // The seed of the spread of the perception timers (each state starts from its own).
    void SetRandomSeed(std::uint32_t seed) noexcept { m_random = seed != 0 ? seed : 1u; }

    // --- Values.

    // The value saved under id, or the default value.
    [[nodiscard]] Value GetValue(std::int32_t id) const;
    // What id resolves to for this character: a built-in (id < 0), an expression's result, a saved
    // value, a variable's authored value, else the default value.
    [[nodiscard]] Value Evaluate(std::int32_t id);
    // value itself when it is a constant, else Evaluate(value.ID).
    [[nodiscard]] Value Dereference(const Value& value);
    // What Dereference gives, handed out where it already lies instead of copied: value itself
    // when it is a constant, a saved value, a variable's authored value, the default value; only a
    // built-in or an expression's result is made, in scratch. Expression trees resolve every
    // operand of every node on each evaluation, and a value is a large record. Read the answer
    // before evaluating anything else: a save made meanwhile may overwrite a saved value.
    [[nodiscard]] const Value& Resolve(const Value& value, Value& scratch) {
        return value.IsConstant() ? value : Resolve(value.ID, scratch);
    }
    // The same for identifier id (Evaluate without the copy).
    [[nodiscard]] const Value& Resolve(std::int32_t id, Value& scratch);
    // What an id that is neither a built-in nor an expression resolves to: the saved value, the
    // variable's authored value, else the default value.
    [[nodiscard]] const Value& Stored(std::int32_t id) const;
    // Installs what makes the compiled form of a brain's expressions (nullptr removes it; see
    // CompiledExpressions.h) and answers the one it replaces. A state asks it for its brain's
    // compiled form when it is set up with a new brain.
    static ExpressionCompiler InstallExpressionCompiler(ExpressionCompiler compiler) noexcept {
        const ExpressionCompiler old = s_expressionCompiler;
        s_expressionCompiler = compiler;
        return old;
    }
    // The scratch array kept under id, at least reserved long; a shorter one is replaced by a new
    // array of exactly reserved default values.
    [[nodiscard]] const ArrayRef& GetArray(std::int32_t id, int reserved);
    // Evaluates expression node id and drops the result; nothing when id is no expression node.
    void EvaluateSave(std::int32_t id);
    // EvaluateSave of every id of the brain layer's GlobalSaves, in order. Checked inline: it runs
    // at every node move, and most layers have no global saves.
    void EvaluateGlobalSaves(int layerIndex) {
        if (const Layer* layer = BrainLayerAt(layerIndex); layer != nullptr && !layer->GlobalSaves.IsEmpty()) {
            EvaluateSaves(layer->GlobalSaves);
        }
    }
    // The type each built-in produces; Unknown for a number outside 1..21.
    [[nodiscard]] static ValueType GetBuiltinValueType(BuiltinValue id) noexcept;
    // The built-in's current value for this character; the default value for an unknown number.
    [[nodiscard]] Value GetBuiltin(BuiltinValue id);

    // --- Geometry of authored values (every argument is dereferenced first).
    [[nodiscard]] glm::vec3 GetPosition(const Value& value);
    [[nodiscard]] glm::vec3 GetDirection(const Value& value);
    // A facing direction and whether a facing is wanted (false with the zero vector otherwise).
    bool GetFacing(const Value& value, glm::vec3 forward, glm::vec3& result);
    // v / |v| when |v| exceeds 0.00001, else the zero vector: every normalization of the AI.
    [[nodiscard]] static glm::vec3 Normalize(glm::vec3 v) noexcept;
    // The world direction of a RelativeDirection number for a character facing forward (unit,
    // horizontal) about world up; a number outside 0..7 reads as Forward.
    [[nodiscard]] static glm::vec3 RelativeDirectionOf(std::int32_t direction, glm::vec3 forward) noexcept;

    // --- Random numbers.

    // A uniform number in [a, b], both ends included, from this character's seeded generator (the
    // one its perception timers draw from, seeded by its host from the engine's random numbers).
    float Random(float a, float b) noexcept;

    // --- Layer execution.

    // One frame of every layer, from the highest index down, with the frame time in seconds: the
    // layer step of the per-frame update (which runs perception first).
    void UpdateLayers(float deltaTime);
    // Queues an event in every layer, from the highest index down.
    void AddEvent(const EventDesc& desc);
    // Makes node value the layer's current node, escaping the node that was current.
    void Go(int layer, std::int32_t value);
    // Fires a node trigger (saves, follows exit and fail nodes outward, moves the layer); parent
    // is the super action whose inner graph the trigger belongs to (none at top level).
    bool Trigger(int layer, const ActionNode* parent, const NodeTrigger* trigger);
    // The same with parent = the super action enclosing source (none without source).
    bool Trigger(int layer, const ActionNode* source, std::int32_t id);
    // The same with parent = the super action enclosing the layer's current node.
    bool Trigger(int layer, std::int32_t id);
    bool Trigger(int layer, const NodeTrigger* trigger);
    // Saves an outcome's values into the trigger's parameter variables and fires it from source.
    // Inline for the common outcome: no values, and a trigger that leads straight to a node.
    bool resultTrigger(int layer, const ActionNode* source, std::int32_t id, std::span<const Value> values) {
        const NodeTrigger* trigger = _brain != nullptr ? _brain->GetNodeTrigger(id) : nullptr;
        if (trigger != nullptr && values.empty() && source != nullptr && trigger->Target >= 1) {
            return Fire(layer, nullptr, *trigger);
        }
        return trigger != nullptr && FireOutcome(layer, source, *trigger, values);
    }
    // Fires the first trigger of the list whose condition holds (consuming its event, if any).
    // Checked inline: most nodes have no condition triggers.
    bool evaluateTriggers(int layer, const ActionNode* parent, const IdArray& triggers) {
        return !triggers.IsEmpty() && FireFirstTrigger(layer, parent, triggers);
    }
    // Takes the first matching event out of the layer's current events into desc.
    bool searchForEvent(int layer, EventDesc& desc, AIEvent type, std::int32_t id);
    // Updates one nesting level of a layer (parentId 0: top level) until it settles; true when a
    // transition happened.
    bool updateSpecificLayer(int layer, std::int32_t parentId);
    // One step of the above.
    bool updateSpecificLayer(int layer, std::int32_t parentId, bool updateAny, bool& hadAny);

    // Holds one record slot (detail::IdMap) while an action or extension runs on its record, so
    // the record stays valid and its own whatever the call does to the layer. While any hold is
    // in place, a set-up that replaces the layer array or the brain keeps the old ones alive until
    // the last hold ends.
    class RecordPin {
    public:
        RecordPin(State& state, detail::RecordSlotHeader& slot) noexcept : m_state(state), m_slot(slot) {
            assert(m_slot.Live && "only the record of a live key is pinned");
            ++m_state.m_recordPins;
            ++m_slot.Holds;
        }
        ~RecordPin() {
            assert(m_slot.Holds > 0 && m_state.m_recordPins > 0 && "a pin ends that was never counted");
            --m_slot.Holds;
            if (--m_state.m_recordPins == 0 && m_state.m_hasReplaced) {
                m_state.DropReplaced();
            }
        }
        RecordPin(const RecordPin&) = delete;
        RecordPin& operator=(const RecordPin&) = delete;

    private:
        State& m_state;
        detail::RecordSlotHeader& m_slot;
    };

private:
    // Tells whether a set-up has replaced the brain or the layer array since the guard was made. A
    // frame, a level or a move started before one ends there: its nodes and layer records belong to
    // what was replaced.
    class SetUpGuard {
    public:
        explicit SetUpGuard(const State& state) noexcept : m_state(state), m_setUps(state.m_setUpChanges) {}
        SetUpGuard(const SetUpGuard&) = delete;
        SetUpGuard& operator=(const SetUpGuard&) = delete;
        [[nodiscard]] bool Changed() const noexcept { return m_state.m_setUpChanges != m_setUps; }

    private:
        const State& m_state;
        std::uint32_t m_setUps;
    };

    struct Replaced;

    // A level of a layer: its records and special nodes (Parent is none at top level).
    struct LevelNodes {
        LayerState* Records = nullptr;
        const ActionNode* Parent = nullptr;
        const EntryNode* Entry = nullptr;
        const TriggeredNode* Any = nullptr;
    };
    // A layer's current node as last looked up (Node is none for an id the brain does not have).
    struct CurrentNodeLookup {
        std::int32_t Id = 0;
        const ActionNode* Node = nullptr;
    };
    // How the levels of a layer came out of their frame.
    enum class LevelsOutcome : std::uint8_t { Settled, NestedMoved, EndedBySetUp };

    // --- Layer frame (StateLayers.cpp), in the order UpdateLayers runs them. The steps of a frame,
    // a pass and a step are always inline: split out for reading, they still run as one body, as the
    // benchmark needs (out of line they cost about 15 % more instructions per busy frame).

    // A current node that the brain no longer has (it was edited) restarts the layer.
    [[gnu::always_inline]] inline void RestartIfNodeGone(LayerState& records) const noexcept;
    // The top level, then the nested levels from the top-level super action down towards the
    // current node; current is left as the last lookup of the current node.
    [[gnu::always_inline]] inline LevelsOutcome UpdateLevels(int layer, LayerState& records, const SetUpGuard& setUp,
                                                             CurrentNodeLookup& current);
    // The layer stops the layers below it in the update order (a freeze action's value, else the
    // brain layer's switch while a node is current).
    [[gnu::always_inline]] inline bool FreezesLayersAbove(const Layer& brainLayer, const LayerState& records,
                                                          CurrentNodeLookup& current) const;

    // --- Level passes.

    // updateSpecificLayer(layer, parentId): passes over the level until it settles.
    [[gnu::always_inline]] inline bool SettleLevel(int layer, std::int32_t parentId);
    // Looks the level up; false when the layer, its brain layer or the super action is missing.
    [[gnu::always_inline]] inline bool FindLevel(int layer, std::int32_t parentId, LevelNodes& level);
    // One pass over a level: steps until one makes no transition, the step cap is reached or a
    // set-up ends the level; true when the first step made a transition.
    [[gnu::always_inline]] inline bool RunPass(const LevelNodes& level, int layer, std::int32_t parentId,
                                               const SetUpGuard& setUp, bool& hadAny);
    // Another pass starts only while the any node lives on queued events and some are left.
    [[nodiscard, gnu::always_inline]] inline bool NeedsAnotherPass(int layer, bool hadAny) const noexcept;
    // One step of updateSpecificLayer on a level found by FindLevel.
    bool StepLevel(const LevelNodes& level, int layer, std::int32_t parentId, bool updateAny, bool& hadAny);
    // The any node's triggers (on a pass's first step), else the entry's when the level is
    // being entered, with the entry's Init trigger when none of those fires.
    [[gnu::always_inline]] inline void FireAnyOrEntry(const LevelNodes& level, int layer, std::int32_t parentId,
                                                      bool updateAny, bool& hadAny);
    // The current node's ancestor whose parent is this level (parentId), and its id; none
    // when the current node lies outside the level.
    [[nodiscard, gnu::always_inline]] inline const ActionNode*
    FindNodeOfLevel(const LayerState& records, std::int32_t parentId, std::int32_t& id) const;
    // The slot of the node's record for this frame, its time advanced; a fresh one for a
    // node recorded as current without being entered.
    [[gnu::always_inline]] inline ActionSlot& RecordSlotForFrame(LayerState& records, std::int32_t id) const;
    // After the node's frame: the trigger of its action's outcome.
    [[gnu::always_inline]] inline bool FireOutcomeTrigger(const ActionNode& node, int layer, const AIResult& outcome,
                                                          bool movedByAction, NodeState& record);
    // Then the time-out trigger once the node has been current for its time limit.
    [[gnu::always_inline]] inline bool FireTimeLimit(const ActionNode& node, int layer, const AIResult& outcome,
                                                     const NodeState& record);

    // --- Values and geometry (State.cpp).

    // The expression node of id; none when id names none.
    [[nodiscard]] const ExpressionNode* ExpressionAt(std::int32_t id) const noexcept {
        return id >= 0 && _brain != nullptr ? _brain->GetExpression(id) : nullptr;
    }
    // What a built-in (no node) or the expression node of id resolves to, made in scratch.
    const Value& Made(std::int32_t id, const ExpressionNode* node, Value& scratch);
    // Runs node id's compiled form into result; false when it has none or the run declines.
    bool RunCompiled(std::int32_t id, Value& result);
    // The node of an expression: evaluates it, performing a SaveValue's save (see the definition).
    Value EvaluateExpression(const ExpressionNode& node, std::int32_t id);
    [[nodiscard]] glm::vec3 ActorPosition() const;
    [[nodiscard]] glm::vec3 ActorForward() const;
    [[nodiscard]] glm::vec3 AimTarget();
    // The position of a dereferenced value (GetPosition after its dereference).
    [[nodiscard]] glm::vec3 PositionOf(const Value& v) const;

    // --- Triggers and events (StateLayers.cpp).

    // Trigger(layer, parent, trigger) for a fireable trigger, with the common case inline: a trigger
    // that saves nothing and leads straight to a node moves the layer without the walk through
    // super actions.
    bool Fire(int layer, const ActionNode* parent, const NodeTrigger& trigger) {
        if (trigger.Target >= 1 && trigger.Saves.IsEmpty()) {
            Go(layer, trigger.Target);
            return true;
        }
        return Trigger(layer, parent, &trigger);
    }
    // A trigger of the brain that can fire (present, with a target).
    [[nodiscard]] const NodeTrigger* Fireable(std::int32_t id) const;
    // The super action enclosing node; none at top level or without node.
    [[nodiscard]] const ActionNode* ParentOf(const ActionNode* node) const;
    [[nodiscard]] const Layer* BrainLayerAt(int layer) const noexcept {
        // As in GetLayerState, one comparison tests both ends (this runs at every node move).
        const auto index = static_cast<std::size_t>(static_cast<std::uint32_t>(layer));
        return _brain != nullptr && index < _brain->Layers.size() ? _brain->Layers[index].get() : nullptr;
    }
    bool FireFirstTrigger(int layer, const ActionNode* parent, const IdArray& triggers);
    // The rest of resultTrigger: saves the values, then fires the trigger from source.
    bool FireOutcome(int layer, const ActionNode* source, const NodeTrigger& trigger, std::span<const Value> values);
    void EvaluateSaves(const IdArray& saves);
    void CopyPayload(const NodeTrigger& trigger, const EventDesc& desc);
    // Index of the first event of the layer's current events that searchForEvent would take; -1.
    [[nodiscard]] int FindEvent(int layer, AIEvent type, std::int32_t id) const;
    // Takes event index (found by FindEvent) out of the layer's current events.
    inline void RemoveEvent(int layer, int index);

    // --- Perception (StatePerception.cpp, StateEvents.cpp).

    // The living enemy nearest to the actor among those it sees (the target search).
    void FindTarget();
    // The first four steps of SetTarget and SetTargetAt; answers the visibility to re-test against.
    bool ChangeTarget(const ObjectRef& value);
    void FinishTargetChange(bool previous);
    // Where a scene object is; the origin for none.
    [[nodiscard]] glm::vec3 PositionOfObject(const ObjectRef& object) const;
    // The target is within distance of the actor (strictly closer with strict).
    [[nodiscard]] bool IsTargetWithin(float distance, bool strict) const;
    // The target was last seen near a cover that does not face this character.
    [[nodiscard]] bool WasLastSeenNearCover();
    // The reactions of steps after the queueing of an event.
    void React(const EventDesc& desc);
    void ReactToHit(const EventDesc& desc);
    void ReactToSound(const EventDesc& desc);
    void ReactToFriendTarget(const EventDesc& desc);
    // SelfX when o is the own object, else FriendX or EnemyX by side (nothing for a non-actor).
    void FeedSpecific(const ObjectRef& o, const EventDesc& desc, AIEvent self, AIEvent friendly, AIEvent enemy);
    // The resurrection reset: no target, every layer back at its entry with its current events.
    void ResetForResurrection();
    // Re-tests one pending list; dead is true for the death list.
    void CheckPending(detail::PendingList& pending, bool deaths);
    // Fills m_pendingPass with the entries of pending that this pass tests, in arrival order.
    void CollectPendingPass(const detail::PendingList& pending);

    // --- Set-up (State.cpp).

    // Escapes the layer's current node (EscapeCurrentNode), then resets the layer's record.
    void EscapeForSetup(const ai::Brain& brain, int layer);
    // Calls Escape of the layer's current node, when the brain has it; the record is left as it is.
    void EscapeCurrentNode(const ai::Brain& brain, int layer);
    // Sizes Values for the saves the brain's triggers make.
    void ReserveSavedValues(const ai::Brain& brain);
    // Sizes each layer's record map for the deepest nesting of super actions in its brain layer.
    void ReserveLayerRecords(const ai::Brain& brain);
    // Out of line: the end of a hold would otherwise carry the layers' destructors inline.
    void DropReplaced() noexcept;
    // The lists of what set-ups replaced during a hold, made when first needed; marks them in use.
    Replaced& KeepReplaced();

    std::shared_ptr<const ai::Brain> _brain;
    // The compiled form of _brain's expressions; none without a compiler or without one compiled.
    std::shared_ptr<const CompiledExpressions> m_compiled;
    static inline ExpressionCompiler s_expressionCompiler = nullptr;
    KitRef<ai::Actor> _actor;
    ObjectRef _animator;
    float m_deltaTime = 0.0f;
    int m_evaluationDepth = 0;
    // Counts moves (Go) of layer m_movesLayer, so a step can tell whether an action moved its own layer.
    std::uint32_t m_moves = 0;
    int m_movesLayer = -1;
    // The last trigger evaluateTriggers fired consumed an event (an Event or Custom trigger).
    bool m_firedOnEvent = false;
    // The any node of the level being settled fired by consuming an event in this pass.
    bool m_anyConsumedEvent = false;
    // Stores the queued events the layers share; it must outlive them (see the destructor).
    detail::EventPool m_eventPool;
    // Record pins held (RecordPin), and the layer arrays and brains a set-up replaced while one was
    // held (kept until the last pin ends).
    int m_recordPins = 0;
    bool m_hasReplaced = false;
    // Made by the first such set-up only: a set-up from inside an action is rare, and two lists in
    // every state would weigh more than their one pointer.
    struct Replaced {
        std::vector<std::vector<LayerState>> Layers;
        std::vector<std::shared_ptr<const ai::Brain>> Brains;
    };
    std::unique_ptr<Replaced> m_replaced;
    // Counts set-ups that replaced the brain or the layer array. A frame, a level or a move started
    // before one ends there: its nodes and layer records belong to what was replaced.
    std::uint32_t m_setUpChanges = 0;
    // The layer whose current node Go is leaving (valid while _isAlreadyMovingToANode is set by Go).
    int m_leavingLayer = -1;
    // The spread of the perception timers (a xorshift generator; never 0).
    std::uint32_t m_random = 1;
    // The entries a pass over a pending list tests (those present when it begins), and the
    // registry's characters near this one that choose them; reused.
    std::vector<ObjectRef> m_pendingPass;
    std::vector<const platform::Object*> m_nearObjects;
    std::vector<const detail::PendingList::Entry*> m_nearEntries;

    static inline std::array<std::int32_t, 64> s_keyTemp{};
};

} // namespace kestrel::ai
