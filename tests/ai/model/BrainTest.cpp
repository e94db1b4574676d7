/*
 * Checks the graph that holds an AI's layers, actions, expressions, extensions, triggers and
 * variables. Items refer to one another by integers drawn from one shared counter, with 0 for none
 * and negative numbers for built-in values, while layers go by index. The tests build small
 * graphs, change them and look at what remains. Removing an action deletes it and clears
 * references to it at once, but its outcome triggers, and much of what a removed layer held, stay
 * until CollectGarbage runs. Several tests damage the graph on purpose, with cycles, empty slots
 * or a lagging counter, to show that walks still end.
 */
#include "ai/model/Brain.h"

#include "GraphFixtures.h"
#include "ModelFixtures.h"
#include "support/CaseNames.h"

#include <algorithm>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace kestrel::ai {
namespace {

using kestrel::testing::PrintTo;
using test::AimExtension;
using test::IdleAction;
using test::Ref;
using test::SeekAction;
using test::SumExpression;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

std::vector<std::int32_t> Ids(const IdArray& array) {
    return array.Ids();
}

// Keeps the map's own iteration order. Checks that list several keys with ElementsAre count on
// that order being ascending.
template <class Map> std::vector<std::int32_t> Keys(const Map& map) {
    std::vector<std::int32_t> keys;
    for (const auto& entry : map) {
        keys.push_back(entry.first);
    }
    return keys;
}

// --- Identifier issuance -------------------------------------------------------------------------

TEST(BrainIdentifiers, FreshBrainIssuesLayerInitThenSuperActionInnerInitThenItsOutcomes) {
    // AddLayer returns a layer index, here 0, and not an identifier. The counter holds the last
    // number issued, so it reads 1 once the layer's Init trigger exists.
    Brain brain;
    EXPECT_EQ(brain.AddLayer("Main"), 0);
    EXPECT_EQ(brain._id, 1);
    const Layer& layer = *brain.GetLayer(0);
    ASSERT_NE(layer.Entry, nullptr);
    EXPECT_EQ(layer.Entry->Init, 1);
    EXPECT_EQ(brain.GetNodeTrigger(1)->Name, "Init");
    EXPECT_EQ(brain.GetNodeTrigger(1)->Type, NodeTriggerType::Basic);

    // The arguments start with the layer index and the parent action, 0 meaning top level. The
    // inner entry's Init trigger is issued before the action's own number, which gives 2 for Init,
    // 3 for the action, then 4 and 5 for its outcomes.
    EXPECT_EQ(brain.AddSuperAction(0, 0, {10.0F, 20.0F}), 3);
    const ActionNode& super = *brain.GetAction(3);
    EXPECT_EQ(super.Name, "Super Action");
    EXPECT_EQ(super.Action(), nullptr);
    EXPECT_EQ(super.EditorPosition, glm::vec2(10.0F, 20.0F));
    ASSERT_NE(super.Entry, nullptr);
    EXPECT_EQ(super.Entry->Init, 2);
    EXPECT_EQ(super.SuccessTrigger, 4);
    EXPECT_EQ(super.FailureTrigger, 5);
    EXPECT_EQ(brain.GetNodeTrigger(4)->Name, "Done");
    EXPECT_EQ(brain.GetNodeTrigger(5)->Name, "Failure");
    EXPECT_TRUE(brain.GetNodeTrigger(4)->Values.IsAbsent());
    EXPECT_EQ(brain._id, 5);
    EXPECT_THAT(Ids(layer.Actions), ElementsAre(3));
}

TEST(BrainIdentifiers, EventTriggerTakesItsIdAfterOneParameterVariablePerPayloadSlot) {
    Brain brain;
    // GetHit carries three payload slots whose variables take 1 to 3, so the trigger itself gets
    // 4.
    const std::int32_t hit = brain.AddNodeTrigger("Hit", AIEvent::GetHit);
    EXPECT_EQ(hit, 4);
    const NodeTrigger& trigger = *brain.GetNodeTrigger(hit);
    EXPECT_EQ(trigger.Type, NodeTriggerType::Event);
    EXPECT_EQ(trigger.Event, AIEvent::GetHit);
    EXPECT_THAT(Ids(trigger.Values), ElementsAre(1, 2, 3));
    const std::vector<std::pair<std::string, ValueType>> expected{
        {"Position", ValueType::Vector3}, {"Normal", ValueType::Vector3}, {"Attacker", ValueType::SceneObject}};
    for (std::int32_t id = 1; id <= 3; ++id) {
        const Variable& variable = *brain.GetVariable(id);
        // The variables start at 1 in this fresh brain, so id - 1 is the index of the expected
        // slot.
        EXPECT_EQ(variable.Name, expected[static_cast<std::size_t>(id - 1)].first);
        EXPECT_EQ(variable.Value.Type, expected[static_cast<std::size_t>(id - 1)].second);
        EXPECT_EQ(variable.Class, VariableClass::Parameter);
    }

    // An event without payload makes no variables.
    const std::int32_t noTarget = brain.AddNodeTrigger("Lost", AIEvent::NoTarget);
    EXPECT_EQ(noTarget, 5);
    EXPECT_TRUE(brain.GetNodeTrigger(noTarget)->Values.IsAbsent());
}

TEST(BrainIdentifiers, ActionTakesItsIdThenItsSuccessTriggerAndParametersThenItsFailureTrigger) {
    Brain brain;
    brain.AddLayer("Main");
    // The layer's Init trigger has 1, so the action gets 2, its success trigger 3, the two
    // parameters 4 and 5, and the failure trigger 6. An outcome trigger thus comes before its
    // parameters, the reverse of an event trigger made by AddNodeTrigger.
    const std::int32_t seek = brain.AddAction(0, 0, std::make_unique<SeekAction>(), {});
    EXPECT_EQ(seek, 2);
    const ActionNode& node = *brain.GetAction(seek);
    EXPECT_EQ(node.Name, "Seek");
    EXPECT_EQ(node.SuccessTrigger, 3);
    EXPECT_EQ(brain.GetNodeTrigger(3)->Name, "Found");
    EXPECT_THAT(Ids(brain.GetNodeTrigger(3)->Values), ElementsAre(4, 5));
    EXPECT_EQ(brain.GetVariable(4)->Name, "Target");
    EXPECT_EQ(brain.GetVariable(5)->Value.Type, ValueType::Vector3);
    EXPECT_EQ(node.FailureTrigger, 6);
    EXPECT_EQ(brain.GetNodeTrigger(6)->Name, "Lost");

    // A class without labels gets no outcome triggers and consumes no further identifiers.
    const std::int32_t idle = brain.AddAction(0, 0, std::make_unique<IdleAction>(), {});
    EXPECT_EQ(idle, 7);
    EXPECT_EQ(brain.GetAction(idle)->SuccessTrigger, 0);
    EXPECT_EQ(brain.GetAction(idle)->FailureTrigger, 0);
    EXPECT_EQ(brain._id, 7);
}

TEST(BrainIdentifiers, ItemsOutsideTheLayerArrayAreMadeButListedNowhere) {
    Brain brain;
    brain.AddLayer("Main");
    // With a single layer, index 3 is past the end and -1 is below the start. Both calls still
    // return a usable identifier; they just skip the listing.
    const std::int32_t expression = brain.AddExpression(3, 0, std::make_unique<SumExpression>(), {});
    const std::int32_t comment = brain.AddComment(-1, 0, {});
    EXPECT_NE(brain.GetExpression(expression), nullptr);
    EXPECT_NE(brain.GetComment(comment), nullptr);
    EXPECT_FALSE(brain.IsExpressionPlaced(expression));
    EXPECT_TRUE(brain.GetLayer(0)->Comments.IsAbsent());
}

TEST(BrainIdentifiers, NeverReissuesAnIdentifierThatIsInUse) {
    // A loaded brain whose counter lags behind its items (bad data) must not overwrite them.
    Brain brain;
    const std::int32_t first = brain.AddVariable(ValueType::Float, "Health", VariableClass::Listed);
    const std::int32_t second = brain.AddTrigger("Alarm");
    // Numbers 1 and 2 are taken, one by a variable and one by a trigger. Issuing has to step over
    // both kinds to reach 3, because one number must not name two items even though they are kept
    // by kind.
    brain._id = 0;
    const std::int32_t next = brain.AddVariable(ValueType::Float, "Ammo", VariableClass::Listed);
    EXPECT_EQ(next, 3);
    EXPECT_EQ(brain.GetVariable(first)->Name, "Health");
    EXPECT_EQ(brain.GetTrigger(second)->Name, "Alarm");
}

// --- Names ---------------------------------------------------------------------------------------

struct NameCase {
    std::string name;
    std::vector<std::string> existing; // added first, under these names
    std::string added;
    std::string expected;
};

class BrainNames : public ::testing::TestWithParam<NameCase> {};

TEST_P(BrainNames, LayersVariablesAndTriggersTakeTheFirstFreeNumberedName) {
    const NameCase& c = GetParam();
    Brain brain;
    // Existing names pass through the same renaming. For TwoTaken, {"X", "X"} is stored as X and X
    // (1), which is why the name under test becomes X (2). A layer, a variable and a trigger can
    // share a name, since clashes count within one kind.
    for (const std::string& name : c.existing) {
        brain.AddLayer(name);
        brain.AddVariable(ValueType::Float, name, VariableClass::Listed);
        brain.AddTrigger(name);
    }
    const int layer = brain.AddLayer(c.added);
    const std::int32_t variable = brain.AddVariable(ValueType::Float, c.added, VariableClass::Visible);
    const std::int32_t trigger = brain.AddTrigger(c.added);
    EXPECT_EQ(brain.GetLayer(layer)->Name, c.expected);
    EXPECT_EQ(brain.GetVariable(variable)->Name, c.expected);
    EXPECT_EQ(brain.GetTrigger(trigger)->Name, c.expected);
}

// In RestartsAfterEachClash, X clashes with the second entry and becomes X (1), which clashes with
// the first entry, already passed by then. A single forward pass would miss that, so the
// comparison has to start over and ends at X (2).
INSTANTIATE_TEST_SUITE_P(Cases, BrainNames,
                         ::testing::Values(NameCase{"Free", {"Y"}, "X", "X"}, NameCase{"Taken", {"X"}, "X", "X (1)"},
                                           NameCase{"TwoTaken", {"X", "X"}, "X", "X (2)"},
                                           NameCase{"ThirdOfThree", {"X", "X (1)"}, "X", "X (2)"},
                                           NameCase{"NumberedOnlyIsNoClash", {"X (1)"}, "X", "X"},
                                           NameCase{"RestartsAfterEachClash", {"X (1)", "X"}, "X", "X (2)"},
                                           NameCase{"CaseSensitive", {"x"}, "X", "X"}),
                         ::testing::PrintToStringParamName());

TEST(BrainNamesOfVariables, ParametersKeepTheirNamesButCountAgainstOtherVariables) {
    Brain brain;
    std::vector<std::int32_t> listed;
    std::vector<std::int32_t> parameters;
    for (int i = 0; i < 3; ++i) {
        listed.push_back(brain.AddVariable(ValueType::Float, "X", VariableClass::Listed));
        // Event and outcome triggers bring their own parameter variables, so several with the same
        // name must be able to exist side by side. A name alone therefore does not identify a
        // variable.
        parameters.push_back(brain.AddVariable(ValueType::Vector3, "Position", VariableClass::Parameter));
    }
    EXPECT_EQ(brain.GetVariable(listed[0])->Name, "X");
    EXPECT_EQ(brain.GetVariable(listed[1])->Name, "X (1)");
    EXPECT_EQ(brain.GetVariable(listed[2])->Name, "X (2)");
    for (std::int32_t id : parameters) {
        EXPECT_EQ(brain.GetVariable(id)->Name, "Position");
    }
    // Three variables are called Position, yet the suffix is (1): the number counts the candidate
    // names tried, not the variables that clash.
    EXPECT_EQ(brain.GetVariable(brain.AddVariable(ValueType::Float, "Position", VariableClass::Listed))->Name,
              "Position (1)");
}

// --- Layers --------------------------------------------------------------------------------------

TEST(BrainLayers, MovesSwapNeighboursAndIgnoreTheEndsAndBadIndices) {
    Brain brain;
    brain.AddLayer("A");
    brain.AddLayer("B");
    brain.AddLayer("C");
    const auto names = [&] {
        std::string text;
        for (const auto& layer : brain.Layers) {
            text += layer->Name;
        }
        return text;
    };
    // Up means towards index 0. The first two calls would push a layer past an end and the next
    // two use indices outside 0 to 2, so the order stays as it was.
    brain.MoveLayerUp(0);
    brain.MoveLayerDown(2);
    brain.MoveLayerUp(3);
    brain.MoveLayerDown(-1);
    EXPECT_EQ(names(), "ABC");
    // C at index 2 trades places with B and gives ACB; moving index 0 down then trades A with C
    // and gives CAB.
    brain.MoveLayerUp(2);
    EXPECT_EQ(names(), "ACB");
    brain.MoveLayerDown(0);
    EXPECT_EQ(names(), "CAB");
    EXPECT_EQ(brain.GetLayer(3), nullptr);
    EXPECT_EQ(brain.GetLayer(-1), nullptr);
    brain.RemoveLayer(3);
    EXPECT_EQ(brain.Layers.size(), 3u);
}

TEST(BrainLayers, ReadersSkipALayerSlotThatHoldsNone) {
    Brain brain;
    brain.AddLayer("A");
    const std::int32_t action = brain.AddAction(0, 0, std::make_unique<IdleAction>(), {});
    // An empty slot still occupies index 1. An action aimed at it gets an identifier but no
    // listing, the next layer lands at index 2, and the search for a free name passes over the gap
    // and still finds the A at index 0.
    brain.Layers.push_back(nullptr);
    EXPECT_EQ(brain.AddAction(1, 0, std::make_unique<IdleAction>(), {}), action + 1);
    EXPECT_TRUE(brain.IsActionPlaced(action));
    brain.RemoveAction(action);
    EXPECT_EQ(brain.AddLayer("A"), 2);
    EXPECT_EQ(brain.GetLayer(2)->Name, "A (1)");
    // The action aimed at the empty slot is placed nowhere, so there is something to collect.
    EXPECT_TRUE(brain.CollectGarbage());
}

// --- Removal -------------------------------------------------------------------------------------

// A layer with a super action S holding an action C (with an extension and an event trigger),
// a nested super action N holding action D, and an expression E; plus a top-level action O whose
// triggers lead into C and watch E.
class BrainCascade : public ::testing::Test {
protected:
    BrainCascade() {
        brain.AddLayer("Main");
        super = brain.AddSuperAction(0, 0, {});
        child = brain.AddAction(0, super, std::make_unique<SeekAction>(), {});
        nested = brain.AddSuperAction(0, super, {});
        grandchild = brain.AddAction(0, nested, std::make_unique<IdleAction>(), {});
        expression = brain.AddExpression(0, super, std::make_unique<SumExpression>(), {});
        // The brain creates the extension and issues its number, but the action does not list it
        // until the node's own AddExtension is called. AddNodeTrigger and AddTrigger are split in
        // the same way.
        extension = brain.AddExtension(child, std::make_unique<AimExtension>());
        brain.GetAction(child)->AddExtension(extension);
        childEvent = brain.AddNodeTrigger("Hit", AIEvent::GetHit);
        brain.GetAction(child)->AddTrigger(childEvent);
        // Copied now, because the trigger and its list are gone once the removal under test has
        // run.
        childEventValues = brain.GetNodeTrigger(childEvent)->Values.Ids();

        outside = brain.AddAction(0, 0, std::make_unique<IdleAction>(), {});
        toChild = brain.AddNodeTrigger("Go");
        brain.GetNodeTrigger(toChild)->Target = child;
        brain.GetAction(outside)->AddTrigger(toChild);
        watch = brain.AddNodeExpressionTrigger("Watch", true);
        // Ref makes a Float reference here, and a later check relies on that type outlasting the
        // reference.
        brain.GetNodeTrigger(watch)->Expression = Ref(expression);
        brain.GetAction(outside)->AddTrigger(watch);
    }

