// The flow and layer actions run as a node of a brain: how many frames they keep it, which
// outcome they fire, and where the layer goes when they restart it.

#include "ai/actions/FlowActions.h"

#include "ai/actions/ActionRig.h"
#include "ai/actions/LayerActions.h"

#include <gtest/gtest.h>

namespace kestrel::ai::test {
namespace {

TEST(ChanceIfTest, ZeroNeverPassesOneAlwaysDoesAndTheDrawsAreSeeded) {
    // Two hundred entries of the node on the seeded draws: 0 and 1 admit no exception, a half
    // passes about half of them, and the same seed gives the same outcomes.
    const auto outcomes = [](float fraction, std::uint32_t seed) {
        ActionRig rig;
        rig.util.Draws.Seed(seed);
        ChanceIf chance;
        chance.Fraction = Value(fraction);
        std::string seen;
        for (int i = 0; i < 200; ++i) {
            seen += rig.Update(chance).Type == AIResultType::Success ? 'y' : 'n';
        }
        return seen;
    };
    EXPECT_EQ(outcomes(0.0f, 1), std::string(200, 'n'));
    EXPECT_EQ(outcomes(1.0f, 1), std::string(200, 'y'));
    const std::string half = outcomes(0.5f, 7);
    const auto yes = std::count(half.begin(), half.end(), 'y');
    EXPECT_GT(yes, 70);
    EXPECT_LT(yes, 130);
    EXPECT_EQ(outcomes(0.5f, 7), half);
    // A draw of exactly 0 does not pass a Fraction of 0 (without a kit every draw is 0).
    ActionRig quiet;
    quiet.self.Surroundings.Scene = &Util::None();
    ChanceIf never;
    never.Fraction = Value(0.0f);
    EXPECT_EQ(quiet.Update(never).Type, AIResultType::Failure);
    EXPECT_TRUE(quiet.Update(never).CanHold);
}

TEST(WaitTest, KeepsItsNodeForItsDurationAndWaitsAgainOnReentry) {
    ActionRig rig;
    rig.Place(std::make_unique<Wait>()).Duration = Value(2.0f);
    rig.brain.OnSuccess(rig.succeeded, rig.node);
    int frames = 0;
    for (; frames < 100 && rig.Where() != "succeeded"; ++frames) {
        rig.Frames(1);
    }
    EXPECT_EQ(frames, 21); // 2 s of 0.1 s frames, then the update that finishes
    rig.brain.Script(rig.succeeded).Result = AIResult(AIResultType::Success);
    rig.Frames(1); // the succeeded node leads straight back
    EXPECT_EQ(rig.Where(), "action");
    rig.Frames(19);
    EXPECT_EQ(rig.Where(), "action");
}

TEST(NextFrameTest, LetsExactlyOneFramePass) {
    ActionRig rig;
    rig.Place(std::make_unique<NextFrame>());
    rig.Frames(1);
    EXPECT_EQ(rig.Where(), "action");
    rig.Frames(1);
    EXPECT_EQ(rig.Where(), "succeeded");
}

TEST(HoldTest, HoldsTenSecondsAtATimeUntilATriggerMovesTheLayer) {
    ActionRig rig;
    rig.Place(std::make_unique<Hold>());
    const AIResult held = rig.Update(Hold());
    EXPECT_EQ(held.Type, AIResultType::Hold);
    EXPECT_EQ(held.Time, 10.0f);
    rig.brain.OnTimeOut(rig.node, 25.0f, rig.succeeded);
    rig.Frames(240);
    EXPECT_EQ(rig.Where(), "action");
    rig.Frames(20);
    EXPECT_EQ(rig.Where(), "succeeded");
}

TEST(IfTest, ReadsTheValue) {
    ActionRig rig;
    If condition;
    EXPECT_EQ(rig.Update(condition).Type, AIResultType::Success);
    EXPECT_TRUE(rig.Update(condition).CanHold);
    condition.Value = Value(false);
    EXPECT_EQ(rig.Update(condition).Type, AIResultType::Failure);
}

TEST(LogTest, OneLinePerEntryOfItsNode) {
    ActionRig rig;
    rig.Place(std::make_unique<Log>()).Value = Value("on guard");
    rig.Frames(3);
    EXPECT_EQ(rig.services.CallNames(), std::vector<std::string>{"Log"});
    EXPECT_EQ(rig.services.Calls[0].Text, "on guard");
}

TEST(SetValueTest, StoresTheResolvedValueForTheCharacter) {
    ActionRig rig;
    const std::int32_t variable = rig.brain.Graph->AddVariable(ValueType::Float, "Seen", VariableClass::Listed);
    SetValueAction set;
    set.Variable = VariableReference(variable);
    set.Value = Value::Builtin(BuiltinValue::SelfPosition);
    rig.self.Body.Position = glm::vec3(3, 0, 1);
    EXPECT_EQ(rig.Update(set).Type, AIResultType::Finish);
    EXPECT_EQ(rig.state.GetValue(variable).Vector3(), glm::vec3(3, 0, 1));
}

TEST(CustomActionTest, AsksUntilItStartsAndFinishesWhenItEnds) {
    ActionRig rig;
    CustomAction wave;
    wave.Name = Value("Wave");
    EXPECT_EQ(rig.Update(wave).Type, AIResultType::Hold);
    rig.self.PerformingCustomAction = true;
    EXPECT_EQ(rig.Update(wave).Type, AIResultType::Hold);
    EXPECT_EQ(rig.Update(wave).Type, AIResultType::Hold);
    rig.self.PerformingCustomAction = false;
    EXPECT_EQ(rig.Update(wave).Type, AIResultType::Finish);
    ASSERT_EQ(rig.self.Commands.size(), 1u);
    EXPECT_EQ(rig.self.Commands[0].Text, "Wave");
}

TEST(CrouchTest, CrouchesEveryUpdate) {
    ActionRig rig;
    EXPECT_EQ(rig.Update(Crouch()).Type, AIResultType::Hold);
    EXPECT_EQ(rig.self.CommandNames(), std::vector<std::string>{"InputCrouch"});
}

TEST(FreezeTest, SetsTheLayersFreezeValue) {
    ActionRig rig;
    static_cast<void>(rig.Update(FreezeAboveLayers()));
    EXPECT_TRUE(rig.state.Layers[0].IsFreezingAboveLayers);
    EXPECT_TRUE(rig.state.Layers[0].HasFreezeValue);
    static_cast<void>(rig.Update(UnfreezeAboveLayers()));
    EXPECT_FALSE(rig.state.Layers[0].IsFreezingAboveLayers);
    EXPECT_TRUE(rig.state.Layers[0].HasFreezeValue);
}

TEST(RestartTest, RestartNodeEntersTheSuperActionAgainOrRestartsTheLayer) {
    // Top level, no parent: the layer starts again from its entry, which leads to a counter node.
    {
        ActionRig rig;
        const std::int32_t first = rig.brain.Action(rig.layer, "first", AIResult(AIResultType::Success));
        const std::int32_t restart = rig.brain.Graph->AddAction(rig.layer, 0, std::make_unique<RestartNode>(), {});
        rig.brain.Start(rig.layer, first);
        rig.brain.OnSuccess(first, restart);
        rig.Frames(1);
        EXPECT_GE(std::count(rig.brain.Log.begin(), rig.brain.Log.end(), "Enter first"), 2);
    }
    // Inside a super action: the super action is entered again, not the layer.
    {
        ActionRig rig;
        const std::int32_t first = rig.brain.Action(rig.layer, "first", AIResult(AIResultType::Success));
        const std::int32_t super = rig.brain.Super(rig.layer);
        const std::int32_t inner = rig.brain.Action(rig.layer, "inner", AIResult(AIResultType::Success), super);
        const std::int32_t restart = rig.brain.Graph->AddAction(rig.layer, super, std::make_unique<RestartNode>(), {});
        rig.brain.Start(rig.layer, first);
        rig.brain.OnSuccess(first, super);
        rig.brain.StartInside(super, inner);
        rig.brain.OnSuccess(inner, restart);
        rig.Frames(1);
        EXPECT_GE(std::count(rig.brain.Log.begin(), rig.brain.Log.end(), "Enter inner"), 2);
        EXPECT_EQ(std::count(rig.brain.Log.begin(), rig.brain.Log.end(), "Enter first"), 1);
    }
    ActionRig rig;
    EXPECT_EQ(rig.Update(RestartLayer()).Type, AIResultType::Triggered);
    EXPECT_TRUE(rig.state.Layers[0].IsEntry);
}

} // namespace
} // namespace kestrel::ai::test
