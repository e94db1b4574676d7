// The class-neutral stored form of a node's attachment and the slot operations on it.

#include "ai/model/ActionNode.h"
#include "ai/model/ClassRegistry.h"
#include "ai/storage/BrainFile.h"
#include "ai/storage/StorageFixtures.h"

#include <gtest/gtest.h>

namespace kestrel::ai {
namespace {

using test::Probe;

// Loads and stores ActionNode attachments through their class-neutral form, with Probe as the
// class. A test fills the node's parallel arrays, OnAfterDeserialize looks the type name up in the
// registry and builds the object, and OnBeforeSerialize writes the object back into the arrays.
// The later tests start from a live Probe and exercise storing, the numbered value slots and the
// search for variable IDs. Each test gets its own registry, which must know Probe before a node is
// loaded.
class StoredFormTest : public ::testing::Test {
protected:
    StoredFormTest() { registry.Register<Probe>(); }

    // A node as loaded: the stored form of a Probe with the given names and values.
    static ActionNode Stored(std::vector<std::string> names, std::vector<Value> values) {
        // Names and values pair up by index, so the two lists must be in the same order. The other
        // arrays stay unset unless a test fills them.
        ActionNode node;
        node._type = "Kestrel.AI.Probe, Kestrel.AI";
        node._fieldNames = std::move(names);
        node._serializedValues = std::move(values);
        return node;
    }

    // The reference points into the object the node holds, so it must not be used after the node
    // is gone or has loaded again.
    const Probe& ProbeOf(const ActionNode& node) {
        const auto* probe = dynamic_cast<const Probe*>(node.Action());
        EXPECT_NE(probe, nullptr);
        return *probe;
    }

