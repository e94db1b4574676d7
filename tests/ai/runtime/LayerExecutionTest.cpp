// Layer execution: entering, chaining, holding, finishing, time limits, events, custom triggers,
// payloads, exits through super actions, the any node's passes and freezing.

#include "ai/runtime/RuntimeFixtures.h"
#include "ai/runtime/State.h"
#include "support/CaseNames.h"
#include "support/ai/TestActor.h"

#include <algorithm>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace kestrel::ai::test {
namespace {

using kestrel::testing::PrintTo;
using ::testing::ElementsAre;
using testing::TestActor;

// Matches whole entries only, so "Update A" does not count "Update AB", and an entry that never
// occurs gives 0.
long Count(const Journal& journal, const std::string& entry) {
    return std::count(journal.begin(), journal.end(), entry);
}

// The indices of the frames whose journal holds entry.
std::vector<int> FramesWith(const std::vector<Journal>& frames, const std::string& entry) {
    // Indices count from 0, and a frame appears once however often the entry occurs in it, so the
    // expected lists tell in which frames an action ran, not how many times.
    std::vector<int> found;
    for (std::size_t i = 0; i < frames.size(); ++i) {
        if (Count(frames[i], entry) > 0) {
            found.push_back(static_cast<int>(i));
        }
    }
    return found;
}

// Each test builds layers, nodes and triggers on brain, calls Begin, then runs frames and compares
// the journal. The journal is the record of what the scripted actions and extensions did, in
// order, which makes it the main evidence besides the state's own fields.
class LayerExecutionTest : public ::testing::Test {
protected:
    // Sets the state up on the brain built so far.
    void Begin() { state.Setup(brain.Graph, actor.Ref()); }
    // A quarter of a second is exact in binary, so limits such as 0.5 s or 1 s are reached after
    // exactly two or four frames, with no rounding drift.
    void Frame(float deltaTime = 0.25f) { state.UpdateLayers(deltaTime); }
    // The journal of every frame in turn, one entry per frame.
    std::vector<Journal> Frames(int count, float deltaTime = 0.25f) {
        std::vector<Journal> frames;
        for (int i = 0; i < count; ++i) {
            Frame(deltaTime);
            // Taking the journal after every frame empties it, so each element holds the entries
            // of its own frame alone.
            frames.push_back(brain.Take());
        }
        return frames;
    }
    // Two one-shot actions on layer whose success triggers lead to each other; returns the first.
    std::int32_t OneShotCycle(int layer, const std::string& first, const std::string& second) {
        // Both nodes have to exist before the triggers can name each other's ids, hence the two
        // actions first and the links after. Nothing in the cycle ever comes to rest: only a limit
        // on steps can end a frame that runs it.
        const std::int32_t a = brain.Action(layer, first, AIResult::Success());
        const std::int32_t b = brain.Action(layer, second, AIResult::Success());
        brain.OnSuccess(a, b);
        brain.OnSuccess(b, a);
        return a;
    }

