#pragma once
// Fixtures for the AI run-time tests: a scripted action (one-shot, holding, finishing, failing or
// event-raising, by what it returns), a journalling extension, constant and reference expressions,
// and a small brain builder that wires node triggers by hand.

#include "ai/model/BaseAction.h"
#include "ai/model/BaseExpression.h"
#include "ai/model/BaseExtension.h"
#include "ai/model/Brain.h"
#include "ai/model/ClassDescriptor.h"
#include "ai/runtime/State.h"

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace kestrel::ai::test {

// What the actions and extensions of one brain did, in order ("Enter A", "Update A", "Exit A",
// "Begin X", ...).
using Journal = std::vector<std::string>;

// Returns Result from every update and journals its calls. Success "Done" carries two values,
// failure "Failed" none. With Raise set, every update first queues that event in the state.
class ScriptedAction final : public BaseAction {
public:
    std::string Name;
    AIResult Result;
    Journal* Log = nullptr;
    std::optional<EventDesc> Raise;
    // Written into the record on Enter, so Exit can show which record it was given.
    std::int32_t EnterMark = 0;
    // When not 0, every update fires this node trigger itself (Trigger(layer, id)) before returning.
    std::int32_t FireOnUpdate = 0;
    // When not 0, Exit moves the layer to this node (a Go made while the node is being left).
    std::int32_t GoOnExit = 0;
    // When set, every update sets the state up with this brain (keeping its actor).
    std::shared_ptr<const Brain> SetUpOnUpdate;
    // When not 0, Enter moves the layer on to this node (after writing EnterMark).
    std::int32_t GoOnEnter = 0;
    // When set, Exit sets the state up with this brain (keeping its actor).
    std::shared_ptr<const Brain> SetUpOnExit;
    // When set, Exit first queues that event in the state.
    std::optional<EventDesc> RaiseOnExit;
    // When not 0, every update ends by writing this into its record, after its own trigger and
    // set-up: an action that goes on using its record once it has moved the layer.
    std::int32_t MarkAfterUpdate = 0;
    // When GoOnUpdateNode is not 0, every update moves layer GoOnUpdateLayer to that node.
    int GoOnUpdateLayer = 0;
    std::int32_t GoOnUpdateNode = 0;

    ScriptedAction() : BaseAction(StaticClass()) {}

    static const ClassDescriptor& StaticClass() {
        static constexpr std::array<SuccessParameterAttribute, 2> kDone{{
            {.Name = "First", .Type = ValueType::Float},
            {.Name = "Second", .Type = ValueType::Float},
        }};
        static constexpr ClassDescriptor kClass{.Name = "Scripted",
                                                .Kind = AttachmentKind::Action,
                                                .Create = &CreateAttachment<ScriptedAction>,
                                                .Success = SuccessAttribute{"Done"},
                                                .Failure = FailureAttribute{"Failed"},
                                                .SuccessParameters = kDone};
        return kClass;
    }

    void Enter(State& state, std::int32_t layer, ActionState& values) const override {
        values.Count = EnterMark;
        Note("Enter");
        if (GoOnEnter != 0) {
            state.Go(layer, GoOnEnter);
        }
    }
    void Exit(State& state, std::int32_t layer, ActionState& values) const override {
        Note("Exit");
        if (RaiseOnExit) {
            state.AddEvent(*RaiseOnExit);
        }
        if (GoOnExit != 0) {
            state.Go(layer, GoOnExit);
        }
        if (SetUpOnExit) {
            state.Setup(SetUpOnExit, state.ActorRef());
        }
        if (Log != nullptr && EnterMark != 0) {
            Log->push_back("Exit " + Name + " mark " + std::to_string(values.Count));
        }
    }
    AIResult Update(State& state, std::int32_t layer, ActionState& values) const override {
        Note("Update");
        if (Raise) {
            state.AddEvent(*Raise);
        }
        if (FireOnUpdate != 0) {
            static_cast<void>(state.Trigger(layer, FireOnUpdate));
        }
        if (SetUpOnUpdate) {
            state.Setup(SetUpOnUpdate, state.ActorRef());
        }
        if (GoOnUpdateNode != 0) {
            state.Go(GoOnUpdateLayer, GoOnUpdateNode);
        }
        if (MarkAfterUpdate != 0) {
            values.Count = MarkAfterUpdate;
        }
        return Result;
    }

private:
    void Note(const char* what) const {
        if (Log != nullptr) {
            Log->push_back(std::string(what) + " " + Name);
        }
    }
};

// Counts its updates in its record. With FireOnUpdate set, every update fires that node trigger
// (Trigger(layer, id)) before counting, so it may count into the record of a node just left.
class JournalExtension final : public BaseExtension {
public:
    std::string Name;
    Journal* Log = nullptr;
    std::int32_t FireOnUpdate = 0;

    JournalExtension() : BaseExtension(StaticClass()) {}

    static const ClassDescriptor& StaticClass() {
        static constexpr ClassDescriptor kClass{.Name = "JournalExtension",
                                                .Kind = AttachmentKind::Extension,
                                                .Create = &CreateAttachment<JournalExtension>};
        return kClass;
    }

    void Begin(State& /*state*/, std::int32_t /*layer*/, ExtensionState& values) const override {
        values.Count = 0;
        Log->push_back("Begin " + Name);
    }
    void Update(State& state, std::int32_t layer, ExtensionState& values) const override {
        Log->push_back("Update " + Name);
        if (FireOnUpdate != 0) {
            static_cast<void>(state.Trigger(layer, FireOnUpdate));
        }
        ++values.Count;
    }
    void End(State& /*state*/, std::int32_t /*layer*/, ExtensionState& values) const override {
        Log->push_back("End " + Name + " after " + std::to_string(values.Count));
    }
};

// Returns Result (a constant, or a reference the state resolves once more).
class ConstantExpression final : public BaseExpression {
public:
    Value Result;
    mutable int Evaluations = 0;

    ConstantExpression() : BaseExpression(StaticClass()) {}
    explicit ConstantExpression(Value result) : BaseExpression(StaticClass()), Result(std::move(result)) {}

    static const ClassDescriptor& StaticClass() {
        static constexpr ClassDescriptor kClass{
            .Name = "Constant", .Kind = AttachmentKind::Expression, .Create = &CreateAttachment<ConstantExpression>};
        return kClass;
    }

    Value Evaluate(std::int32_t /*id*/, State& /*state*/) const override {
        ++Evaluations;
        return Result;
    }
    ValueType GetReturnType(const ValueNamer& /*brain*/) const override { return Result.Type; }
};

// A brain under construction with the journal its actions write to.
class TestBrain {
public:
    std::shared_ptr<Brain> Graph = std::make_shared<Brain>();
    Journal Log;

    int AddLayer() { return Graph->AddLayer("Layer"); }

    // A scripted action node named name on layer (inside super action parent when not 0).
    std::int32_t Action(int layer, const std::string& name, AIResult result = {}, std::int32_t parent = 0) {
        auto action = std::make_unique<ScriptedAction>();
        action->Name = name;
        action->Result = std::move(result);
        action->Log = &Log;
        return Graph->AddAction(layer, parent, std::move(action), {});
    }
    std::int32_t Super(int layer, std::int32_t parent = 0) { return Graph->AddSuperAction(layer, parent, {}); }
    ScriptedAction& Script(std::int32_t node) {
        return *const_cast<ScriptedAction*>(dynamic_cast<const ScriptedAction*>(Graph->GetAction(node)->Action()));
    }
    JournalExtension& ExtensionScript(std::int32_t extension) {
        return *const_cast<JournalExtension*>(
            dynamic_cast<const JournalExtension*>(Graph->GetExtension(extension)->Extension()));
    }
    ActionNode& Node(std::int32_t id) { return *Graph->GetAction(id); }
    NodeTrigger& Trigger(std::int32_t id) { return *Graph->GetNodeTrigger(id); }

    // The layer's entry starts at target.
    void Start(int layer, std::int32_t target) { Trigger(Graph->GetLayer(layer)->Entry->Init).Target = target; }
    // A super action's inner entry starts at target.
    void StartInside(std::int32_t super, std::int32_t target) { Trigger(Node(super).Entry->Init).Target = target; }
    // from's success (failure) trigger leads to target; returns the trigger id.
    std::int32_t OnSuccess(std::int32_t from, std::int32_t target) {
        Trigger(Node(from).SuccessTrigger).Target = target;
        return Node(from).SuccessTrigger;
    }
    std::int32_t OnFailure(std::int32_t from, std::int32_t target) {
        Trigger(Node(from).FailureTrigger).Target = target;
        return Node(from).FailureTrigger;
    }
    // A time-out trigger on from after seconds, leading to target.
    std::int32_t OnTimeOut(std::int32_t from, float seconds, std::int32_t target) {
        ActionNode& node = Node(from);
        node.AddTimeOutTrigger(*Graph);
        node.HasLimitedTime = true;
        node.TimeLimit = Value(seconds);
        Trigger(node.TimeOutTrigger).Target = target;
        return node.TimeOutTrigger;
    }
    // An event trigger on from (one parameter variable per payload slot) leading to target.
    std::int32_t OnEvent(std::int32_t from, AIEvent event, std::int32_t target) {
        const std::int32_t id = Graph->AddNodeTrigger("On event", event);
        Trigger(id).Target = target;
        Node(from).AddTrigger(id);
        return id;
    }
    // A custom trigger on from caught by custom trigger customId, leading to target.
    std::int32_t OnCustom(std::int32_t from, std::int32_t customId, std::int32_t target) {
        const std::int32_t id = Graph->AddNodeCustomTrigger("On custom", customId);
        Trigger(id).Target = target;
        Node(from).AddTrigger(id);
        return id;
    }
    // An expression trigger on the triggered node (an action or an any node) firing when condition
    // reads expected, leading to target.
    std::int32_t OnCondition(TriggeredNode& from, Value condition, bool expected, std::int32_t target) {
        const std::int32_t id = Graph->AddNodeExpressionTrigger("On condition", expected);
        Trigger(id).Expression = std::move(condition);
        Trigger(id).Target = target;
        from.AddTrigger(id);
        return id;
    }
    // A journalling extension attached to node.
    std::int32_t Extend(std::int32_t node, const std::string& name) {
        auto extension = std::make_unique<JournalExtension>();
        extension->Name = name;
        extension->Log = &Log;
        const std::int32_t id = Graph->AddExtension(node, std::move(extension));
        Node(node).AddExtension(id);
        return id;
    }
    std::int32_t Expression(int layer, Value result) {
        return Graph->AddExpression(layer, 0, std::make_unique<ConstantExpression>(std::move(result)), {});
    }

    // The journal since the last call, which empties it.
    Journal Take() { return std::exchange(Log, {}); }
};

// An event of type with the given payload in slots 0.., no id or name.
inline EventDesc MakeEvent(AIEvent type, std::vector<Value> payload = {}) {
    EventDesc desc;
    desc.Type = type;
    Value* slots[] = {&desc.Value0, &desc.Value1, &desc.Value2, &desc.Value3};
    for (std::size_t i = 0; i < payload.size() && i < 4; ++i) {
        *slots[i] = payload[i];
    }
    return desc;
}

} // namespace kestrel::ai::test
