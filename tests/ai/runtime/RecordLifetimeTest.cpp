// Record lifetime: node and extension records stay their node's own while its action or extension
// moves the layer or sets the state up with another brain, and queued events are one stored copy
// shared by every layer.

#include "ai/runtime/RuntimeFixtures.h"
#include "ai/runtime/State.h"
#include "support/CaseNames.h"
#include "support/ai/TestActor.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <ostream>
#include <set>

namespace kestrel::ai::test {
namespace {

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::Not;
using testing::TestActor;

class RecordLifetimeTest : public ::testing::Test {
protected:
    void Begin() { state.Setup(brain.Graph, actor.Ref()); }
    void Frame() { state.UpdateLayers(0.25f); }

    TestBrain brain;
    TestActor actor;
    State state;
};

TEST_F(RecordLifetimeTest, EnterThatMovesTheLayerOnLeavesOnlyTheNewNodesRecord) {
    brain.AddLayer();
    const std::int32_t a = brain.Action(0, "A");
    const std::int32_t b = brain.Action(0, "B");
    brain.Extend(a, "X");
    brain.Extend(b, "Y");
    brain.Script(a).EnterMark = 5;
    brain.Script(a).GoOnEnter = b;
    brain.Script(b).EnterMark = 9;
    brain.Start(0, a);
    Begin();
    Frame();

    const Journal journal = brain.Take();
    // A's Exit ran on the record its Enter wrote; its extension was never begun.
    EXPECT_THAT(journal, Contains("Exit A mark 5"));
    EXPECT_THAT(journal, Not(Contains("Begin X")));
    EXPECT_THAT(journal, Not(Contains("Update A")));
    EXPECT_THAT(journal, Contains("Begin Y").Times(1));
    EXPECT_THAT(journal, Contains("Update B"));

    LayerState& layer = state.Layers[0];
    EXPECT_EQ(layer.CurrentNode, b);
    EXPECT_THAT(layer.ActiveActions, ElementsAre(b));
    EXPECT_EQ(layer.FindActionState(a), nullptr);
    ASSERT_NE(layer.FindActionState(b), nullptr);
    EXPECT_EQ(layer.FindActionState(b)->Values.Count, 9);
    EXPECT_THAT(layer.ActiveExtensions, ElementsAre(brain.Node(b).Extensions[0]));

    Frame();
    EXPECT_THAT(brain.Take(), ElementsAre("Update B", "Update Y"));
}

TEST_F(RecordLifetimeTest, UpdateThatMovesTheLayerThenWritesItsRecordLeavesTheNewNodesRecordAlone) {
    brain.AddLayer();
    const std::int32_t a = brain.Action(0, "A", AIResult(AIResultType::Triggered));
    const std::int32_t b = brain.Action(0, "B");
    brain.Script(a).FireOnUpdate = brain.OnFailure(a, b);
    brain.Script(a).MarkAfterUpdate = 77;
    brain.Script(b).EnterMark = 9;
    brain.Start(0, a);
    Begin();
    Frame();

    EXPECT_THAT(brain.Take(), ElementsAre("Enter A", "Update A", "Exit A", "Enter B", "Update B"));
    LayerState& layer = state.Layers[0];
    EXPECT_THAT(layer.ActiveActions, ElementsAre(b));
    ASSERT_NE(layer.FindActionState(b), nullptr);
    EXPECT_EQ(layer.FindActionState(b)->Values.Count, 9);
    EXPECT_FALSE(layer.FindActionState(b)->HasFinished);
    EXPECT_FALSE(layer.FindActionState(b)->IsHolding);
}

TEST_F(RecordLifetimeTest, ActionThatMovesAnotherLayerKeepsWhatItWroteInItsRecord) {
    brain.AddLayer();
    brain.AddLayer();
    const std::int32_t b0 = brain.Action(0, "B0");
    const std::int32_t a1 = brain.Action(1, "A1");
    brain.Script(a1).GoOnUpdateLayer = 0;
    brain.Script(a1).GoOnUpdateNode = b0;
    brain.Script(a1).MarkAfterUpdate = 77;
    brain.Start(1, a1);
    Begin();
    Frame();
    Frame();

    // Its own node stayed current: the record keeps the action's write and both frames of its time.
    const NodeState* record = state.Layers[1].FindActionState(a1);
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->Values.Count, 77);
    EXPECT_FLOAT_EQ(record->Duration, 0.5f);
    EXPECT_EQ(state.Layers[0].CurrentNode, b0);
}

TEST_F(RecordLifetimeTest, ExitThatSetsUpTheSameBrainGrownByALayerEndsTheMove) {
    // An edited brain: the state is set up with the same brain after it has gained a layer, from
    // the Exit of a node left by a Go made outside an update. The old layer array is gone when the
    // Exit returns; the move must not go on in it (the sanitizer build shows a use after free).
    brain.AddLayer();
    const std::int32_t a = brain.Action(0, "A");
    const std::int32_t b = brain.Action(0, "B");
    brain.Start(0, a);
    Begin();
    Frame();
    brain.Take();
    brain.Script(a).SetUpOnExit = brain.Graph;
    brain.AddLayer();
    state.Go(0, b);

    EXPECT_THAT(brain.Take(), ElementsAre("Exit A"));
    ASSERT_EQ(state.Layers.size(), 2u);
    EXPECT_EQ(state.Layers[0].CurrentNode, 0);
    EXPECT_TRUE(state.Layers[0].IsEntry);
    // The action held its own brain.
    brain.Script(a).SetUpOnExit.reset();
}

TEST_F(RecordLifetimeTest, AnyNodeMoveWhoseExitSetsUpAnotherLayerCountEndsTheStep) {
    // The same set-up, from the Exit of a node left by the any node during an update: the step that
    // fired the any node must not go on in the freed layer array (the sanitizer build shows a use
    // after free).
    brain.AddLayer();
    const std::int32_t a = brain.Action(0, "A");
    const std::int32_t b = brain.Action(0, "B");
    brain.Start(0, a);
    const std::int32_t onHit = brain.Graph->AddNodeTrigger("On hit", AIEvent::GetHit);
    brain.Trigger(onHit).Target = b;
    brain.Graph->GetLayer(0)->Any->AddTrigger(onHit);
    Begin();
    Frame();
    brain.Take();
    brain.Script(a).SetUpOnExit = brain.Graph;
    brain.AddLayer();
    state.AddEvent(MakeEvent(AIEvent::GetHit));
    Frame();

    EXPECT_THAT(brain.Take(), ElementsAre("Exit A"));
    ASSERT_EQ(state.Layers.size(), 2u);
    EXPECT_EQ(state.Layers[0].CurrentNode, 0);
    EXPECT_TRUE(state.Layers[0].IsEntry);
    brain.Script(a).SetUpOnExit.reset();
}

TEST_F(RecordLifetimeTest, ExtensionThatMovesTheLayerOffItsNodeLeavesNoExtensionRecord) {
    brain.AddLayer();
    const std::int32_t a = brain.Action(0, "A");
    const std::int32_t b = brain.Action(0, "B");
    const std::int32_t x = brain.Extend(a, "X");
    brain.ExtensionScript(x).FireOnUpdate = brain.OnFailure(a, b);
    brain.Start(0, a);
    Begin();
    Frame();

    // The count after the move went into X's own held record, which is gone with its node.
    EXPECT_THAT(brain.Take(),
                ElementsAre("Enter A", "Begin X", "Update A", "Update X", "Exit A", "End X after 0", "Enter B"));
    const LayerState& layer = state.Layers[0];
    EXPECT_THAT(layer.ActiveActions, ElementsAre(b));
    EXPECT_THAT(layer.ActiveExtensions, IsEmpty());
    EXPECT_TRUE(layer.ExtensionStates.Empty());
    Frame();
    EXPECT_THAT(brain.Take(), ElementsAre("Update B"));
}

TEST_F(RecordLifetimeTest, ExtensionAfterOneThatMovedTheLayerOffTheirNodeIsNotUpdated) {
    brain.AddLayer();
    const std::int32_t a = brain.Action(0, "A");
    const std::int32_t b = brain.Action(0, "B");
    const std::int32_t x = brain.Extend(a, "X");
    brain.Extend(a, "Y");
    brain.ExtensionScript(x).FireOnUpdate = brain.OnFailure(a, b);
    brain.Start(0, a);
    Begin();
    Frame();

    EXPECT_THAT(brain.Take(), ElementsAre("Enter A", "Begin X", "Begin Y", "Update A", "Update X", "Exit A",
                                          "End X after 0", "End Y after 0", "Enter B"));
    const LayerState& layer = state.Layers[0];
    EXPECT_THAT(layer.ActiveExtensions, IsEmpty());
    EXPECT_TRUE(layer.ExtensionStates.Empty());
}

// How the first brain's node A is left for the second brain.
enum class Leave {
    ExitDuringUpdate, // A succeeds into B; A's Exit sets the state up
    ExitOnDirectGo,   // Go(0, B) from outside an update; A's Exit sets the state up
    Update,           // A's Update sets the state up, then writes into its record
};

struct BrainChangeCase {
    const char* Name;
    Leave How;
    // The test drops its own hold on the first brain: the state is its only owner.
    bool StateOwnsBrain;
};

using kestrel::testing::PrintTo;

// The first brain has one layer (A, then B); the second has three, and its layer 0 starts at N.
// With extensions, A carries X and N carries NX under the same identifier, so an extension of A
// looked up in the wrong brain finds NX.
class BrainChangeTest : public ::testing::TestWithParam<BrainChangeCase> {
protected:
    void Build(bool withExtensions) {
        first.AddLayer();
        next.AddLayer();
        a = first.Action(0, "A", GetParam().How == Leave::ExitDuringUpdate ? AIResult::Success() : AIResult());
        n = next.Action(0, "N");
        ASSERT_EQ(a, n);
        if (withExtensions) {
            ASSERT_EQ(first.Extend(a, "X"), next.Extend(n, "NX"));
        }
        b = first.Action(0, "B");
        next.AddLayer();
        next.AddLayer();
        first.Start(0, a);
        first.OnSuccess(a, b);
        next.Start(0, n);
        ScriptedAction& script = first.Script(a);
        script.EnterMark = 5;
        if (GetParam().How == Leave::Update) {
            script.SetUpOnUpdate = next.Graph;
            script.MarkAfterUpdate = 77;
        } else {
            script.SetUpOnExit = next.Graph;
        }
    }