    // Members are destroyed in reverse order, so the state goes first, while the brain and the
    // actor it was set up on still exist.
    TestBrain brain;
    TestActor actor;
    State state;
};

// The entering frame does both steps, and later frames only update; the second journal would show
// another "Enter A" if the layer went through its entry again.
TEST_F(LayerExecutionTest, EntryEntersAndUpdatesItsFirstNodeInTheSameFrame) {
    brain.AddLayer();
    const std::int32_t a = brain.Action(0, "A");
    brain.Start(0, a);
    Begin();
    ASSERT_TRUE(state.Layers[0].IsEntry);
    Frame();
    EXPECT_THAT(brain.Take(), ElementsAre("Enter A", "Update A"));
    EXPECT_EQ(state.GetCurrentNode(0), a);
    EXPECT_FALSE(state.Layers[0].IsEntry);
    Frame();
    EXPECT_THAT(brain.Take(), ElementsAre("Update A"));
}

// A and B succeed in their first update and each leads on, so three nodes are entered in a single
// frame. C has no trigger that leads anywhere, which is where the chain comes to rest.
TEST_F(LayerExecutionTest, OneShotChainCompletesWithinOneFrame) {
    brain.AddLayer();
    const std::int32_t a = brain.Action(0, "A", AIResult::Success());
    const std::int32_t b = brain.Action(0, "B", AIResult::Success());
    const std::int32_t c = brain.Action(0, "C");
    brain.Start(0, a);
    brain.OnSuccess(a, b);
    brain.OnSuccess(b, c);
    Begin();
    Frame();
    EXPECT_THAT(brain.Take(),
                ElementsAre("Enter A", "Update A", "Exit A", "Enter B", "Update B", "Exit B", "Enter C", "Update C"));
    EXPECT_EQ(state.GetCurrentNode(0), c);
    // Only the current node keeps a record.
    EXPECT_THAT(state.Layers[0].ActiveActions, ElementsAre(c));
}

// A leads to B and B back to A, so without a cap the first frame would never return. The two
// counts are added because the updates are shared between both nodes.
TEST_F(LayerExecutionTest, CycleOfOneShotActionsStopsAfterOneHundredStepsPerFrame) {
    brain.AddLayer();
    brain.Start(0, OneShotCycle(0, "A", "B"));
    Begin();
    Frame();
    const Journal frame = brain.Take();
    EXPECT_EQ(Count(frame, "Update A") + Count(frame, "Update B"), State::kMaxStepsPerPass);
    // The next frame goes on from where the last one stopped.
    Frame();
    // The first frame's journal was already taken, so this count covers the second frame alone and
    // shows that the step budget starts afresh.
    const Journal next = brain.Take();
    EXPECT_EQ(Count(next, "Update A") + Count(next, "Update B"), State::kMaxStepsPerPass);
}

// The action fires a trigger from inside its own update, so by the time its result comes back the
// layer is already at B. Storing that result for A would leave A in ActiveActions next to B.
TEST_F(LayerExecutionTest, ActionThatMovesTheLayerItselfLeavesNoRecordBehind) {
    brain.AddLayer();
    const std::int32_t a = brain.Action(0, "A", AIResult(AIResultType::Triggered));
    const std::int32_t b = brain.Action(0, "B");
    brain.Start(0, a);
    // A's result is Triggered, not Failure, so its outcome does not fire this failure trigger; the
    // script does, by the id that OnFailure returns.
    brain.Script(a).FireOnUpdate = brain.OnFailure(a, b);
    Begin();
    Frame();
    EXPECT_THAT(brain.Take(), ElementsAre("Enter A", "Update A", "Exit A", "Enter B", "Update B"));
    EXPECT_THAT(state.Layers[0].ActiveActions, ElementsAre(b));
}

// Two moves overlap here. A's success starts the move to B, and leaving A makes the script ask for
// C before B has been entered. The inner move wins, and the outer one must not enter B afterwards
// or enter C a second time.
TEST_F(LayerExecutionTest, MoveMadeWhileANodeIsLeftOnlyRecordsItsNode) {
    brain.AddLayer();
    const std::int32_t a = brain.Action(0, "A", AIResult::Success());
    const std::int32_t b = brain.Action(0, "B");
    const std::int32_t c = brain.Action(0, "C");
    brain.Start(0, a);
    brain.OnSuccess(a, b);
    brain.Script(a).GoOnExit = c;
    Begin();
    Frame();
    // The layer ends at C, which is entered once; B is never entered.
    EXPECT_THAT(brain.Take(), ElementsAre("Enter A", "Update A", "Exit A", "Enter C", "Update C"));
    EXPECT_EQ(state.GetCurrentNode(0), c);
}

// An outcome can carry a constant or a reference to a variable. Here the second value refers to
// Source, which holds 8, and the trigger's parameter ends up as the constant 8, not as a reference
// that would follow later changes to Source.
TEST_F(LayerExecutionTest, OutcomeValuesAreDereferencedIntoTheTriggerParameters) {
    brain.AddLayer();
    const std::int32_t source = brain.Graph->AddVariable(ValueType::Float, "Source", VariableClass::Listed);
    brain.Graph->GetVariable(source)->Value.SetFloat(8.0f);
    const std::int32_t a =
        brain.Action(0, "A", AIResult::Success({Value(1.0f), Value::Variable(ValueType::Float, source)}));
    const std::int32_t b = brain.Action(0, "B");
    brain.Start(0, a);
    const std::int32_t done = brain.OnSuccess(a, b);
    Begin();
    Frame();
    // The success trigger has one parameter for each value of A's outcome, in the same order: 1
    // first, then the value read from Source.
    const IdArray& parameters = brain.Trigger(done).Values;
    ASSERT_EQ(parameters.Count(), 2);
    EXPECT_EQ(state.GetValue(parameters[0]).Float(), 1.0f);
    EXPECT_EQ(state.GetValue(parameters[1]).Float(), 8.0f);
    EXPECT_TRUE(state.GetValue(parameters[1]).IsConstant());
}

TEST_F(LayerExecutionTest, HoldSkipsTheActionButNotItsExtensions) {
    brain.AddLayer();
    // The script returns the same result at each update, so a hold that has run out is started
    // again: update in frame 0, 0.25 s left in frame 1, update and a new hold in frame 2, skipped
    // again in frame 3.
    const std::int32_t a = brain.Action(0, "A", AIResult::Hold(0.5f));
    brain.Extend(a, "X");
    brain.Start(0, a);
    Begin();
    const std::vector<Journal> frames = Frames(4);
    EXPECT_THAT(frames[0], ElementsAre("Enter A", "Begin X", "Update A", "Update X"));
    // 0.5 s counted down by 0.25 s frames: released before the update of the third frame.
    EXPECT_THAT(frames[1], ElementsAre("Update X"));
    EXPECT_THAT(frames[2], ElementsAre("Update A", "Update X"));
    EXPECT_THAT(frames[3], ElementsAre("Update X"));
}

// One outcome of an action that has nowhere to go, with the frames in which the action is expected
// to run.
struct HoldingSuccessCase {
    // GoogleTest accepts only letters, digits and underscores in the name of a parameterised test,
    // and names must be unique within the suite.
    const char* Name;
    AIResult Result;
    // Frames (of five) in which the action is updated.
    std::vector<int> UpdatedFrames;
};

// The parameter comes in through WithParamInterface because LayerExecutionTest is already a
// ::testing::Test; deriving from TestWithParam as well would bring in a second Test base.
class HoldingSuccessTest : public LayerExecutionTest, public ::testing::WithParamInterface<HoldingSuccessCase> {};

TEST_P(HoldingSuccessTest, SuccessThatDoesNotMoveHoldsOnlyWithCanHold) {
    brain.AddLayer();
    // The node has a success trigger that leads nowhere.
    const std::int32_t a = brain.Action(0, "A", GetParam().Result);
    brain.Start(0, a);
    Begin();
    EXPECT_EQ(FramesWith(Frames(5), "Update A"), GetParam().UpdatedFrames);
    EXPECT_EQ(state.GetCurrentNode(0), a);
}

// At 0.25 s a frame, a hold of 1 s set in frame 0 covers frames 1 to 3 and ends in time for frame
// 4, giving 0 and 4. A hold of zero, or a success that carries no hold, leaves the action running
// in all five frames.
INSTANTIATE_TEST_SUITE_P(
    Cases, HoldingSuccessTest,
    ::testing::Values(HoldingSuccessCase{"HoldsForOneSecond", AIResult(AIResultType::Success, 1.0f), {0, 4}},
                      HoldingSuccessCase{
                          "HoldOfZeroEndsNextFrame", AIResult(AIResultType::Success, 0.0f), {0, 1, 2, 3, 4}},
                      HoldingSuccessCase{"WithoutCanHold", AIResult::Success(), {0, 1, 2, 3, 4}}),
    ::testing::PrintToStringParamName());

// One result returned by an action that also moves a layer during the same update, either its own
// layer or the one below.
struct MoveDuringUpdateCase {
    const char* Name;
    AIResult Result;
    // The action moves its own layer (into a node it encloses, which keeps its record) instead of
    // the layer below.
    bool MovesOwnLayer;
    // Frames (of five, 0.25 s each) in which the action is updated.
    std::vector<int> UpdatedFrames;
};

class MoveDuringUpdateTest : public LayerExecutionTest, public ::testing::WithParamInterface<MoveDuringUpdateCase> {};

// Moving another layer leaves the action's node current, so its outcome still holds or finishes
// it; only a move of its own layer has decided what comes next and keeps the outcome off the record.
TEST_P(MoveDuringUpdateTest, OnlyAMoveOfItsOwnLayerKeepsTheOutcomeOffTheRecord) {
    brain.AddLayer();
    brain.AddLayer();
    const std::int32_t below = brain.Action(0, "Below");
    const std::int32_t a = brain.Action(1, "A", GetParam().Result);
    // The last argument makes A the parent of Inside. With Inside current, A still encloses it and
    // goes on being updated, so its update frames can be counted in both variants.
    const std::int32_t inside = brain.Action(1, "Inside", AIResult(), a);
    // Only layer 1 gets a start node. Layer 0 stays at node 0 until the script moves it, which is
    // how the last check tells whether it was moved.
    brain.Start(1, a);
    ScriptedAction& script = brain.Script(a);
    script.GoOnUpdateLayer = GetParam().MovesOwnLayer ? 1 : 0;
    script.GoOnUpdateNode = GetParam().MovesOwnLayer ? inside : below;
    Begin();
    EXPECT_EQ(FramesWith(Frames(5), "Update A"), GetParam().UpdatedFrames);
    EXPECT_EQ(state.GetCurrentNode(1), GetParam().MovesOwnLayer ? inside : a);
    EXPECT_EQ(state.GetCurrentNode(0), GetParam().MovesOwnLayer ? 0 : below);
}

// When the other layer is moved, the outcome counts: Hold(0.5) gives frames 0, 2 and 4, Finish
// gives frame 0 alone, and a success holding for 1 s gives 0 and 4. When the action moves its own
// layer, none of these is recorded, so all three results give an update in every frame.
INSTANTIATE_TEST_SUITE_P(
    Cases, MoveDuringUpdateTest,
    ::testing::Values(
        MoveDuringUpdateCase{"HoldMovingAnotherLayer", AIResult::Hold(0.5f), false, {0, 2, 4}},
        MoveDuringUpdateCase{"FinishMovingAnotherLayer", AIResult::Finish(), false, {0}},
        MoveDuringUpdateCase{"CanHoldSuccessMovingAnotherLayer", AIResult(AIResultType::Success, 1.0f), false, {0, 4}},
        MoveDuringUpdateCase{"HoldMovingItsOwnLayer", AIResult::Hold(0.5f), true, {0, 1, 2, 3, 4}},
        MoveDuringUpdateCase{"FinishMovingItsOwnLayer", AIResult::Finish(), true, {0, 1, 2, 3, 4}},
        MoveDuringUpdateCase{
            "CanHoldSuccessMovingItsOwnLayer", AIResult(AIResultType::Success, 1.0f), true, {0, 1, 2, 3, 4}}),
    ::testing::PrintToStringParamName());

// Runs the top level of layer 0 from its own update, then holds for 0.5 s.
class RunsLayerZeroThenHolds final : public BaseAction {
public:
    // Borrowed, not owned. It must be set before the first update, which writes through it without
    // a check.
    Journal* Log = nullptr;

