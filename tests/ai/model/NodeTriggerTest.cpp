/*
 * Checks how a node trigger and its brain divide the work: the trigger's slots hold only
 * identifiers, while the variables they name live in the brain, so adding or removing a parameter
 * has to change both. The later cases start from a brain with one layer and one seek action,
 * disturb its success trigger or swap the action class, then call the Manage functions to see the
 * triggers brought back in line. Comparisons with brain._id show whether a call issued new
 * identifiers.
 */
#include "ai/model/NodeTrigger.h"

#include "GraphFixtures.h"
#include "ai/model/Brain.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <memory>

namespace kestrel::ai {
namespace {

using test::Ref;
using ::testing::ElementsAre;

TEST(NodeTriggerValues, AddedParametersLiveInTheBrainAndLeaveWithTheirSlot) {
    Brain brain;
    NodeTrigger trigger;
    const std::int32_t first = trigger.AddValue(brain, "Where", ValueType::Vector3);
    const std::int32_t second = trigger.AddValue(brain, "Where", ValueType::Float);
    EXPECT_THAT(trigger.Values.Ids(), ElementsAre(first, second));
    EXPECT_EQ(brain.GetVariable(second)->Name, "Where"); // parameters are not de-duplicated
    EXPECT_EQ(brain.GetVariable(second)->Class, VariableClass::Parameter);
    EXPECT_TRUE(trigger.ContainsValue(first));

    // Indices past the end or below zero leave both the slot list and the brain's variables
    // untouched.
    trigger.RemoveValueAt(brain, 5);
    trigger.RemoveValueAt(brain, -1);
    EXPECT_EQ(trigger.Values.Count(), 2);
    EXPECT_EQ(brain.Variables.size(), 2u);

    // The second parameter moves down into slot 0, and the brain forgets the first one in the same
    // call.
    trigger.RemoveValueAt(brain, 0);
    EXPECT_THAT(trigger.Values.Ids(), ElementsAre(second));
    EXPECT_EQ(brain.GetVariable(first), nullptr);

    trigger.ClearValues(brain);
    EXPECT_TRUE(trigger.Values.IsAbsent());
    EXPECT_TRUE(brain.Variables.empty());
}

TEST(NodeTriggerSaves, AreListedOnceAndClearedToAbsent) {
    NodeTrigger trigger;
    trigger.AddSave(8);
    trigger.AddSave(9);
    trigger.AddSave(8);
    EXPECT_THAT(trigger.Saves.Ids(), ElementsAre(8, 9));
    trigger.ClearSaves();
    EXPECT_TRUE(trigger.Saves.IsAbsent());
}

TEST(NodeTriggerReferences, ClearingDropsTheTargetAndTurnsTheConditionIntoAConstant) {
    NodeTrigger trigger;
    trigger.Type = NodeTriggerType::Expression;
    trigger.Target = 12;
    trigger.Expression = Value::Variable(ValueType::Boolean, 12);
    // A Boolean constant is read from Vector.x, so this value stays hidden until the reference is
    // dropped. Bool() being true at the end shows that clearing resets the reference but keeps the
    // payload.
    trigger.Expression.Vector.x = 1.0F;
    EXPECT_TRUE(trigger.IsUsingVariable(12));
    EXPECT_FALSE(trigger.IsUsingVariable(13));

    // 13 is neither the target nor the condition's variable, so this call must leave both alone.
    trigger.ClearValue(13);
    EXPECT_EQ(trigger.Target, 12);
    trigger.ClearValue(12);
    EXPECT_EQ(trigger.Target, 0);
    EXPECT_TRUE(trigger.Expression.IsConstant());
    EXPECT_EQ(trigger.Expression.Type, ValueType::Boolean);
    EXPECT_TRUE(trigger.Expression.Bool());

    // Only Expression triggers use their condition's variable.
    NodeTrigger basic;
    basic.Expression = Ref(12);
    EXPECT_FALSE(basic.IsUsingVariable(12));
}

// --- Outcome triggers kept in line with the action class -----------------------------------------

class OutcomeTriggers : public ::testing::Test {
protected:
    // The tests read the success trigger straight after construction, so they rely on AddAction
    // having already aligned the outcome triggers.
    OutcomeTriggers() {
        brain.AddLayer("Main");
        id = brain.AddAction(0, 0, std::make_unique<test::SeekAction>(), {});
    }

