// Set-up: binding a state to a brain keeps, restarts or escapes each layer's current node.

#include "ai/runtime/RuntimeFixtures.h"
#include "ai/runtime/State.h"
#include "support/ai/TestActor.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <limits>

namespace kestrel::ai::test {
namespace {

using ::testing::ElementsAre;
using testing::TestActor;
using ::testing::UnorderedElementsAre;

// Two layers: layer 0 starts at A (which marks its record), layer 1's entry leads nowhere.
class SetupTest : public ::testing::Test {
protected:
    // Leaves layer 0 running A with 5 in its record and layer 1 with no current node, since its
    // entry trigger has no target. The journal is emptied last, so a test reads just what its own
    // calls cause.
    SetupTest() {
        old.AddLayer();
        old.AddLayer();
        a = old.Action(0, "A");
        old.Script(a).EnterMark = 5;
        old.Start(0, a);
        b = old.Action(1, "B");
        state.Setup(old.Graph, actor.Ref());
        state.UpdateLayers(0.1f);
        old.Take();
    }

    TestBrain old;
    TestActor actor;
    State state;
    std::int32_t a = 0;
    // Sits on layer 1 but is not entered here; a test that needs it current writes CurrentNode by
    // hand.
    std::int32_t b = 0;
};

TEST_F(SetupTest, ChangedLayerCountEscapesEveryCurrentNodeOnItsOwnRecord) {
    // B becomes current without an Enter. Its EnterMark is 0, so its Exit journals "Exit B" with
    // no mark line, while A adds "Exit A mark 5".
    state.Layers[1].CurrentNode = b;
    state.Values[77] = Value(1.0f);
    TestBrain next;
    // Three layers against the old two: the differing count is what makes the set-up run the
    // Exits.
    for (int i = 0; i < 3; ++i) {
        next.AddLayer();
    }
    state.Setup(next.Graph, actor.Ref());
    // The Exit sees the record its Enter wrote.
    EXPECT_THAT(old.Take(), UnorderedElementsAre("Exit A", "Exit A mark 5", "Exit B"));
    ASSERT_EQ(state.Layers.size(), 3u);
    for (const LayerState& layer : state.Layers) {
        EXPECT_EQ(layer.CurrentNode, 0);
        EXPECT_TRUE(layer.IsEntry);
        EXPECT_TRUE(layer.ActionStates.Empty());
    }
    EXPECT_EQ(state.Brain(), next.Graph.get());
    // Saved values survive a change of brain.
    EXPECT_EQ(state.GetValue(77).Float(), 1.0f);
}

// Layer indices outside the array read as none and move nothing, however far outside they lie.
TEST_F(SetupTest, LayerIndicesOutsideTheArrayReadAsNone) {
    // With two layers, -1 and 2 lie just outside the valid 0 and 1; the int limits would expose
    // index arithmetic that overflows or wraps.
    for (const int layer : {-1, -2, 2, 3, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()}) {
        SCOPED_TRACE(layer);
        EXPECT_EQ(state.GetLayerState(layer), nullptr);
        EXPECT_EQ(state.GetCurrentNode(layer), 0);
        // B is a real node, so an index wrongly accepted would show up as a changed CurrentNode or
        // a journal entry below.
        state.Go(layer, b);
    }
    EXPECT_EQ(state.GetLayerState(1), &state.Layers[1]);
    EXPECT_EQ(state.Layers[0].CurrentNode, a);
    EXPECT_EQ(state.Layers[1].CurrentNode, 0);
    EXPECT_THAT(old.Take(), ElementsAre());
}

TEST_F(SetupTest, SameBrainKeepsRunningLayersAndRestartsTheOthers) {
    // Layer 1 has no current node, so the set-up restarts it, and this queued event must go with
    // the restart.
    state.Layers[1].Add(MakeEvent(AIEvent::NoTarget));
    state.Setup(old.Graph, actor.Ref());
    EXPECT_TRUE(old.Take().empty());
    EXPECT_EQ(state.GetCurrentNode(0), a);
    // The 5 written by Enter is still there, so the record was kept and not made anew.
    EXPECT_EQ(state.Layers[0].GetActionState(a).Values.Count, 5);
    EXPECT_TRUE(state.Layers[1].IsEntry);
    EXPECT_TRUE(state.Layers[1].CurrentEvents.empty());
    state.UpdateLayers(0.1f);
    // An update with no Enter before it shows that layer 0 carried on where it was.
    EXPECT_THAT(old.Take(), ElementsAre("Update A"));
}

TEST_F(SetupTest, SameLayerCountRestartsOnlyLayersWhoseNodeIsGoneWithoutEscaping) {
    TestBrain next;
    next.AddLayer();
    next.AddLayer();
    // The new brain's layer 0 lists A's identifier: the layer keeps running it.
    next.Graph->GetLayer(0)->AddAction(a);
    // The new brain's layer 1 lists no nodes, so B is gone from it. Both brains have two layers,
    // so the layer restarts without B's Exit, unlike after a change of layer count.
    state.Layers[1].CurrentNode = b;
    state.Setup(next.Graph, actor.Ref());
    EXPECT_TRUE(old.Take().empty());
    EXPECT_EQ(state.GetCurrentNode(0), a);
    EXPECT_EQ(state.GetCurrentNode(1), 0);
    EXPECT_TRUE(state.Layers[1].IsEntry);
}

TEST_F(SetupTest, NoBrainKeepsTheLayersAndStopsUpdating) {
    // With a null brain the layer array stays as it was, so A still reads as current, yet the next
    // update journals nothing.
    state.Setup(nullptr, actor.Ref());
    EXPECT_EQ(state.Brain(), nullptr);
    EXPECT_EQ(state.GetCurrentNode(0), a);
    state.UpdateLayers(0.1f);
    EXPECT_TRUE(old.Take().empty());
}

TEST(SetupDuringUpdateTest, AnActionSettingTheStateUpAnewEndsTheOldBrainsFrame) {
    // The new brain's layers outnumber the old ones, so the layer records are reallocated while
    // the old brain's action is still running.
    TestBrain next;
    for (int i = 0; i < 8; ++i) {
        next.AddLayer();
    }
    TestBrain first;
    first.AddLayer();
    const std::int32_t a = first.Action(0, "A");
    first.Start(0, a);
    // The set-up happens inside A's Update, while the frame of the one-layer brain is still in
    // progress.
    first.Script(a).SetUpOnUpdate = next.Graph;
    TestActor actor;
    State state;
    state.Setup(first.Graph, actor.Ref());

    state.UpdateLayers(0.1f);
    // Update is journalled before it calls Setup, which then runs A's Exit, hence this order.
    // EnterMark is 0, so no mark line follows.
    EXPECT_THAT(first.Take(), ElementsAre("Enter A", "Update A", "Exit A"));
    EXPECT_EQ(state.Brain(), next.Graph.get());
    ASSERT_EQ(state.Layers.size(), 8u);
    for (const LayerState& layer : state.Layers) {
        EXPECT_EQ(layer.CurrentNode, 0);
        EXPECT_TRUE(layer.ActionStates.Empty());
    }
    // This frame runs on the new brain, whose entries lead nowhere; A must not be updated again.
    state.UpdateLayers(0.1f);
    EXPECT_TRUE(first.Take().empty());
}

TEST(SetupWithoutActorTest, RunsTheBrainWithActorReadingsAtTheirDefaults) {
    TestBrain brain;
    brain.AddLayer();
    brain.Start(0, brain.Action(0, "A"));
    State state;
    state.Setup(brain.Graph, nullptr);
    state.UpdateLayers(0.1f);
    EXPECT_THAT(brain.Take(), ElementsAre("Enter A", "Update A"));
    EXPECT_TRUE(state.Object().IsNone());
    EXPECT_TRUE(state.Animator().IsNone());
}

TEST(SetupActorLifetimeTest, DestroyedActorReadsAsNone) {
    TestBrain brain;
    brain.AddLayer();
    // Held by pointer so that the actor can be destroyed while the state is still in use.
    auto actor = std::make_unique<TestActor>(glm::vec3(3.0f, 0.0f, 0.0f));
    State state;
    state.Setup(brain.Graph, actor->Ref());
    // Read once while the actor lives, so the zero vector below can be put down to its
    // destruction.
    EXPECT_EQ(state.GetBuiltin(BuiltinValue::SelfPosition).Vector3(), glm::vec3(3.0f, 0.0f, 0.0f));
    actor.reset();
    EXPECT_EQ(state.Actor(), nullptr);
    EXPECT_EQ(state.GetBuiltin(BuiltinValue::SelfPosition).Vector3(), glm::vec3(0.0f));
    EXPECT_FALSE(state.GetBuiltin(BuiltinValue::IsAlive).Bool());
}

} // namespace
} // namespace kestrel::ai::test