    ClassRegistry registry;
};

// Radius comes first here although Position is the class's first field. Matching by index would
// put 7 into Position.
TEST_F(StoredFormTest, FieldsStoredInAnotherOrderLoadByName) {
    ActionNode node = Stored({"Radius", "Position"}, {Value(7.0f), Value(glm::vec3(1, 2, 3), ValueType::Vector3)});
    node.OnAfterDeserialize(registry);
    EXPECT_EQ(ProbeOf(node).Radius.Float(), 7.0f);
    EXPECT_EQ(ProbeOf(node).Position.Vector3(), glm::vec3(1, 2, 3));
}

TEST_F(StoredFormTest, AFieldTheClassLostIsDroppedAndANewFieldKeepsItsDefault) {
    // "Gone" names no field of Probe, so its 9 must not end up in another field. Radius has no
    // stored entry and keeps the default of 2.
    ActionNode node = Stored({"Position", "Gone"}, {Value(glm::vec3(4, 5, 6), ValueType::Vector3), Value(9.0f)});
    node.OnAfterDeserialize(registry);
    EXPECT_EQ(ProbeOf(node).Position.Vector3(), glm::vec3(4, 5, 6));
    EXPECT_EQ(ProbeOf(node).Radius.Float(), 2.0f);
    EXPECT_EQ(ProbeOf(node).Event, AIEvent::Investigate);

    node.OnBeforeSerialize();
    // Storing writes the class's current fields in the class's own order, not the order that was
    // loaded. Radius is therefore at index 2 and Event at index 5 in the arrays checked next.
    EXPECT_EQ(*node._fieldNames,
              (std::vector<std::string>{"Position", "Values", "Radius", "Output", "Raised", "Event"}));
    EXPECT_EQ((*node._serializedValues)[2].Float(), 2.0f);
    EXPECT_EQ(node._serializedEvents->at(5), AIEvent::Investigate);
}

TEST_F(StoredFormTest, ShortStoredArraysLeaveTheFieldsBeyondThemAtTheirDefaults) {
    // Three names but one value: Radius at index 1 has no value to read.
    ActionNode node = Stored({"Position", "Radius", "Output"}, {Value(glm::vec3(1, 1, 1), ValueType::Vector3)});
    // The reference array is present but empty, which is a different case from an unset one:
    // Output at index 2 lies past its end and keeps ID 0.
    node._serializedVariableReferences = std::vector<VariableReference>{};
    node.OnAfterDeserialize(registry);
    EXPECT_EQ(ProbeOf(node).Radius.Float(), 2.0f);
    EXPECT_EQ(ProbeOf(node).Output.ID, 0);
}

TEST_F(StoredFormTest, AnUnresolvedClassLeavesNoAttachmentAndStoringAgainClearsItsName) {
    ActionNode node = Stored({"Position"}, {Value(1.0f)});
    // The registry knows Probe only, so this name resolves to nothing and loading builds no
    // object.
    node._type = "Kestrel.AI.Vanished, Kestrel.AI";
    node._serializedEvents = std::vector<AIEvent>{AIEvent::GetHit};
    node.OnAfterDeserialize(registry);
    EXPECT_EQ(node.GetAttachment(), nullptr);

    // With no attachment, storing resets the type name, the field names, the values and the
    // variable references, so the old class name does not survive a load followed by a save.
    node.OnBeforeSerialize();
    EXPECT_FALSE(node._type.has_value());
    EXPECT_FALSE(node._fieldNames.has_value());
    EXPECT_FALSE(node._serializedValues.has_value());
    EXPECT_FALSE(node._serializedVariableReferences.has_value());
    // Nothing reads the other arrays without a class; they are left as they were.
    EXPECT_EQ(node._serializedEvents, std::vector<AIEvent>{AIEvent::GetHit});
}

TEST_F(StoredFormTest, StoringReusesArraysOfTheRightLengthAndReplacesOthers) {
    ActionNode node(std::make_unique<Probe>());
    // Six elements match Probe's six fields, so this array is reused in place. The text "kept"
    // marks the elements that storing does not write.
    node._serializedValues = std::vector<Value>(6, Value("kept"));
    node._serializedEvents = std::vector<AIEvent>{AIEvent::GetHit};
    node._serializedValueArray = std::vector<Value>{Value(1.0f)};
    node.OnBeforeSerialize();
    // Slot 3 is a reference field: its value element is not written and keeps what it held.
    EXPECT_EQ((*node._serializedValues)[3].TextView(), "kept");
    // The single event did not match the six fields, so a new array of full length took its place.
    EXPECT_EQ(node._serializedEvents->size(), 6U);
    // An ASSERT because the next line dereferences the optional.
    ASSERT_TRUE(node._serializedValueArray.has_value());
    EXPECT_TRUE(node._serializedValueArray->empty());
}

TEST_F(StoredFormTest, ValueSlotsAndReferenceSweepOfANode) {
    auto probe = std::make_unique<Probe>();
    probe->Position = Value::Variable(ValueType::Vector3, 7);
    // The variable also carries a literal vector, so the test can see that clearing the ID leaves
    // the value alone.
    probe->Position.Vector = glm::vec3(1, 2, 3);
    probe->Values = {Value(1.0f), Value(2.0f), Value::Variable(ValueType::Float, 7)};
    // Variable 7 appears at two depths: in the first element of Radius's array, and again in an
    // array held by that element.
    auto nested =
        std::make_shared<std::vector<Value>>(std::vector<Value>{Value::Variable(ValueType::Float, 7), Value(3.0f)});
    nested->front().Array =
        std::make_shared<std::vector<Value>>(std::vector<Value>{Value::Variable(ValueType::Float, 7)});
    probe->Radius = Value(nested, 2, ValueType::Float);
    ActionNode node(std::move(probe));

    // Value slots count each element of a list, unlike field indexes: 0 is Position, 1 to 3 are
    // Values[0] to Values[2], and 4 is Radius. Slot 2 is therefore Values[1], and slot 5 is the
    // first past the end.
    node.SetValue(2, Value(9.0f));
    EXPECT_EQ(ProbeOf(node).Values[1].Float(), 9.0f);
    EXPECT_EQ(node.GetValue(5).Type, ValueType::Unknown);
    EXPECT_EQ(node.GetValue(-1).Type, ValueType::Unknown);

    // The 7 is a variable ID, not a slot. Every matching value the sweep reaches drops to ID 0 but
    // keeps its type and contents.
    node.ClearValue(7);
    EXPECT_EQ(ProbeOf(node).Position.ID, 0);
    EXPECT_EQ(ProbeOf(node).Position.Type, ValueType::Vector3);
    EXPECT_EQ(ProbeOf(node).Position.Vector3(), glm::vec3(1, 2, 3));
    EXPECT_EQ(ProbeOf(node).Values[2].ID, 0);
    EXPECT_EQ((*ProbeOf(node).Radius.Array)[0].ID, 0);
    // One level deep: the element's own array is not visited.
    EXPECT_EQ((*(*ProbeOf(node).Radius.Array)[0].Array)[0].ID, 7);
}

TEST_F(StoredFormTest, IsUsingVariableDoesNotLookIntoValueArrays) {
    auto probe = std::make_unique<Probe>();
    probe->Values = {Value::Variable(ValueType::Float, 7)};
    ActionNode node(std::move(probe));
    EXPECT_FALSE(node.IsUsingVariable(7));
    // This overwrites Values[0], so that the only 7 left is the one put into Position by the next
    // line. Position is a plain field and is seen.
    node.SetValue(1, Value(0.0f));
    node.SetValue(0, Value::Variable(ValueType::Float, 7));
    EXPECT_TRUE(node.IsUsingVariable(7));
    // A node with no attachment uses no variable, not even ID 0, the ID that unbound values carry.
    EXPECT_FALSE(ActionNode().IsUsingVariable(0));
}

} // namespace
} // namespace kestrel::ai