    ActionNode& Node() { return *brain.GetAction(id); }
    // Dereferences the lookup unchecked: use it only while SuccessTrigger names a live trigger, so
    // after a removal only once ManageSuccessTrigger has run.
    NodeTrigger& Success() { return *brain.GetNodeTrigger(Node().SuccessTrigger); }

    Brain brain;
    std::int32_t id = 0;
};

TEST_F(OutcomeTriggers, AligningAgainChangesNothingAndIssuesNothing) {
    const std::int32_t success = Node().SuccessTrigger;
    const std::vector<std::int32_t> values = Success().Values.Ids();
    const std::int32_t issued = brain._id;
    Node().ManageSuccessTrigger(brain);
    Node().ManageFailureTrigger(brain);
    EXPECT_EQ(Node().SuccessTrigger, success);
    EXPECT_EQ(Success().Values.Ids(), values);
    EXPECT_EQ(brain._id, issued);
}

TEST_F(OutcomeTriggers, MissingParametersAreAddedInOrderAndRenamedOnesRetyped) {
    // Leaves one slot of two, whose variable then gets a wrong name, a wrong type and a marker
    // number.
    Success().RemoveValueAt(brain, 1);
    const std::int32_t kept = Success().Values[0];
    brain.GetVariable(kept)->Name = "Old";
    brain.GetVariable(kept)->Value.Type = ValueType::Text;
    brain.GetVariable(kept)->Value.SetFloat(4.0F);
    // _id holds the last identifier issued, so the single parameter to be added must receive
    // issued + 1.
    const std::int32_t issued = brain._id;

    Node().ManageSuccessTrigger(brain);

    ASSERT_EQ(Success().Values.Count(), 2);
    EXPECT_EQ(Success().Values[0], kept);
    EXPECT_EQ(brain.GetVariable(kept)->Name, "Target");
    EXPECT_EQ(brain.GetVariable(kept)->Value.Type, ValueType::SceneObject);
    EXPECT_EQ(brain.GetVariable(kept)->Value.Float(), 4.0F); // only the type changes
    EXPECT_EQ(Success().Values[1], issued + 1);
    EXPECT_EQ(brain.GetVariable(issued + 1)->Name, "Position");
}

TEST_F(OutcomeTriggers, AMissingTriggerIsRemadeAndAClassWithoutLabelsLosesBoth) {
    const std::int32_t old = Node().SuccessTrigger;
    brain.RemoveNodeTrigger(old);
    EXPECT_EQ(Node().SuccessTrigger, 0); // the sweep cleared the slot
    Node().ManageSuccessTrigger(brain);
    // Identifiers are not reused: the remade trigger gets a higher one than the trigger it
    // replaces.
    EXPECT_GT(Node().SuccessTrigger, old);
    EXPECT_EQ(Success().Name, "Found");
    EXPECT_EQ(Success().Values.Count(), 2);

    const std::int32_t success = Node().SuccessTrigger;
    // Copied now because the trigger that lists these variables is gone by the time they are
    // looked up below.
    const std::vector<std::int32_t> values = Success().Values.Ids();
    const std::int32_t failure = Node().FailureTrigger;
    Node().SetAttachment(std::make_unique<test::IdleAction>());
    Node().ManageSuccessTrigger(brain);
    Node().ManageFailureTrigger(brain);
    EXPECT_EQ(Node().SuccessTrigger, 0);
    EXPECT_EQ(Node().FailureTrigger, 0);
    EXPECT_EQ(brain.GetNodeTrigger(success), nullptr);
    EXPECT_EQ(brain.GetNodeTrigger(failure), nullptr);
    for (std::int32_t value : values) {
        EXPECT_EQ(brain.GetVariable(value), nullptr);
    }
}

} // namespace
} // namespace kestrel::ai