    Brain brain;
    // Identifiers rather than pointers, so they can still be looked up after the items they name
    // have been removed.
    std::int32_t super = 0;
    std::int32_t child = 0;
    std::int32_t nested = 0;
    std::int32_t grandchild = 0;
    std::int32_t expression = 0;
    std::int32_t extension = 0;
    std::int32_t childEvent = 0;
    std::vector<std::int32_t> childEventValues;
    std::int32_t outside = 0;
    std::int32_t toChild = 0;
    std::int32_t watch = 0;
};

TEST_F(BrainCascade, RemovingASuperActionTakesItsWholeContentAndSweepsReferences) {
    // Read before the removal, since the nodes that hold these numbers are deleted by it.
    const std::int32_t superDone = brain.GetAction(super)->SuccessTrigger;
    const std::int32_t childFound = brain.GetAction(child)->SuccessTrigger;

    brain.RemoveAction(super);

    // The cascade follows parents downwards: super takes child and nested, and nested takes
    // grandchild. Only the top-level action outside that tree is left.
    EXPECT_THAT(Keys(brain.Actions), ElementsAre(outside));
    EXPECT_THAT(Keys(brain.Expressions), IsEmpty());
    EXPECT_THAT(Keys(brain.Extensions), IsEmpty());
    // A trigger listed on a removed action goes at once, together with its parameter variables,
    // unlike the outcome triggers checked further down.
    EXPECT_EQ(brain.GetNodeTrigger(childEvent), nullptr);
    for (std::int32_t id : childEventValues) {
        EXPECT_EQ(brain.GetVariable(id), nullptr);
    }
    EXPECT_THAT(Ids(brain.GetLayer(0)->Actions), ElementsAre(outside));
    EXPECT_THAT(Ids(brain.GetLayer(0)->Expressions), IsEmpty());
    // The trigger belongs to an action that survives, so it stays in the graph with its target
    // reset to 0 and leads nowhere.
    EXPECT_EQ(brain.GetNodeTrigger(toChild)->Target, 0);
    EXPECT_EQ(brain.GetNodeTrigger(watch)->Expression.ID, 0);
    EXPECT_EQ(brain.GetNodeTrigger(watch)->Expression.Type, ValueType::Float);
    // Outcome triggers of removed actions wait for the garbage collector.
    EXPECT_NE(brain.GetNodeTrigger(superDone), nullptr);
    EXPECT_NE(brain.GetNodeTrigger(childFound), nullptr);

    EXPECT_TRUE(brain.CollectGarbage());
    EXPECT_EQ(brain.GetNodeTrigger(superDone), nullptr);
    EXPECT_EQ(brain.GetNodeTrigger(childFound), nullptr);
    // What is left is the layer's own Init trigger and the two triggers listed on the outside
    // action.
    EXPECT_THAT(Keys(brain.NodeTriggers), ElementsAre(brain.GetLayer(0)->Entry->Init, toChild, watch));
    // Only the variables of triggers still in the graph remain.
    EXPECT_THAT(Keys(brain.Variables), IsEmpty());
    // A false return means that nothing was removed: the first pass left no further garbage behind
    // it.
    EXPECT_FALSE(brain.CollectGarbage());
}

TEST_F(BrainCascade, RemovingAnActionTwiceListedOnALayerTakesOnlyTheFirstListing) {
    brain.GetLayer(0)->AddAction(outside);
    brain.RemoveAction(outside);
    EXPECT_EQ(brain.GetAction(outside), nullptr);
    // The remaining entry names an action that no longer exists, so code that walks a layer's list
    // has to cope with GetAction returning null.
    EXPECT_EQ(std::count(brain.GetLayer(0)->Actions.begin(), brain.GetLayer(0)->Actions.end(), outside), 1);
}

TEST_F(BrainCascade, RemovingAnAbsentIdentifierStillSweepsItsReferences) {
    brain.RemoveAction(999);
    brain.GetNodeTrigger(toChild)->Target = 999;
    // Target holds an action's number, yet removing a variable with the same number clears it. The
    // sweep compares numbers and not kinds, which works because all kinds draw on one counter.
    brain.RemoveVariable(999);
    EXPECT_EQ(brain.GetNodeTrigger(toChild)->Target, 0);
    // The fixture's five actions are super, child, nested, grandchild and outside; removing an
    // unknown number must take none of them.
    EXPECT_EQ(brain.Actions.size(), 5u);
}

TEST(BrainRemoval, AParentCycleEndsTheCascade) {
    // Bad data: two actions naming each other as parent. Removal must end and take both.
    Brain brain;
    brain.AddLayer("Main");
    const std::int32_t a = brain.AddAction(0, 0, std::make_unique<IdleAction>(), {});
    const std::int32_t b = brain.AddAction(0, a, std::make_unique<IdleAction>(), {});
    const std::int32_t self = brain.AddAction(0, 0, std::make_unique<IdleAction>(), {});
    // Now a is a child of b and b a child of a, while self is its own child. A cascade that went
    // into children without noticing the ones already being removed would not come back.
    brain.GetAction(a)->Parent = b;
    brain.GetAction(self)->Parent = self;
    brain.RemoveAction(a);
    brain.RemoveAction(self);
    EXPECT_THAT(Keys(brain.Actions), IsEmpty());
    EXPECT_THAT(Ids(brain.GetLayer(0)->Actions), IsEmpty());
}

TEST(BrainRemoval, RemovingANodeTriggerRemovesItsParameterVariablesAndItsListings) {
    Brain brain;
    brain.AddLayer("Main");
    const std::int32_t action = brain.AddAction(0, 0, std::make_unique<IdleAction>(), {});
    const std::int32_t heard = brain.AddNodeTrigger("Heard", AIEvent::HearFriendTarget);
    const std::vector<std::int32_t> values = brain.GetNodeTrigger(heard)->Values.Ids();
    ASSERT_EQ(values.size(), 4u);
    // The same trigger is listed on an action and on the layer's Any node, so a single removal has
    // to search both places.
    brain.GetAction(action)->AddTrigger(heard);
    brain.GetLayer(0)->Any->AddTrigger(heard);
    // A listed variable with no link to the trigger; it shows that the removal is limited to the
    // trigger's own parameters.
    const std::int32_t kept = brain.AddVariable(ValueType::Float, "Kept", VariableClass::Listed);

    brain.RemoveNodeTrigger(heard);

    EXPECT_EQ(brain.GetNodeTrigger(heard), nullptr);
    EXPECT_THAT(Keys(brain.Variables), ElementsAre(kept));
    EXPECT_TRUE(brain.GetAction(action)->Triggers.IsEmpty());
    EXPECT_TRUE(brain.GetLayer(0)->Any->Triggers.IsEmpty());
}

TEST(BrainRemoval, ATriggerOnASuperActionsInnerNodeStaysListedThereButResolvesToNothing) {
    Brain brain;
    brain.AddLayer("Main");
    const std::int32_t super = brain.AddSuperAction(0, 0, {});
    const std::int32_t leave = brain.AddNodeTrigger("Leave");
    brain.GetExit(super)->AddTrigger(leave);
    EXPECT_TRUE(brain.IsNodeTriggerPlaced(leave, true));
    brain.RemoveNodeTrigger(leave);
    // Removing a trigger does not touch the list of a super action's Exit node. The old number
    // stays there, so a reader of that list must accept that GetNodeTrigger may give null.
    EXPECT_THAT(Ids(brain.GetExit(super)->Triggers), ElementsAre(leave));
    EXPECT_EQ(brain.GetNodeTrigger(leave), nullptr);
}

// --- Garbage collection --------------------------------------------------------------------------

TEST(BrainGarbage, ARemovedLayersItemsGoAtTheNextCollectionWithTheirParameterVariables) {
    Brain brain;
    brain.AddLayer("Doomed");
    brain.AddLayer("Kept");
    const std::int32_t action = brain.AddAction(0, 0, std::make_unique<SeekAction>(), {});
    const std::int32_t extension = brain.AddExtension(action, std::make_unique<AimExtension>());
    brain.GetAction(action)->AddExtension(extension);
    const std::int32_t expression = brain.AddExpression(0, 0, std::make_unique<SumExpression>(), {});
    const std::int32_t comment = brain.AddComment(0, 0, {});
    const std::int32_t entryEvent = brain.AddNodeTrigger("Seen", AIEvent::Dead);
    // Puts a trigger directly on the layer's Entry node, so it loses its place with the layer and
    // not with an action.
    brain.GetLayer(0)->Entry->AddTrigger(entryEvent);
    const std::int32_t doomedInit = brain.GetLayer(0)->Entry->Init;
    const std::int32_t found = brain.GetAction(action)->SuccessTrigger;
    // The numbers have to be saved here, since the trigger that lists them is collected later in
    // the test.
    const std::vector<std::int32_t> foundValues = brain.GetNodeTrigger(found)->Values.Ids();

    const std::int32_t keptAction = brain.AddAction(1, 0, std::make_unique<SeekAction>(), {});
    const std::int32_t keptExpression = brain.AddExpression(1, 0, std::make_unique<SumExpression>(), {});
    const std::int32_t listed = brain.AddVariable(ValueType::Float, "Listed", VariableClass::Listed);
    const std::size_t keptVariables = 3; // "Listed" and the kept action's two success parameters

    // Removing a layer deletes its actions at once but leaves expressions, extensions and triggers
    // behind. Until the next collection the brain therefore holds items without an owner, such as
    // an extension whose action is gone.
    brain.RemoveLayer(0);
    EXPECT_EQ(brain.GetAction(action), nullptr);
    EXPECT_NE(brain.GetExpression(expression), nullptr);
    EXPECT_NE(brain.GetExtension(extension), nullptr);
    EXPECT_NE(brain.GetNodeTrigger(found), nullptr);

    EXPECT_TRUE(brain.CollectGarbage());
    EXPECT_EQ(brain.GetExpression(expression), nullptr);
    EXPECT_EQ(brain.GetExtension(extension), nullptr);
    for (std::int32_t id : {found, entryEvent, doomedInit}) {
        EXPECT_EQ(brain.GetNodeTrigger(id), nullptr) << id;
    }
    for (std::int32_t id : foundValues) {
        EXPECT_EQ(brain.GetVariable(id), nullptr) << id;
    }
    // Comments are not collected, so this one outlives its layer and can still be looked up.
    EXPECT_NE(brain.GetComment(comment), nullptr);
    EXPECT_NE(brain.GetAction(keptAction), nullptr);
    EXPECT_NE(brain.GetExpression(keptExpression), nullptr);
    EXPECT_NE(brain.GetNodeTrigger(brain.GetAction(keptAction)->SuccessTrigger), nullptr);
    EXPECT_NE(brain.GetVariable(listed), nullptr);
    // The total also covers the parameters that the Dead event may have brought: one left over
    // would raise the count above three.
    EXPECT_EQ(brain.Variables.size(), keptVariables);

    EXPECT_FALSE(brain.CollectGarbage());
}

// --- Queries -------------------------------------------------------------------------------------

TEST(BrainQueries, RootActionWalksParentsUpToTheTopOrTillTheGivenParent) {
    Brain brain;
    brain.AddLayer("Main");
    const std::int32_t a = brain.AddSuperAction(0, 0, {});
    const std::int32_t b = brain.AddSuperAction(0, a, {});
    const std::int32_t c = brain.AddAction(0, b, std::make_unique<IdleAction>(), {});

    // The chain runs from c to b to a. The answer is the action on that chain whose parent is the
    // given one, so stopping at a yields b and stopping at b yields c itself. Stopping at 0 yields
    // the top-level action a.
    EXPECT_EQ(brain.GetRootActionIdTill(c, a), b);
    EXPECT_EQ(brain.GetRootActionIdTill(c, b), c);
    EXPECT_EQ(brain.GetRootActionIdTill(c, 0), a);
    // No action on the chain has c as its parent, so nothing qualifies and the answer is 0.
    EXPECT_EQ(brain.GetRootActionIdTill(c, c), 0);
    EXPECT_EQ(brain.GetRootActionIdTill(a, b), 0); // walking up from a never meets b
    EXPECT_EQ(brain.GetRootActionId(c), a);
    EXPECT_EQ(brain.GetRootActionId(a), a);
    EXPECT_EQ(brain.GetRootActionId(0), 0);

    // A broken chain ends with the last id reached; a Parent cycle ends too.
    brain.GetAction(a)->Parent = 99;
    // The result may name no action at all: 99 is returned although nothing has that number, so
    // callers have to check the lookup that follows.
    EXPECT_EQ(brain.GetRootActionId(c), 99);
    brain.GetAction(a)->Parent = c;
    const std::int32_t root = brain.GetRootActionId(c);
    // Within a cycle no action is the root, so the test accepts whichever member the walk stops
    // at. The last check expects 0, because no member has 0 as its parent.
    EXPECT_TRUE(root == a || root == b || root == c);
    EXPECT_EQ(brain.GetRootActionIdTill(c, 0), 0);
}

TEST(BrainQueries, TextNamesBuiltinsVariablesAndExpressions) {
    Brain brain;
    brain.AddLayer("Main");
    const std::int32_t health = brain.AddVariable(ValueType::Float, "Health", VariableClass::Listed);
    const std::int32_t sum =
        brain.AddExpression(0, 0, test::MakeSum({Ref(health), Value::Builtin(BuiltinValue::AliveTime)}), {});
    const std::int32_t empty = brain.AddExpression(0, 0, nullptr, {});
    const std::int32_t comment = brain.AddComment(0, 0, {});

    // Built-in values are addressed by their negated enum value, which keeps them clear of issued
    // numbers, as those start at 1.
    EXPECT_EQ(brain.GetText(-static_cast<std::int32_t>(BuiltinValue::SelfPosition)), "SelfPosition");
    EXPECT_EQ(brain.GetText(-16), "EquipppedWeaponType");
    EXPECT_EQ(brain.GetText(-21), "IsInCover");
    // Number 21 still has a name and 22 has none, in which case the number is returned without its
    // sign.
    EXPECT_EQ(brain.GetText(-22), "22");
    // The smallest 32-bit integer has no positive counterpart of the same width. Negating it
    // directly would overflow, so the magnitude has to be worked out in a wider or unsigned type.
    EXPECT_EQ(brain.GetText(std::numeric_limits<std::int32_t>::min()), "2147483648");
    EXPECT_EQ(brain.GetText(health), "Health");
    // Operands are named by the same lookup, one through a variable's number and the other through
    // a negative built-in number.
    EXPECT_EQ(brain.GetText(sum), "Sum(Health, AliveTime)");
    // An expression node without an attachment reads as None, just like a comment, the number 0
    // and an unknown number.
    EXPECT_EQ(brain.GetText(empty), "None");
    EXPECT_EQ(brain.GetText(comment), "None");
    EXPECT_EQ(brain.GetText(0), "None");
    EXPECT_EQ(brain.GetText(1234), "None");
}

TEST(BrainQueries, ValueTypeResolvesConstantsVariablesAndExpressionsOnly) {
    Brain brain;
    brain.AddLayer("Main");
    const std::int32_t where = brain.AddVariable(ValueType::Vector3, "Where", VariableClass::Listed);
    const std::int32_t sum = brain.AddExpression(0, 0, test::MakeSum({Ref(where)}), {});
    const std::int32_t empty = brain.AddExpression(0, 0, nullptr, {});

    EXPECT_EQ(brain.GetValueType(Value("text")), ValueType::Text);
    // The reference claims Float, but the type comes from what it points to. The variable is a
    // Vector3, and the sum takes that type from its operand.
    EXPECT_EQ(brain.GetValueType(Value::Variable(ValueType::Float, where)), ValueType::Vector3);
    EXPECT_EQ(brain.GetValueType(Value::Variable(ValueType::Float, sum)), ValueType::Vector3);
    EXPECT_EQ(brain.GetValueType(Value::Variable(ValueType::Float, empty)), ValueType::Unknown);
    // Built-in values are not resolved here, so even a position comes back as Unknown.
    EXPECT_EQ(brain.GetValueType(Value::Builtin(BuiltinValue::SelfPosition)), ValueType::Unknown);
    EXPECT_EQ(brain.GetValueType(Value::Variable(ValueType::Float, 777)), ValueType::Unknown);
}

TEST(BrainQueries, ExpressionReferenceCyclesEndNamingAndTyping) {
    // Expressions are expected to form no cycle; an edited brain may hold one all the same.
    Brain brain;
    brain.AddLayer("Main");
    const std::int32_t first = brain.AddExpression(0, 0, std::make_unique<SumExpression>(), {});
    const std::int32_t second = brain.AddExpression(0, 0, test::MakeSum({Ref(first)}), {});
    auto* firstSum = dynamic_cast<SumExpression*>(brain.GetExpression(first)->GetAttachment());
    // The cycle can be closed only after both expressions exist, because each needs the other's
    // number.
    firstSum->Values = {Ref(second)};

    // Naming goes from first to second and meets first again. That repeated visit yields None
    // instead of recursing, which gives two nested sums around it. Typing follows the same path
    // and ends in Unknown.
    EXPECT_EQ(brain.GetText(first), "Sum(Sum(None))");
    EXPECT_EQ(brain.GetValueType(Ref(first)), ValueType::Unknown);
}

TEST(BrainQueries, PlacementAndUseOfVariablesAndTriggers) {
    Brain brain;
    brain.AddLayer("Main");
    const std::int32_t placed = brain.AddAction(0, 0, std::make_unique<SeekAction>(), {});
    // Layer index -1 leaves this action in no layer, so it serves as an owner that exists without
    // being placed.
    const std::int32_t loose = brain.AddAction(-1, 0, std::make_unique<SeekAction>(), {});
    const std::int32_t onPlaced = brain.AddExtension(placed, std::make_unique<AimExtension>());
    const std::int32_t onLoose = brain.AddExtension(loose, std::make_unique<AimExtension>());
    brain.GetAction(placed)->AddExtension(onPlaced);
    brain.GetAction(loose)->AddExtension(onLoose);
    brain.GetAction(loose)->AddTimeOutTrigger(brain);
    const std::int32_t timeOut = brain.GetAction(loose)->TimeOutTrigger;

    EXPECT_TRUE(brain.IsActionPlaced(placed));
    EXPECT_FALSE(brain.IsActionPlaced(loose));
    // With false it is enough that some action lists the extension. With true that action must
    // itself be placed in a layer, which the loose one is not. The trigger query takes its flag in
    // the same way.
    EXPECT_TRUE(brain.IsExtensionPlaced(onLoose, false));
    EXPECT_FALSE(brain.IsExtensionPlaced(onLoose, true));
    EXPECT_TRUE(brain.IsExtensionPlaced(onPlaced, true));
    EXPECT_TRUE(brain.IsNodeTriggerPlaced(timeOut, false));
    EXPECT_FALSE(brain.IsNodeTriggerPlaced(timeOut, true));
    EXPECT_TRUE(brain.IsNodeTriggerPlaced(brain.GetLayer(0)->Entry->Init, true));

    const std::int32_t byField = brain.AddVariable(ValueType::Vector3, "ByField", VariableClass::Listed);
    const std::int32_t byOutput = brain.AddVariable(ValueType::Float, "ByOutput", VariableClass::Listed);
    const std::int32_t byElement = brain.AddVariable(ValueType::Float, "ByElement", VariableClass::Listed);
    const std::int32_t byCondition = brain.AddVariable(ValueType::Boolean, "ByCondition", VariableClass::Listed);
    const std::int32_t byExtension = brain.AddVariable(ValueType::Float, "ByExtension", VariableClass::Listed);
    auto* seek = dynamic_cast<SeekAction*>(brain.GetAction(placed)->GetAttachment());
    seek->Position = Ref(byField);
    seek->Output = VariableReference(byOutput);
    seek->Values = {Ref(byElement)};
    dynamic_cast<AimExtension*>(brain.GetExtension(onLoose)->GetAttachment())->Target = Ref(byExtension);
    // This condition trigger is not listed on any node, yet the variable it tests must still count
    // as used.
    const std::int32_t condition = brain.AddNodeExpressionTrigger("When", true);
    brain.GetNodeTrigger(condition)->Expression = Ref(byCondition);
    const std::int32_t alarm = brain.AddTrigger("Alarm");
    const std::int32_t custom = brain.AddNodeCustomTrigger("Custom", alarm);

    EXPECT_TRUE(brain.IsUsingVariable(byField));
    EXPECT_TRUE(brain.IsUsingVariable(byOutput));
    // References inside array fields are not looked at, so a false answer does not prove that no
    // reference is left.
    EXPECT_FALSE(brain.IsUsingVariable(byElement));
    EXPECT_TRUE(brain.IsUsingVariable(byCondition));
    // The extension sits on an action outside the layers. Use is judged without regard to
    // placement.
    EXPECT_TRUE(brain.IsUsingVariable(byExtension));
    EXPECT_TRUE(brain.IsUsingTrigger(alarm));
    // The alarm's number is still stored in the trigger, but a Basic trigger does not count as
    // using it: the type decides.
    brain.GetNodeTrigger(custom)->Type = NodeTriggerType::Basic;
    EXPECT_FALSE(brain.IsUsingTrigger(alarm));
}

TEST(BrainQueries, SpecialNodesComeFromTheSuperActionOrElseTheLayer) {
    Brain brain;
    brain.AddLayer("Main");
    const std::int32_t super = brain.AddSuperAction(0, 0, {});
    const std::int32_t plain = brain.AddAction(0, 0, std::make_unique<IdleAction>(), {});
    Layer& layer = *brain.GetLayer(0);
    ActionNode& node = *brain.GetAction(super);
    // These are borrowed pointers to nodes owned by the action or the layer, so they must not be
    // kept beyond a removal.
    EXPECT_EQ(brain.GetEntry(layer, super), node.Entry.get());
    EXPECT_EQ(brain.GetAny(layer, super), node.Any.get());
    EXPECT_EQ(brain.GetExit(super), node.Exit.get());
    EXPECT_EQ(brain.GetFail(super), node.Fail.get());
    EXPECT_EQ(brain.GetEntry(layer, 0), layer.Entry.get());
    EXPECT_EQ(brain.GetAny(layer, 0), layer.Any.get());
    // GetExit takes no layer, so with 0 for the parent there is nothing to fall back on.
    EXPECT_EQ(brain.GetExit(0), nullptr);
    // A plain action has no inner nodes.
    EXPECT_EQ(brain.GetEntry(layer, plain), nullptr);
    // An action number that has no inner nodes gives null and does not fall back to the layer's
    // nodes, so callers must check before using the result.
    EXPECT_EQ(brain.GetFail(plain), nullptr);
}

// The slot name and type are compared when found is true; the other cases carry fillers that are
// not read.
struct InfoCase {
    std::string name;
    AIEvent event;
    int index;
    bool found;
    std::string slotName;
    ValueType type;
};

class BrainEventInfo : public ::testing::TestWithParam<InfoCase> {};

TEST_P(BrainEventInfo, NamesAndTypesPayloadSlots) {
    const InfoCase& c = GetParam();
    const std::optional<ValueDesc> info = Brain::GetInfo(c.event, c.index);
    // ASSERT ends the test on a mismatch, so the empty optional is not dereferenced below.
    ASSERT_EQ(info.has_value(), c.found);
    if (c.found) {
        EXPECT_EQ(info->Name, c.slotName);
        EXPECT_EQ(info->Type, c.type);
    }
}

// GetHit has slots 0 to 2, which makes 2 the last valid index and 3 the first past the end. Index
// -1 and a number that is no event must also give an empty result and not read outside a table.
INSTANTIATE_TEST_SUITE_P(
    Cases, BrainEventInfo,
    ::testing::Values(
        InfoCase{"SelfDeadHasNone", AIEvent::SelfDead, 0, false, "", ValueType::Unknown},
        InfoCase{"SelfSpawnedHasObject", AIEvent::SelfSpawned, 0, true, "Object", ValueType::SceneObject},
        InfoCase{"GetHitAttacker", AIEvent::GetHit, 2, true, "Attacker", ValueType::SceneObject},
        InfoCase{"GetHitPastEnd", AIEvent::GetHit, 3, false, "", ValueType::Unknown},
        InfoCase{"FriendTargetSender", AIEvent::HearFriendTarget, 3, true, "Sender", ValueType::SceneObject},
        InfoCase{"FriendTargetVisible", AIEvent::HearFriendTarget, 2, true, "Is Visible", ValueType::Boolean},
        InfoCase{"NegativeIndex", AIEvent::Search, -1, false, "", ValueType::Unknown},
        InfoCase{"NotAMember", static_cast<AIEvent>(99), 0, false, "", ValueType::Unknown}),
    ::testing::PrintToStringParamName());

// --- Reference sweep -----------------------------------------------------------------------------

TEST(BrainClearValue, SweepsListsSlotsTargetsConditionsAndFieldsButNotInnerNodesOrVariables) {
    Brain brain;
    brain.AddLayer("Main");
    const std::int32_t super = brain.AddSuperAction(0, 0, {});
    const std::int32_t seek = brain.AddAction(0, super, std::make_unique<SeekAction>(), {});
    const std::int32_t sum = brain.AddExpression(0, 0, std::make_unique<SumExpression>(), {});
    const std::int32_t aim = brain.AddExtension(seek, std::make_unique<AimExtension>());
    const std::int32_t edge = brain.AddNodeExpressionTrigger("Edge", false);
    const std::int32_t holder = brain.AddVariable(ValueType::Float, "Holder", VariableClass::Listed);
    // No item has this number. The sweep goes by number alone, so references can be planted
    // without creating and removing a real item.
    const std::int32_t gone = 500;

    Layer& layer = *brain.GetLayer(0);
    layer.Entry->AddTrigger(gone);
    layer.Any->AddTrigger(gone);
    ActionNode& seekNode = *brain.GetAction(seek);
    seekNode.AddTrigger(gone);
    seekNode.SuccessTrigger = gone;
    seekNode.TimeLimit = Ref(gone);
    brain.GetExit(super)->AddTrigger(gone);
    dynamic_cast<SeekAction*>(seekNode.GetAttachment())->Position = Value::Variable(ValueType::Vector3, gone);
    dynamic_cast<SumExpression*>(brain.GetExpression(sum)->GetAttachment())->Values = {Ref(gone), Ref(holder)};
    dynamic_cast<AimExtension*>(brain.GetExtension(aim)->GetAttachment())->Target = Ref(gone);
    brain.GetNodeTrigger(edge)->Target = gone;
    brain.GetNodeTrigger(edge)->Expression = Ref(gone);
    brain.GetVariable(holder)->Value = Ref(gone);

    brain.ClearValue(gone);

    EXPECT_TRUE(layer.Entry->Triggers.IsEmpty());
    EXPECT_TRUE(layer.Any->Triggers.IsEmpty());
    EXPECT_TRUE(seekNode.Triggers.IsEmpty());
    EXPECT_EQ(seekNode.SuccessTrigger, 0);
    // Just the slot that held the number is reset; the failure trigger beside it keeps its own.
    EXPECT_NE(seekNode.FailureTrigger, 0);
    // An action's time limit is outside the sweep and keeps pointing at the missing item, as does
    // the value stored in a variable, checked at the end.
    EXPECT_EQ(seekNode.TimeLimit.ID, gone);
    EXPECT_THAT(Ids(brain.GetExit(super)->Triggers), ElementsAre(gone));
    // The Position field is slot 0 of the attachment. It has become a constant and keeps its type,
    // so the field remains usable as a Vector3.
    const Value position = seekNode.GetValue(0);
    EXPECT_TRUE(position.IsConstant());
    EXPECT_EQ(position.Type, ValueType::Vector3);
    // The sum's operands begin at slot 1, so slot 1 held the number being cleared and slot 2 holds
    // the reference to the holder, which must stay.
    EXPECT_EQ(brain.GetExpression(sum)->GetValue(1).ID, 0);
    EXPECT_EQ(brain.GetExpression(sum)->GetValue(2).ID, holder);
    EXPECT_EQ(brain.GetExtension(aim)->GetValue(0).ID, 0);
    EXPECT_EQ(brain.GetNodeTrigger(edge)->Target, 0);
    EXPECT_EQ(brain.GetNodeTrigger(edge)->Expression.ID, 0);
    EXPECT_EQ(brain.GetVariable(holder)->Value.ID, gone);
}

// --- Loading -------------------------------------------------------------------------------------

TEST(BrainLoad, AfterLoadingEveryActionsOutcomeTriggersFollowItsCurrentClass) {
    Brain brain;
    brain.AddLayer("Main");
    const std::int32_t seek = brain.AddAction(0, 0, std::make_unique<SeekAction>(), {});
    const std::int32_t lostClass = brain.AddAction(0, 0, std::make_unique<SeekAction>(), {});
    ActionNode& renamed = *brain.GetAction(seek);
    const std::int32_t found = renamed.SuccessTrigger;
    const std::int32_t lost = renamed.FailureTrigger;
    // Saved before loading is simulated, because the list shrinks from two parameters to one.
    const std::vector<std::int32_t> foundValues = brain.GetNodeTrigger(found)->Values.Ids();

    // As the loader leaves them: one class changed its outcomes, one no longer resolves.
    renamed.SetAttachment(std::make_unique<test::SeekRenamedAction>());
    brain.GetAction(lostClass)->SetAttachment(nullptr);
    const std::int32_t before = brain._id;

    // Brings the outcome triggers into line with the attached classes. Existing triggers and
    // variables are reused where possible, so links from elsewhere in the graph that name them by
    // number stay valid.
    brain.OnAfterDeserialize();

    EXPECT_EQ(renamed.SuccessTrigger, found);
    EXPECT_EQ(brain.GetNodeTrigger(found)->Name, "Seen");
    // The first parameter keeps its number and takes on the new name and type, while the second
    // has no counterpart in the new class and is deleted.
    EXPECT_THAT(Ids(brain.GetNodeTrigger(found)->Values), ElementsAre(foundValues[0]));
    EXPECT_EQ(brain.GetVariable(foundValues[0])->Name, "Speed");
    EXPECT_EQ(brain.GetVariable(foundValues[0])->Value.Type, ValueType::Speed);
    EXPECT_EQ(brain.GetVariable(foundValues[1]), nullptr);
    // The new class has no failure outcome, so the old trigger is removed and the action's slot
    // goes back to 0.
    EXPECT_EQ(renamed.FailureTrigger, 0);
    EXPECT_EQ(brain.GetNodeTrigger(lost), nullptr);

    // An action without an attachment gets the same Done and Failure outcomes as a super action,
    // and its success trigger loses its parameters.
    const ActionNode& unresolved = *brain.GetAction(lostClass);
    EXPECT_EQ(brain.GetNodeTrigger(unresolved.SuccessTrigger)->Name, "Done");
    EXPECT_TRUE(brain.GetNodeTrigger(unresolved.SuccessTrigger)->Values.IsAbsent());
    EXPECT_EQ(brain.GetNodeTrigger(unresolved.FailureTrigger)->Name, "Failure");
    EXPECT_EQ(brain._id, before); // renamed in place, nothing new issued
}

} // namespace
} // namespace kestrel::ai
