/*
 * Exercises the graph parts that refer to each other by integer id: id arrays, layers, action
 * nodes and the save lists that a brain rebuilds. The first tests pin how lists grow, shrink and
 * get swept, and which slots a node counts as its own triggers. The later ones share a fixture
 * that builds a one-layer brain, add expressions that save a value, rebuild, and then look at
 * where each save was listed. A save goes to the layer's global list unless it reads a parameter
 * variable, directly or through other expressions.
 */
#include "ai/model/Layer.h"

#include "GraphFixtures.h"
#include "ai/model/Brain.h"
#include "ai/model/SaveValue.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace kestrel::ai {
namespace {

using test::IdleAction;
using test::MakeSum;
using test::Ref;
using test::SeekAction;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// --- Identifier arrays ---------------------------------------------------------------------------

TEST(IdArrayTest, GrowsAndShrinksByOneKeepingOrderAndTellsAbsentFromEmpty) {
    IdArray array;
    // Absent and empty are different states: an array never filled is absent, while one whose last
    // id was removed is empty but present.
    EXPECT_TRUE(array.IsAbsent());
    EXPECT_FALSE(array.Remove(4));
    EXPECT_FALSE(array.RemoveAt(0));
    EXPECT_TRUE(array.IsAbsent()); // removing from an absent array changes nothing

    for (std::int32_t id : {4, 7, 4, 9}) {
        const int before = array.Count();
        // Append returns the index of the new id, which equals the count before the call.
        // Duplicates are accepted, so the second 4 gets index 2.
        EXPECT_EQ(array.Append(id), before);
        EXPECT_EQ(array.Count(), before + 1);
        // Storage is kept at the exact size, with no spare capacity after an append.
        EXPECT_EQ(array.Ids().capacity(), array.Ids().size());
    }
    EXPECT_THAT(array.Ids(), ElementsAre(4, 7, 4, 9));

    EXPECT_TRUE(array.Remove(4)); // first occurrence only
    EXPECT_THAT(array.Ids(), ElementsAre(7, 4, 9));
    EXPECT_FALSE(array.Remove(5));
    EXPECT_FALSE(array.RemoveAt(3));
    EXPECT_FALSE(array.RemoveAt(-1));
    EXPECT_TRUE(array.RemoveAt(1));
    EXPECT_THAT(array.Ids(), ElementsAre(7, 9));
    array.RemoveAt(0);
    array.RemoveAt(0);
    EXPECT_TRUE(array.IsEmpty());
    EXPECT_FALSE(array.IsAbsent()); // emptied, still present

    IdArray every{7, 3, 7, 7};
    // Returns how many were removed: three 7s go from 7, 3, 7, 7, leaving only 3.
    EXPECT_EQ(every.RemoveEvery(7), 3);
    EXPECT_THAT(every.Ids(), ElementsAre(3));
}

// --- Layer and node construction -----------------------------------------------------------------

TEST(LayerConstruction, ALayerHasItsEntryAndAnyNodeAndAnInitTriggerOutsideTheEntrysList) {
    Brain brain;
    const Layer layer(brain);
    ASSERT_NE(layer.Entry, nullptr);
    ASSERT_NE(layer.Any, nullptr);
    EXPECT_EQ(layer.Entry->EditorPosition, glm::vec2(0.0F, -100.0F));
    EXPECT_EQ(layer.Any->EditorPosition, glm::vec2(0.0F, -200.0F));
    EXPECT_EQ(brain.GetNodeTrigger(layer.Entry->Init)->Name, "Init");
    EXPECT_TRUE(layer.Entry->Triggers.IsEmpty());
    EXPECT_FALSE(layer.Entry->Triggers.IsAbsent());
    // The "Init" trigger sits in its own slot, so the entry's list stays empty while
    // ContainsTrigger still finds it. Code that walks only Triggers will miss it.
    EXPECT_TRUE(layer.Entry->ContainsTrigger(layer.Entry->Init));
    EXPECT_FALSE(layer.Any->ContainsTrigger(layer.Entry->Init));

    const Layer loaded;
    // A layer constructed without a brain has no inner nodes, so Entry must be checked before use.
    EXPECT_EQ(loaded.Entry, nullptr);
    EXPECT_TRUE(loaded.Actions.IsAbsent());
}

TEST(LayerConstruction, ASuperActionOwnsFourInnerNodesAtTheirEditorPlaces) {
    Brain brain;
    const ActionNode super(brain);
    ASSERT_NE(super.Entry, nullptr);
    EXPECT_EQ(super.Entry->EditorPosition, glm::vec2(0.0F, 200.0F));
    EXPECT_EQ(super.Any->EditorPosition, glm::vec2(0.0F, 100.0F));
    EXPECT_EQ(super.Exit->EditorPosition, glm::vec2(0.0F, 0.0F));
    EXPECT_EQ(super.Fail->EditorPosition, glm::vec2(0.0F, -100.0F));
    EXPECT_EQ(super.TimeLimit.Type, ValueType::Float);
    EXPECT_EQ(super.TimeLimit.Float(), 1.0F);
    EXPECT_TRUE(super.Extensions.IsAbsent());

    const ActionNode plain(std::make_unique<SeekAction>());
    EXPECT_EQ(plain.Name, "Seek");
    EXPECT_EQ(plain.Entry, nullptr);
    EXPECT_TRUE(plain.IsImmediate());
    // Being immediate comes from the attachment's class: Seek declares it and Idle does not. A
    // super action built from a brain is not immediate either.
    EXPECT_FALSE(ActionNode(std::make_unique<IdleAction>()).IsImmediate());
    EXPECT_FALSE(super.IsImmediate());
}

TEST(LayerLists, AppendingTheSameIdTwiceKeepsBothAndRemovalTakesTheFirst) {
    Layer layer;
    layer.AddAction(5);
    layer.AddAction(6);
    layer.AddAction(5);
    layer.RemoveAction(5);
    EXPECT_THAT(layer.Actions.Ids(), ElementsAre(6, 5));
    EXPECT_TRUE(layer.ContainsAction(5));
    layer.AddComment(8);
    layer.RemoveComment(9);
    EXPECT_THAT(layer.Comments.Ids(), ElementsAre(8));
    // A list that was never touched stays absent even after other lists of the same layer have
    // changed.
    EXPECT_TRUE(layer.Expressions.IsAbsent());
}

// --- Node triggers held by nodes -----------------------------------------------------------------

TEST(ActionNodeTriggers, ContainsFindsSlotsAndInnerNodesButClearingLeavesInnerNodesAlone) {
    Brain brain;
    ActionNode super(brain);
    super.Exit->AddTrigger(31);
    super.Fail->AddTrigger(32);
    super.AddTrigger(33);
    super.TimeOutTrigger = 34;
    // The ids cover each place searched: the inner entry's Init slot, the lists of the inner exit
    // and fail nodes, the node's own list, and its time-out slot.
    for (std::int32_t id : {super.Entry->Init, 31, 32, 33, 34}) {
        EXPECT_TRUE(super.ContainsTrigger(id)) << id;
    }
    EXPECT_FALSE(super.ContainsTrigger(35));

    // 31 is listed by the inner exit node and must survive, whereas 33 in the node's own list and
    // 34 in its slot are cleared.
    super.ClearValue(31);
    super.ClearValue(33);
    super.ClearValue(34);
    EXPECT_THAT(super.Exit->Triggers.Ids(), ElementsAre(31));
    EXPECT_TRUE(super.Triggers.IsEmpty());
    EXPECT_EQ(super.TimeOutTrigger, 0);
}

TEST(ActionNodeTriggers, ClearingSevenFromExtensionsSevenThreeSevenLeavesThreeAndZeroesMatchingSlots) {
    ActionNode node(std::make_unique<SeekAction>());
    for (std::int32_t id : {7, 3, 7}) {
        node.AddExtension(id);
    }
    node.SuccessTrigger = 7;
    node.FailureTrigger = 7;
    node.TimeOutTrigger = 3;
    node.TimeLimit = Ref(7);
    // Puts the same id inside the attachment as well, since ClearValue has to reach the
    // attachment's values and not just the node's own lists and slots.
    dynamic_cast<SeekAction*>(node.GetAttachment())->Position = Ref(7);

    node.ClearValue(7);

    EXPECT_THAT(node.Extensions.Ids(), ElementsAre(3));
    EXPECT_EQ(node.SuccessTrigger, 0);
    EXPECT_EQ(node.FailureTrigger, 0);
    EXPECT_EQ(node.TimeOutTrigger, 3);
    EXPECT_EQ(node.TimeLimit.ID, 7); // the time limit is not swept
    EXPECT_EQ(node.GetValue(0).ID, 0);
}

TEST(ActionNodeTriggers, TimeOutTriggerIsMadeOnceAndRemovedFromTheBrain) {
    Brain brain;
    brain.AddLayer("Main");
    ActionNode& node = *brain.GetAction(brain.AddAction(0, 0, std::make_unique<IdleAction>(), {}));
    node.AddTimeOutTrigger(brain);
    const std::int32_t timeOut = node.TimeOutTrigger;
    node.AddTimeOutTrigger(brain);
    // The second call finds the slot naming a trigger that still exists, so it keeps that id
    // instead of making another.
    EXPECT_EQ(node.TimeOutTrigger, timeOut);
    EXPECT_EQ(brain.GetNodeTrigger(timeOut)->Name, "Time Out");
    // The count of 2 relies on IdleAction having no outcome labels; an action with them would
    // bring success or failure triggers of its own.
    EXPECT_EQ(brain.NodeTriggers.size(), 2u); // the layer's "Init" and "Time Out"

    node.RemoveTimeOutTrigger(brain);
    EXPECT_EQ(node.TimeOutTrigger, 0);
    // Removal both zeroes the slot and deletes the trigger from the brain, so the old id no longer
    // resolves.
    EXPECT_EQ(brain.GetNodeTrigger(timeOut), nullptr);

    // A slot naming a trigger that is gone gets a new one.
    node.TimeOutTrigger = 999;
    node.AddTimeOutTrigger(brain);
    EXPECT_NE(brain.GetNodeTrigger(node.TimeOutTrigger), nullptr);
}

TEST(ActionNodeTriggers, PropertyWidthGrowsToTheWidestTriggerOrExtension) {
    Brain brain;
    brain.AddLayer("Main");
    const std::int32_t seek = brain.AddAction(0, 0, std::make_unique<SeekAction>(), {});
    ActionNode& node = *brain.GetAction(seek);
    const std::int32_t extension = brain.AddExtension(seek, std::make_unique<test::AimExtension>());
    node.AddExtension(extension);
    // SeekAction is used because its success label gives the node a success trigger to widen. The
    // node then takes 250 from the trigger and later 300 from the extension.
    brain.GetNodeTrigger(node.SuccessTrigger)->PropertyWidth = 250.0F;
    node.AdjustPropertyWidth(brain);
    EXPECT_EQ(node.PropertyWidth, 250.0F);
    brain.GetExtension(extension)->PropertyWidth = 300.0F;
    node.AdjustPropertyWidth(brain);
    EXPECT_EQ(node.PropertyWidth, 300.0F);
    brain.GetNodeTrigger(node.SuccessTrigger)->PropertyWidth = 50.0F;
    node.AdjustPropertyWidth(brain);
    EXPECT_EQ(node.PropertyWidth, 300.0F); // never narrows
}

// --- Save database -------------------------------------------------------------------------------

// One layer with an action whose "Hit" event trigger carries parameter variables, a listed
// variable and a parameter variable that no trigger carries.
class SaveDatabase : public ::testing::Test {
protected:
    // The layer comes first because the action is placed on layer 0. The "Hit" trigger gets its
    // parameter variables from its event, so Values[0] can be read as soon as it exists.
    SaveDatabase() {
        brain.AddLayer("Main");
        action = brain.AddAction(0, 0, std::make_unique<IdleAction>(), {});
        hit = brain.AddNodeTrigger("Hit", AIEvent::GetHit);
        brain.GetAction(action)->AddTrigger(hit);
        hitPosition = brain.GetNodeTrigger(hit)->Values[0];
        listed = brain.AddVariable(ValueType::Float, "Listed", VariableClass::Listed);
        orphan = brain.AddVariable(ValueType::Float, "Orphan", VariableClass::Parameter);
        target = brain.AddVariable(ValueType::Vector3, "Target", VariableClass::Listed);
    }