    RunsLayerZeroThenHolds() : BaseAction(StaticClass()) {}

    static const ClassDescriptor& StaticClass() {
        // A static local lives until the program ends, so the reference handed to BaseAction's
        // constructor and to other callers stays valid.
        static constexpr ClassDescriptor kClass{.Name = "RunsLayerZeroThenHolds",
                                                .Kind = AttachmentKind::Action,
                                                .Create = &CreateAttachment<RunsLayerZeroThenHolds>};
        return kClass;
    }

    AIResult Update(State& state, std::int32_t /*layer*/, ActionState& /*values*/) const override {
        Log->push_back("Update A");
        // The result is dropped on purpose: it concerns layer 0, while this action's own answer is
        // the hold returned below, whatever happened there.
        static_cast<void>(state.updateSpecificLayer(0, 0));
        return AIResult::Hold(0.5f);
    }
};

// An action on layer 1 runs a level of layer 0 from its update, and that level moves many times.
// Those moves belong to layer 0, so the hold must still be recorded for the action on layer 1.
TEST_F(LayerExecutionTest, MovesOfALevelOfAnotherLayerRunByAnActionAreNotItsOwn) {
    brain.AddLayer();
    brain.AddLayer();
    // Every run of layer 0's level moves it.
    brain.Start(0, OneShotCycle(0, "B", "C"));
    auto action = std::make_unique<RunsLayerZeroThenHolds>();
    // The log has to be set before the action is moved into the graph, since the local pointer is
    // empty afterwards. Sharing the brain's log lets Frames and FramesWith see this action as they
    // see the scripted ones.
    action->Log = &brain.Log;
    brain.Start(1, brain.Graph->AddAction(1, 0, std::move(action), {}));
    Begin();
    // Hold(0.5) at 0.25 s a frame gives every second frame. Were layer 0's moves taken for the
    // action's own, the hold would be lost and the list would be 0 to 4.
    EXPECT_EQ(FramesWith(Frames(5), "Update A"), (std::vector<int>{0, 2, 4}));
}

// With frames of 0.5 s, A's duration is 0.5, 1, 1.5 and 2 s after frames 0 to 3, so the limit of 2
// s is met in frame 3 although A was updated only once.
TEST_F(LayerExecutionTest, FinishedActionIsNotUpdatedAgainAndItsTimeLimitStillRuns) {
    brain.AddLayer();
    const std::int32_t a = brain.Action(0, "A", AIResult::Finish());
    const std::int32_t b = brain.Action(0, "B");
    brain.Extend(a, "X");
    brain.Start(0, a);
    brain.OnTimeOut(a, 2.0f, b);
    Begin();
    const std::vector<Journal> frames = Frames(4, 0.5f);
    EXPECT_THAT(frames[0], ElementsAre("Enter A", "Begin X", "Update A", "Update X"));
    // Unlike a hold, a finish silences the extension too: neither A nor X writes anything while
    // the time limit runs.
    EXPECT_TRUE(frames[1].empty());
    EXPECT_TRUE(frames[2].empty());
    // Duration reaches 2 s in the fourth frame (the entering frame counts).
    EXPECT_THAT(frames[3], ElementsAre("Exit A", "End X after 1", "Enter B", "Update B"));
    EXPECT_EQ(state.GetCurrentNode(0), b);
}

// A finished action stays current as long as its success leads nowhere. The success is not used up
// by the first attempt, so a link added later still takes effect.
TEST_F(LayerExecutionTest, FinishedActionMovesOnAsSoonAsItsSuccessTriggerLeadsSomewhere) {
    brain.AddLayer();
    const std::int32_t a = brain.Action(0, "A", AIResult::Finish());
    const std::int32_t b = brain.Action(0, "B");
    brain.Start(0, a);
    Begin();
    Frame();
    Frame();
    EXPECT_EQ(state.GetCurrentNode(0), a);
    // The graph is changed after Begin, and the running state picks the new link up at its next
    // frame without another Setup.
    brain.OnSuccess(a, b);
    Frame();
    EXPECT_EQ(state.GetCurrentNode(0), b);
}

// A firing takes one event out of the queue, and the node moved to may use the next one in the
// same frame. Whatever no trigger took is gone when the frame ends.
TEST_F(LayerExecutionTest, EachFiringConsumesOneEventAndLeftoversAreDropped) {
    brain.AddLayer();
    const std::int32_t a = brain.Action(0, "A");
    const std::int32_t b = brain.Action(0, "B");
    const std::int32_t c = brain.Action(0, "C");
    brain.OnEvent(a, AIEvent::TargetVisible, b);
    brain.Start(0, a);
    Begin();
    // This frame gets A entered before any event is queued, so the events below meet a layer that
    // is past its entry.
    Frame();

    // One event: A moves to B, and B (which has no event trigger) leaves the rest.
    state.AddEvent(MakeEvent(AIEvent::TargetVisible));
    state.AddEvent(MakeEvent(AIEvent::TargetVisible));
    state.AddEvent(MakeEvent(AIEvent::NoTarget));
    Frame();
    EXPECT_EQ(state.GetCurrentNode(0), b);
    EXPECT_TRUE(state.Layers[0].CurrentEvents.empty());

    // With a trigger on B as well, two queued events carry the layer through both in one frame.
    brain.OnEvent(b, AIEvent::TargetVisible, c);
    // Writing the field puts the layer back at A without running any exit or enter, so the second
    // half starts from the same node as the first.
    state.Layers[0].CurrentNode = a;
    state.AddEvent(MakeEvent(AIEvent::TargetVisible));
    state.AddEvent(MakeEvent(AIEvent::TargetVisible));
    Frame();
    EXPECT_EQ(state.GetCurrentNode(0), c);
}

// Layers are updated from the highest index down. An event raised while layer 1 runs finds layer 0
// still to come in that frame, whereas layer 1 has already begun its own update and keeps the
// event for its next one.
TEST_F(LayerExecutionTest, EventRaisedDuringAnUpdateReachesLowerLayersAtOnceAndItsOwnLayerNextFrame) {
    brain.AddLayer();
    brain.AddLayer();
    const std::int32_t low = brain.Action(0, "Low");
    const std::int32_t lowNext = brain.Action(0, "LowNext");
    brain.OnEvent(low, AIEvent::NoTarget, lowNext);
    brain.Start(0, low);
    const std::int32_t high = brain.Action(1, "High");
    const std::int32_t highNext = brain.Action(1, "HighNext");
    brain.OnEvent(high, AIEvent::NoTarget, highNext);
    brain.Start(1, high);
    brain.Script(high).Raise = MakeEvent(AIEvent::NoTarget);
    Begin();

    Frame();
    EXPECT_EQ(state.GetCurrentNode(0), lowNext);
    EXPECT_EQ(state.GetCurrentNode(1), high);
    // Exactly one event waits in the upper layer; it carries High to HighNext in the second frame.
    ASSERT_EQ(state.Layers[1].CurrentEvents.size(), 1u);
    Frame();
    EXPECT_EQ(state.GetCurrentNode(1), highNext);
}

// The id decides when the event has one, and the name is looked at only when the id is 0.
TEST_F(LayerExecutionTest, CustomTriggerMatchesByIdOrByNameWhenTheEventHasNoId) {
    brain.AddLayer();
    const std::int32_t alarm = brain.Graph->AddTrigger("Alarm");
    const std::int32_t other = brain.Graph->AddTrigger("Other");
    const std::int32_t a = brain.Action(0, "A");
    const std::int32_t b = brain.Action(0, "B");
    brain.OnCustom(a, alarm, b);
    brain.Start(0, a);
    Begin();
    Frame();

    struct Case {
        std::int32_t Id;
        const char* Name;
        bool Matches;
    };
    // The third case is the telling one: its name is right but its id belongs to Other, so it must
    // not match. The last has neither id nor name and matches nothing.
    const Case cases[] = {
        {alarm, nullptr, true}, {0, "Alarm", true}, {other, "Alarm", false}, {0, "Other", false}, {0, nullptr, false}};
    for (const Case& c : cases) {
        // A case that matched leaves the layer at B, so each round has to put it back at A for its
        // result to be independent of the one before.
        state.Layers[0].CurrentNode = a;
        EventDesc event = MakeEvent(AIEvent::Trigger);
        event.ID = c.Id;
        if (c.Name != nullptr) {
            event.Name = std::make_shared<const std::string>(c.Name);
        }
        state.AddEvent(event);
        Frame();
        EXPECT_EQ(state.GetCurrentNode(0) == b, c.Matches) << "id " << c.Id << " name " << (c.Name ? c.Name : "-");
    }
}

// Event payloads are treated differently from outcome values: a reference in the payload reaches
// the parameter as a reference, with its id intact, instead of being replaced by the variable's
// value.
TEST_F(LayerExecutionTest, PayloadIsCopiedUnchangedIntoAtMostFourParameters) {
    brain.AddLayer();
    const std::int32_t a = brain.Action(0, "A");
    const std::int32_t b = brain.Action(0, "B");
    const std::int32_t onHit = brain.OnEvent(a, AIEvent::GetHit, b);
    brain.Start(0, a);
    Begin();
    Frame();

    // The test creates no variable in the graph, so nothing gives this reference a value to read;
    // the check compares its id alone.
    const Value reference = Value::Variable(ValueType::Float, 4242);
    const EventDesc hit = MakeEvent(AIEvent::GetHit, {reference, Value(2.0f), Value(3.0f), Value(4.0f)});
    // Three parameters (the event's slots): slots 0 to 2, the reference left a reference.
    const IdArray three = brain.Trigger(onHit).Values;
    ASSERT_EQ(three.Count(), 3);
    state.AddEvent(hit);
    Frame();
    EXPECT_EQ(state.GetValue(three[0]).ID, 4242);
    EXPECT_EQ(state.GetValue(three[1]).Float(), 2.0f);
    EXPECT_EQ(state.GetValue(three[2]).Float(), 3.0f);

    // Five parameters: the first four get slots 0 to 3, the fifth is never written.
    state.Values.clear();
    NodeTrigger& trigger = brain.Trigger(onHit);
    // The trigger already has three parameters, so this one takes index 3 and receives the
    // payload's last value, 4. The next has index 4, for which there is no payload slot.
    trigger.AddValue(*brain.Graph, "Fourth", ValueType::Float);
    const std::int32_t fifth = trigger.AddValue(*brain.Graph, "Fifth", ValueType::Float);
    state.Layers[0].CurrentNode = a;
    state.AddEvent(hit);
    Frame();
    EXPECT_EQ(state.GetValue(trigger.Values[3]).Float(), 4.0f);
    // The values were cleared before this frame, so an absent key proves that nothing was written
    // for the fifth parameter.
    EXPECT_EQ(state.Values.count(fifth), 0u);
}

// P (super action, with extension PX) contains Q (super action), which contains N.
class SuperActionTest : public LayerExecutionTest {
protected:
    // P's own triggers are linked here, to After and Failed. How N and Q leave their levels is
    // left open, so each test adds just the exits it is about.
    SuperActionTest() {
        brain.AddLayer();
        p = brain.Super(0);
        q = brain.Super(0, p);
        n = brain.Action(0, "N", AIResult::Success(), q);
        after = brain.Action(0, "After");
        failed = brain.Action(0, "Failed");
        brain.Extend(p, "PX");
        brain.Start(0, p);
        // Each super action needs its own inner start: entering P leads to Q, and entering Q leads
        // to N, all within the first frame.
        brain.StartInside(p, q);
        brain.StartInside(q, n);
        brain.OnSuccess(p, after);
        brain.OnFailure(p, failed);
    }

