// The author checks of kestrel-brain: what a brain that reads well may still get wrong.

#include "ai/storage/BrainCheck.h"

#include "ai/storage/StorageFixtures.h"

#include <fmt/format.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace kestrel::ai {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Gives each test a brain that CheckBrain passes, which the test then spoils in chosen places.
// Identifiers come from one counter: the entry's Init trigger is 1, the probe 2 and its Done
// trigger 3, the numbers the expected messages name.
class BrainCheckTest : public ::testing::Test {
protected:
    BrainCheckTest() {
        brain.AddLayer("Base");
        probe = brain.AddAction(0, 0, std::make_unique<test::Probe>(), {});
        brain.GetNodeTrigger(brain.GetLayer(0)->Entry->Init)->Target = probe;
    }

    test::Probe& Probe() { return *dynamic_cast<test::Probe*>(brain.GetAction(probe)->GetAttachment()); }

    Brain brain;
    std::int32_t probe = 0;
};

TEST_F(BrainCheckTest, ASoundBrainHasNoFindings) {
    EXPECT_THAT(CheckBrain(brain), IsEmpty());
}

// The made-up identifiers 40 to 43 lie above the counter's 3 and differ from each other, so each
// finding points back to one edit. ElementsAre also fixes the order: layers, an action's fields in
// field-list order, then node triggers.
TEST_F(BrainCheckTest, IdentifiersThatNameNothingAreFound) {
    brain.GetLayer(0)->AddExpression(40);
    Probe().Output.ID = 41;
    Probe().Position = Value::Variable(ValueType::Vector3, 42);
    brain.GetNodeTrigger(brain.GetAction(probe)->SuccessTrigger)->Target = 43;
    EXPECT_THAT(CheckBrain(brain),
                ElementsAre("Layers[0].Expressions: expression 40 does not exist",
                            "Actions[2].Position: refers to 42, which is neither a variable nor an expression",
                            "Actions[2].Output: variable 41 does not exist",
                            "NodeTriggers[3] \"Done\": target 43 is no node"));
}

// Outer and inner are each other's parent, yet the loop is reported on outer alone. The target -3
// yields no finding, unlike the positive 43 above.
TEST_F(BrainCheckTest, ParentsThatLoopAreFoundOnceAndExitTargetsAreFine) {
    const std::int32_t outer = brain.AddSuperAction(0, 0, {});
    const std::int32_t inner = brain.AddSuperAction(0, outer, {});
    brain.GetAction(outer)->Parent = inner;
    brain.GetNodeTrigger(brain.GetAction(probe)->SuccessTrigger)->Target = -3;
    EXPECT_THAT(CheckBrain(brain), ElementsAre(fmt::format("Actions[{}]: its parents lead back to it", outer)));
}

TEST_F(BrainCheckTest, AClassThatDidNotResolveIsNamed) {
    ActionNode stored;
    stored._type = "Kestrel.AI.Vanished, Kestrel.AI";
    brain.Actions.emplace(99, std::move(stored));
    // Raised by hand, because emplace goes round AddAction and its numbering.
    brain._id = 99;
    EXPECT_THAT(CheckBrain(brain),
                ElementsAre("Actions[99]: class \"Kestrel.AI.Vanished, Kestrel.AI\" is not registered"));
}

} // namespace
} // namespace kestrel::ai