    // A save of target's value from operand, on layer 0.
    std::int32_t AddSave(const Value& operand) {
        // The constructor fills the save's value from the target variable; the next line replaces
        // it, so the operand alone decides where the save is listed.
        auto save = std::make_unique<SaveValue>(VariableReference(target), brain.GetVariable(target));
        save->Value = operand;
        return brain.AddExpression(0, 0, std::move(save), {});
    }

    // Returns a copy of the ids, so it must be called again after each rebuild to see the new
    // lists.
    std::vector<std::int32_t> HitSaves() const { return brain.GetNodeTrigger(hit)->Saves.Ids(); }
    std::vector<std::int32_t> GlobalSaves() const { return brain.GetLayer(0)->GlobalSaves.Ids(); }

    Brain brain;
    std::int32_t action = 0;
    std::int32_t hit = 0;
    std::int32_t hitPosition = 0;
    std::int32_t listed = 0;
    std::int32_t orphan = 0;
    std::int32_t target = 0;
};

TEST_F(SaveDatabase, SavesOfListedVariablesAreGlobalAndSavesOfParametersBelongToTheirTriggers) {
    const std::int32_t global = AddSave(Ref(listed));
    const std::int32_t constant = AddSave(Value(2.0F));
    const std::int32_t builtin = AddSave(Value::Builtin(BuiltinValue::SelfPosition));
    const std::int32_t nested = brain.AddExpression(0, 0, MakeSum({Value(1.0F), Ref(hitPosition)}), {});
    // Reads the parameter one step away: the save refers to the sum, and the sum's second operand
    // refers to hitPosition. The walk must follow expression references to list this save under
    // "Hit".
    const std::int32_t throughNested = AddSave(Ref(nested));
    const std::int32_t direct = AddSave(Ref(hitPosition));
    const std::int32_t orphaned = AddSave(Ref(orphan));

    brain.RebuildSaveDatabase();

    // Within each list the saves appear in the order they were added. Constants and built-in
    // values count as global, just like listed variables.
    EXPECT_THAT(GlobalSaves(), ElementsAre(global, constant, builtin));
    EXPECT_THAT(HitSaves(), ElementsAre(throughNested, direct));
    // A parameter no trigger carries still makes the save non-global: it lands nowhere.
    EXPECT_FALSE(brain.GetLayer(0)->GlobalSaves.Contains(orphaned));
    // The plain expression is no save and lands nowhere either.
    EXPECT_FALSE(brain.GetLayer(0)->GlobalSaves.Contains(nested));
}

TEST_F(SaveDatabase, RebuildingForgetsStaleEntriesAndListsEachSaveOncePerTrigger) {
    const std::int32_t save = AddSave(Ref(hitPosition));
    brain.GetNodeTrigger(hit)->AddSave(777);
    brain.GetLayer(0)->GlobalSaves.Append(778);
    brain.GetNodeTrigger(brain.GetLayer(0)->Entry->Init)->AddSave(779);

    brain.RebuildSaveDatabase();
    // The second run shows that lists are cleared before they are filled; otherwise the save would
    // appear twice under "Hit".
    brain.RebuildSaveDatabase();

    EXPECT_THAT(HitSaves(), ElementsAre(save));
    EXPECT_TRUE(brain.GetLayer(0)->GlobalSaves.IsAbsent());
    // The entry's "Init" is not in its trigger list, so its saves are not cleared.
    EXPECT_THAT(brain.GetNodeTrigger(brain.GetLayer(0)->Entry->Init)->Saves.Ids(), ElementsAre(779));
}

TEST_F(SaveDatabase, ACycleOfExpressionReferencesEndsTheWalk) {
    const std::int32_t first = brain.AddExpression(0, 0, MakeSum({}), {});
    const std::int32_t second = brain.AddExpression(0, 0, MakeSum({Ref(first)}), {});
    // The loop can only be closed now, because the first sum had to exist before the second could
    // name its id. The result is first -> second -> first.
    dynamic_cast<test::SumExpression*>(brain.GetExpression(first)->GetAttachment())->Values = {Ref(second)};
    const std::int32_t loopOnly = AddSave(Ref(first));
    // Puts the loop ahead of the parameter: the walk has to leave the cycle through second and
    // still go on to hitPosition, the next operand.
    const std::int32_t third = brain.AddExpression(0, 0, MakeSum({Ref(second), Ref(hitPosition)}), {});
    const std::int32_t loopAndParameter = AddSave(Ref(third));
    // A save that reads itself.
    const std::int32_t self = AddSave({});
    // The save's own id is known only once it has been added, so the self-reference is written
    // afterwards.
    dynamic_cast<SaveValue*>(brain.GetExpression(self)->GetAttachment())->Value = Ref(self);

    brain.RebuildSaveDatabase();

    // A loop that never reaches a parameter counts as reading none, so loopOnly and self are
    // global.
    EXPECT_THAT(GlobalSaves(), ElementsAre(loopOnly, self));
    EXPECT_THAT(HitSaves(), ElementsAre(loopAndParameter));
}

TEST_F(SaveDatabase, ASaveLandsInTheSavesOfEveryTriggerCarryingItsParameterAndOutcomeSlotsAreCleared) {
    // A parameter shared by two triggers (as after hand-editing) registers the save with both.
    const std::int32_t other = brain.AddNodeTrigger("Other");
    brain.GetNodeTrigger(other)->Values.Append(hitPosition);
    // Attaches the second trigger through the time-out slot rather than the trigger list, so the
    // rebuild has to visit outcome slots both to fill and to clear saves.
    brain.GetAction(action)->TimeOutTrigger = other;
    const std::int32_t save = AddSave(Ref(hitPosition));

    brain.RebuildSaveDatabase();
    EXPECT_THAT(HitSaves(), ElementsAre(save));
    EXPECT_THAT(brain.GetNodeTrigger(other)->Saves.Ids(), ElementsAre(save));

    // Once the save has left the layer's expression list, the next rebuild no longer files it, and
    // both triggers' lists return to absent rather than empty.
    brain.GetLayer(0)->RemoveExpression(save);
    brain.RebuildSaveDatabase();
    EXPECT_TRUE(brain.GetNodeTrigger(other)->Saves.IsAbsent());
    EXPECT_TRUE(brain.GetNodeTrigger(hit)->Saves.IsAbsent());
}

} // namespace
} // namespace kestrel::ai