    std::int32_t p = 0;
    std::int32_t q = 0;
    std::int32_t n = 0;
    std::int32_t after = 0;
    std::int32_t failed = 0;
};

// The exit travels one level at a time: N's success leads to the exit of Q's level, which fires
// Q's success; that leads to the exit of P's level, which fires P's success and so reaches After.
TEST_F(SuperActionTest, ExitChainsOutwardThroughNestedSuperActions) {
    brain.OnSuccess(n, State::ExitID);
    brain.OnSuccess(q, State::ExitID);
    Begin();
    Frame();
    // Entering P's inner graph does not escape P; leaving through the exits escapes only N. A move
    // made by a nested level ends the layer's update: After runs from the next frame.
    EXPECT_THAT(brain.Take(), ElementsAre("Begin PX", "Update PX", "Enter N", "Update N", "Exit N", "Enter After"));
    EXPECT_EQ(state.GetCurrentNode(0), after);
    Frame();
    EXPECT_THAT(brain.Take(), ElementsAre("Update After"));
}

// The same chain as for exits, but through FailID and the failure triggers: N fails, then Q, then
// P, whose failure trigger leads to Failed.
TEST_F(SuperActionTest, FailChainsToTheFailureTriggerOfTheEnclosingSuperAction) {
    brain.Script(n).Result = AIResult::Failure();
    brain.OnFailure(n, State::FailID);
    brain.OnFailure(q, State::FailID);
    Begin();
    Frame();
    EXPECT_EQ(state.GetCurrentNode(0), failed);
}

TEST_F(SuperActionTest, InnerNodeRunsEveryFrameWhileItsSuperActionsStayCurrent) {
    // A default result neither succeeds nor fails, so N has no reason to leave and remains current
    // from frame to frame.
    brain.Script(n).Result = AIResult();
    Begin();
    Frame();
    EXPECT_EQ(state.GetCurrentNode(0), n);
    // Discards the journal of the entering frame, so the next check sees only a steady frame.
    brain.Take();
    Frame();
    // The outer level runs before the inner one: P's extension first, then N. Q writes nothing
    // because it has no extension.
    EXPECT_THAT(brain.Take(), ElementsAre("Update PX", "Update N"));
}

// At the top level there is no enclosing super action whose trigger the exit could fire. The move
// must then not happen at all: A stays current and is not even left.
TEST_F(LayerExecutionTest, ExitWithoutAnEnclosingSuperActionFiresNothing) {
    brain.AddLayer();
    const std::int32_t a = brain.Action(0, "A", AIResult::Success());
    brain.Start(0, a);
    brain.OnSuccess(a, State::ExitID);
    Begin();
    Frame();
    EXPECT_EQ(state.GetCurrentNode(0), a);
    EXPECT_EQ(Count(brain.Take(), "Exit A"), 0);
}

// The condition is true on every pass and the queued event is never consumed, so neither gives the
// any node's passes a natural end. They must stop anyway, with A updated once and the unused event
// dropped.
TEST_F(LayerExecutionTest, AnyNodeConditionThatStaysTrueDoesNotHangTheFrame) {
    brain.AddLayer();
    const std::int32_t a = brain.Action(0, "A");
    brain.OnCondition(*brain.Graph->GetLayer(0)->Any, Value(true), true, a);
    Begin();
    // An unrelated event stays queued all through the update.
    state.AddEvent(MakeEvent(AIEvent::HearEnemySound));
    Frame();
    EXPECT_EQ(Count(brain.Take(), "Update A"), 1);
    EXPECT_EQ(state.GetCurrentNode(0), a);
    EXPECT_TRUE(state.Layers[0].CurrentEvents.empty());
}

TEST_F(LayerExecutionTest, AnyNodeLivingOnEventsGetsAPassPerQueuedEvent) {
    brain.AddLayer();
    const std::int32_t a = brain.Action(0, "A");
    // The trigger is put together by hand, since it belongs to the any node and not to an action:
    // create it, point it at A, then attach it to the layer's Any.
    const std::int32_t id = brain.Graph->AddNodeTrigger("Heard", AIEvent::HearEnemySound);
    brain.Trigger(id).Target = a;
    brain.Graph->GetLayer(0)->Any->AddTrigger(id);
    Begin();
    for (int i = 0; i < 3; ++i) {
        state.AddEvent(MakeEvent(AIEvent::HearEnemySound));
    }
    Frame();
    // Each of the three events is used by one pass, and each pass enters A again even though A is
    // already current after the first.
    EXPECT_EQ(Count(brain.Take(), "Enter A"), 3);
    EXPECT_TRUE(state.Layers[0].CurrentEvents.empty());
}

TEST_F(LayerExecutionTest, FreezingLayerSkipsTheLayersBelowItWhichKeepTheirEvents) {
    for (int i = 0; i < 3; ++i) {
        brain.AddLayer();
    }
    const char* const names[] = {"L0", "L1", "L2"};
    for (int i = 0; i < 3; ++i) {
        brain.Start(i, brain.Action(i, names[i]));
    }
    // The layer with the highest index runs first, and this switch stops the layers with lower
    // indices.
    brain.Graph->GetLayer(2)->IsFreezingLayersAbove = true;
    Begin();
    state.AddEvent(MakeEvent(AIEvent::NoTarget));
    Frame();
    EXPECT_THAT(brain.Take(), ElementsAre("Enter L2", "Update L2"));
    // The skipped layers received the event too but had no update that could use or drop it, so it
    // is still queued.
    EXPECT_EQ(state.Layers[1].CurrentEvents.size(), 1u);
    EXPECT_EQ(state.Layers[0].CurrentEvents.size(), 1u);

    // A freeze action's value overrides the layer's own switch.
    state.Layers[2].HasFreezeValue = true;
    // HasFreezeValue makes this value count instead of the graph's switch, which is still true;
    // the lower layers run again.
    state.Layers[2].IsFreezingAboveLayers = false;
    Frame();
    // L1 and L0 are entered only now, as they never ran while frozen, while L2 was entered in the
    // first frame and is just updated. Their kept event is dropped at the end of this frame.
    EXPECT_THAT(brain.Take(), ElementsAre("Update L2", "Enter L1", "Update L1", "Enter L0", "Update L0"));
    EXPECT_TRUE(state.Layers[0].CurrentEvents.empty());
}

// Removing the node that a layer stands on must not leave it with a dead id. The next frame only
// resets the layer to its entry, with node 0 as current; nothing is entered in that frame.
TEST_F(LayerExecutionTest, VanishedCurrentNodeRestartsItsLayer) {
    brain.AddLayer();
    const std::int32_t a = brain.Action(0, "A");
    brain.Start(0, a);
    Begin();
    Frame();
    brain.Graph->RemoveAction(a);
    Frame();
    EXPECT_EQ(state.GetCurrentNode(0), 0);
    EXPECT_TRUE(state.Layers[0].IsEntry);
}

TEST_F(LayerExecutionTest, SuperActionsEnclosingEachOtherDoNotHangTheFrame) {
    brain.AddLayer();
    const std::int32_t p = brain.Super(0);
    const std::int32_t q = brain.Super(0, p);
    const std::int32_t n = brain.Action(0, "N", AIResult::Success(), q);
    // Q already has P as its parent, so this closes a loop in which a walk outwards from N never
    // reaches a top level.
    brain.Node(p).Parent = q;
    brain.StartInside(q, n);
    brain.OnSuccess(n, State::ExitID);
    brain.OnSuccess(q, State::ExitID);
    brain.OnSuccess(p, State::ExitID);
    Begin();
    // The layer has no start node, so it is placed on N directly. IsEntry must be cleared as well,
    // or the frame would begin at the entry instead of at N.
    state.Layers[0].CurrentNode = n;
    state.Layers[0].IsEntry = false;
    Frame();
    Frame();
    // Every exit leads on to the next enclosing super action, round the loop. With no way out to a
    // node, the move comes to nothing and N stays current.
    EXPECT_EQ(state.GetCurrentNode(0), n);
}

TEST(LayerStateTest, EventsArrivingDuringAnUpdateWaitForTheNext) {
    LayerState layer;
    layer.Add(MakeEvent(AIEvent::NoTarget));
    layer.BeginUpdate();
    // Added between BeginUpdate and EndUpdate, so it goes to the future events and the current
    // list still has one. EndUpdate then drops the old event and brings this one forward.
    layer.Add(MakeEvent(AIEvent::Search));
    EXPECT_EQ(layer.CurrentEvents.size(), 1u);
    layer.EndUpdate();
    ASSERT_EQ(layer.CurrentEvents.size(), 1u);
    EXPECT_EQ(layer.CurrentEvents[0]->Type, AIEvent::Search);
    EXPECT_TRUE(layer.FutureEvents.empty());

    layer.SetState(3, NodeState{});
    layer.SetState(1, NodeState{});
    NodeState longer;
    longer.Duration = 2.0f;
    // Setting a record for a node that already has one replaces it in its place: the order stays
    // 3, 1 and no second 3 appears.
    layer.SetState(3, longer);
    EXPECT_THAT(layer.ActiveActions, ElementsAre(3, 1));
    EXPECT_EQ(layer.GetActionState(3).Duration, 2.0f);
    layer.RemoveActionState(3);
    // Node 8 never had a record; removing it changes nothing.
    layer.RemoveActionState(8);
    EXPECT_THAT(layer.ActiveActions, ElementsAre(1));
    // Asking for a record that is gone gives a default one, with a duration of 0, not the removed
    // 2 s.
    EXPECT_EQ(layer.GetActionState(3).Duration, 0.0f);
}

} // namespace
} // namespace kestrel::ai::test