    // Runs A for a frame and leaves it for the second brain as the case says.
    void Run() {
        state.Setup(first.Graph, actor.Ref());
        if (GetParam().StateOwnsBrain) {
            first.Graph.reset();
        }
        state.UpdateLayers(0.25f);
        if (GetParam().How == Leave::ExitOnDirectGo) {
            state.Go(0, b);
        }
    }

    void ExpectOnTheSecondBrainAtEntry() {
        EXPECT_EQ(state.Brain(), next.Graph.get());
        ASSERT_EQ(state.Layers.size(), 3u);
        for (const LayerState& layer : state.Layers) {
            EXPECT_EQ(layer.CurrentNode, 0);
            EXPECT_TRUE(layer.IsEntry);
            EXPECT_TRUE(layer.ActionStates.Empty());
            EXPECT_TRUE(layer.ActiveActions.empty());
        }
    }

    TestBrain first;
    TestBrain next;
    TestActor actor;
    State state;
    std::int32_t a = 0;
    std::int32_t b = 0;
    std::int32_t n = 0;
};

TEST_P(BrainChangeTest, LeavingForABrainOfAnotherLayerCountEndsOnItsLayersAtEntry) {
    Build(false);
    Run();
    const Journal journal = first.Take();
    // A was left once, and its Exit read the record its Enter wrote even after the set-up.
    EXPECT_THAT(journal, Contains("Exit A").Times(1));
    EXPECT_THAT(journal, Contains("Exit A mark 5"));
    EXPECT_THAT(journal, Not(Contains("Enter B")));
    EXPECT_EQ(state.Brain(), next.Graph.get());
    ExpectOnTheSecondBrainAtEntry();
    EXPECT_THAT(next.Take(), IsEmpty());

    state.UpdateLayers(0.25f);
    EXPECT_THAT(next.Take(), ElementsAre("Enter N", "Update N"));
    EXPECT_THAT(first.Take(), IsEmpty());
}

TEST_P(BrainChangeTest, LeftNodeEndsItsOwnExtensionsAndNothingOfTheOtherBrainRuns) {
    Build(true);
    Run();
    if (GetParam().How == Leave::Update) {
        // The set-up escaped A before X's update of the frame.
        EXPECT_THAT(first.Take(),
                    ElementsAre("Enter A", "Begin X", "Update A", "Exit A", "Exit A mark 5", "End X after 0"));
    } else {
        EXPECT_THAT(first.Take(), ElementsAre("Enter A", "Begin X", "Update A", "Update X", "Exit A", "Exit A mark 5",
                                              "End X after 1"));
    }
    EXPECT_THAT(next.Take(), IsEmpty());
    ExpectOnTheSecondBrainAtEntry();
    for (const LayerState& layer : state.Layers) {
        EXPECT_TRUE(layer.ExtensionStates.Empty());
        EXPECT_TRUE(layer.ActiveExtensions.empty());
    }
}

INSTANTIATE_TEST_SUITE_P(RecordLifetimeTest, BrainChangeTest,
                         ::testing::Values(BrainChangeCase{"ExitDuringUpdate", Leave::ExitDuringUpdate, false},
                                           BrainChangeCase{"ExitDuringUpdateStateOwned", Leave::ExitDuringUpdate, true},
                                           BrainChangeCase{"ExitOnDirectGo", Leave::ExitOnDirectGo, false},
                                           BrainChangeCase{"ExitOnDirectGoStateOwned", Leave::ExitOnDirectGo, true},
                                           BrainChangeCase{"Update", Leave::Update, false},
                                           BrainChangeCase{"UpdateStateOwned", Leave::Update, true}),
                         ::testing::PrintToStringParamName());

TEST_F(RecordLifetimeTest, EventConsumedByOneLayerIsStillThereWithItsPayloadForTheOthers) {
    // Each layer waits at its own A for a hit; the top layer is updated first and consumes it.
    std::array<std::int32_t, 3> onHit{};
    std::array<std::int32_t, 3> next{};
    for (int layer = 0; layer < 3; ++layer) {
        brain.AddLayer();
        const std::int32_t waiting = brain.Action(layer, "A" + std::to_string(layer));
        next[layer] = brain.Action(layer, "B" + std::to_string(layer));
        onHit[layer] = brain.OnEvent(waiting, AIEvent::GetHit, next[layer]);
        brain.Start(layer, waiting);
    }
    Begin();
    Frame();

    const TextRef attacker = std::make_shared<const std::string>("attacker");
    state.AddEvent(MakeEvent(AIEvent::GetHit, {Value(1.0f), Value(glm::vec2(2.0f, 3.0f)), Value(attacker)}));
    // One stored copy, shared by the three queues.
    EXPECT_EQ(attacker.use_count(), 2);
    for (const LayerState& layer : state.Layers) {
        ASSERT_EQ(layer.CurrentEvents.size(), 1u);
        EXPECT_EQ(&*layer.CurrentEvents[0], &*state.Layers[0].CurrentEvents[0]);
    }

    Frame();
    for (int layer = 0; layer < 3; ++layer) {
        EXPECT_EQ(state.GetCurrentNode(layer), next[layer]) << "layer " << layer;
        const IdArray& parameters = brain.Trigger(onHit[layer]).Values;
        ASSERT_EQ(parameters.Count(), 3);
        EXPECT_EQ(state.GetValue(parameters[0]).Float(), 1.0f);
        EXPECT_EQ(state.GetValue(parameters[1]).Vector2(), glm::vec2(2.0f, 3.0f));
        EXPECT_EQ(state.GetValue(parameters[2]).Text, attacker) << "layer " << layer;
    }
    // Consumed everywhere: only the parameter variables hold the payload now.
    state.Values.clear();
    EXPECT_EQ(attacker.use_count(), 1);
}

TEST_F(RecordLifetimeTest, EventsQueuedAndDroppedOverManyFramesReuseTheirStorageAndReleaseTheirPayload) {
    // Layer 1 raises a hit every update, which layer 0 consumes going back and forth between two
    // nodes and layer 1 drops; an event queued from outside every frame is dropped by both.
    brain.AddLayer();
    brain.AddLayer();
    const std::int32_t low = brain.Action(0, "Low");
    const std::int32_t other = brain.Action(0, "Other");
    brain.OnEvent(low, AIEvent::GetHit, other);
    brain.OnEvent(other, AIEvent::GetHit, low);
    brain.Start(0, low);
    const std::int32_t high = brain.Action(1, "High");
    brain.Start(1, high);
    const TextRef raised = std::make_shared<const std::string>("raised by the top layer");
    const TextRef outside = std::make_shared<const std::string>("queued from outside");
    brain.Script(high).Raise = MakeEvent(AIEvent::GetHit, {Value(0.0f), Value(0.0f), Value(raised)});
    Begin();

    std::set<const EventDesc*> stored;
    for (int frame = 0; frame < 200; ++frame) {
        state.AddEvent(MakeEvent(AIEvent::NoTarget, {Value(outside)}));
        Frame();
        for (const LayerState& layer : state.Layers) {
            for (const SharedEvent& event : layer.CurrentEvents) {
                stored.insert(&*event);
            }
        }
        brain.Take();
    }
    // A handful of stored events at a time, so a handful of places, not one per event.
    EXPECT_FALSE(stored.empty());
    EXPECT_LE(stored.size(), 8u);
    EXPECT_EQ(state.GetCurrentNode(0), low);

    // Nothing raised or queued any more: two frames drop what is left, and no payload is kept.
    brain.Script(high).Raise.reset();
    Frame();
    Frame();
    for (const LayerState& layer : state.Layers) {
        EXPECT_TRUE(layer.CurrentEvents.empty());
        EXPECT_TRUE(layer.FutureEvents.empty());
    }
    state.Values.clear();
    EXPECT_EQ(raised.use_count(), 1);
    EXPECT_EQ(outside.use_count(), 1);
}

} // namespace
} // namespace kestrel::ai::test
