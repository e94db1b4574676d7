/*
 * Checks how an attachment's field table lets generic code reach its members without knowing the
 * concrete class. ProbeAction supplies a table with six entries, and the fixture fills its values
 * with distinct numbers. The tests then pass the probe's address to free functions that read and
 * write numbered slots, look for variable references or clear them, and compare the outcome with
 * the members themselves.
 */
#include "ai/model/AttachmentField.h"

#include "ai/model/BaseAction.h"
#include "ai/model/ClassDescriptor.h"

#include <array>
#include <gtest/gtest.h>
#include <memory>

namespace kestrel::ai {
namespace {

// Position value, Values array, Radius value, then one field of each remaining kind.
class ProbeAction final : public BaseAction {
public:
    Value Position;
    // The array lies between two single values in the table, so its length decides the slot of
    // Radius: 4 with three elements, 1 with none.
    ValueVector Values;
    Value Radius;
    VariableReference Output;
    TriggerReference Raised;
    AIEvent Event = AIEvent::Investigate;

    ProbeAction() : BaseAction(StaticClass()) {}

    static const ClassDescriptor& StaticClass() {
        static constexpr std::array<ValueTypeAttribute, 2> kNumbers{ValueTypeAttribute{ValueType::Float, true},
                                                                    ValueTypeAttribute{ValueType::Vector3, false}};
        // The order of this table fixes the slot numbers, and the member pointers tie its entries
        // to the fields. A member without an entry cannot be reached by the generic functions. The
        // table is static because kClass refers to it after the function returns.
        static constexpr std::array<FieldDescriptor, 6> kFields{
            ValueField("Position", &ProbeAction::Position),
            ValueArrayField("Values", &ProbeAction::Values,
                            {.Types = kNumbers,
                             .DefaultValueType = DefaultValueTypeAttribute{ValueType::Float},
                             .MinimumCount = MinimumCountAttribute{2}}),
            ValueField("Radius", &ProbeAction::Radius),
            VariableReferenceField("Output", &ProbeAction::Output),
            TriggerReferenceField("Raised", &ProbeAction::Raised),
            EventField("Event", &ProbeAction::Event),
        };
        static constexpr ClassDescriptor kClass{.Name = "Probe",
                                                .Kind = AttachmentKind::Action,
                                                .Create = &CreateAttachment<ProbeAction>,
                                                .Fields = kFields};
        return kClass;
    }

    AIResult Update(State& /*state*/, std::int32_t /*layer*/, ActionState& /*values*/) const override { return {}; }
};

class AttachmentFieldTest : public ::testing::Test {
protected:
    AttachmentFieldTest() {
        // Slots 0 to 4 now read (1, 2, 3), 10, 11, 12 and 4, so a lookup that lands on the wrong
        // slot shows up in the number it returns.
        probe.Position = Value(glm::vec3(1, 2, 3), ValueType::Vector3);
        probe.Values = {Value(10.0f), Value(11.0f), Value(12.0f)};
        probe.Radius = Value(4.0f);
    }

    ProbeAction probe;
};

TEST_F(AttachmentFieldTest, FieldsAreListedInOrderWithTheirKinds) {
    const auto fields = probe.Fields();
    ASSERT_EQ(fields.size(), 6u);
    EXPECT_EQ(fields[0].Name, "Position");
    EXPECT_EQ(fields[1].Kind, FieldKind::ValueArray);
    EXPECT_EQ(fields[3].Kind, FieldKind::VariableReference);
    EXPECT_EQ(fields[4].Kind, FieldKind::TriggerReference);
    // A descriptor holds no field contents, so the object is passed in. ValueIn gives a reference
    // to the member itself, which is why the next check can compare addresses.
    EXPECT_EQ(fields[5].EventIn(probe), AIEvent::Investigate);
    EXPECT_EQ(&fields[2].ValueIn(probe), &probe.Radius);

    const FieldHints& hints = fields[1].Hints;
    ASSERT_EQ(hints.Types.size(), 2u);
    EXPECT_TRUE(hints.Types[0].AcceptArrays);
    EXPECT_EQ(hints.DefaultValueType->Type, ValueType::Float);
    EXPECT_EQ(hints.MinimumCount->Count, 2);
    EXPECT_FALSE(hints.NoConstant.has_value());
    EXPECT_TRUE(fields[0].Hints.Types.empty());
}

TEST_F(AttachmentFieldTest, SlotsNumberValuesThenArrayElementsInFieldOrder) {
    EXPECT_EQ(GetValue(&probe, 0).Vector, glm::vec3(1, 2, 3));
    EXPECT_EQ(GetValue(&probe, 1).Float(), 10.0f);
    EXPECT_EQ(GetValue(&probe, 3).Float(), 12.0f);
    EXPECT_EQ(GetValue(&probe, 4).Float(), 4.0f);

    // One slot belongs to Position, so slot 2 is element 2 - 1 = 1 of Values. Writing replaces
    // that element and must not change the array's length.
    SetValue(&probe, 2, Value(99.0f));
    EXPECT_EQ(probe.Values[1].Float(), 99.0f);
    EXPECT_EQ(probe.Values.size(), 3u);
    SetValue(&probe, 4, Value(7.0f));
    EXPECT_EQ(probe.Radius.Float(), 7.0f);
}

TEST_F(AttachmentFieldTest, OutOfRangeSlotsReadZeroAndIgnoreWrites) {
    // Five slots exist, numbered 0 to 4, so 5 is the first one past the end.
    for (const std::int32_t index : {5, 100, -1}) {
        const Value read = GetValue(&probe, index);
        EXPECT_EQ(read.Type, ValueType::Unknown) << index;
        EXPECT_EQ(read.Vector, glm::vec3(0.0f)) << index;
        SetValue(&probe, index, Value(1.0f));
    }
    // Position and Radius own the first and last slots, the likeliest to be hit by a write that is
    // off by one.
    EXPECT_EQ(probe.Position.Vector, glm::vec3(1, 2, 3));
    EXPECT_EQ(probe.Radius.Float(), 4.0f);
    EXPECT_EQ(GetValue(nullptr, 0).Type, ValueType::Unknown);
    SetValue(nullptr, 0, Value(1.0f));
}

TEST_F(AttachmentFieldTest, EmptyArrayContributesNoSlots) {
    probe.Values.clear();
    // Radius follows Position directly here and moves from slot 4 to slot 1, so a slot number
    // holds good just as long as the array lengths before it do not change.
    EXPECT_EQ(GetValue(&probe, 1).Float(), 4.0f);
}

TEST_F(AttachmentFieldTest, IsUsingVariableLooksAtValueFieldsAndVariableReferencesOnly) {
    probe.Values[0] = Value::Variable(ValueType::Float, 7);
    probe.Raised = TriggerReference(7);
    // Both an array element and a trigger reference hold 7 at this point, and neither counts as
    // using the variable.
    EXPECT_FALSE(IsUsingVariable(&probe, 7));
    probe.Output = VariableReference(7);
    EXPECT_TRUE(IsUsingVariable(&probe, 7));
    // Output is reset first, so that Radius alone accounts for the next answer.
    probe.Output = VariableReference();
    probe.Radius = Value::Variable(ValueType::Float, 7);
    EXPECT_TRUE(IsUsingVariable(&probe, 7));
    EXPECT_FALSE(IsUsingVariable(nullptr, 7));
}

// Clearing reaches further than IsUsingVariable does: array elements and trigger references
// holding the number are reset as well.
TEST_F(AttachmentFieldTest, ClearValueTurnsReferencesIntoConstantsKeepingPayload) {
    probe.Position = Value::Variable(ValueType::Vector3, 7);
    probe.Position.Vector = {1, 2, 3};
    probe.Values[1] = Value::Variable(ValueType::Float, 7);
    probe.Values[2] = Value::Variable(ValueType::Float, 8);
    probe.Output = VariableReference(7);
    probe.Raised = TriggerReference(7);

    // Arrays held by values are cleared one level deep.
    auto inner = std::make_shared<std::vector<Value>>();
    inner->push_back(Value::Variable(ValueType::Float, 7));
    Value nested = Value::Variable(ValueType::Float, 7);
    nested.Array = std::make_shared<std::vector<Value>>(1, Value::Variable(ValueType::Float, 7));
    inner->push_back(nested);
    // Radius and Values[0] share one array through the same pointer. Clearing edits that array in
    // place, so the change is visible through inner and through any other holder.
    probe.Radius = Value(inner, 2, ValueType::Unknown);
    probe.Values[0] = Value(inner, 2, ValueType::Unknown);

    ClearValue(&probe, 7);

    EXPECT_TRUE(probe.Position.IsConstant());
    EXPECT_EQ(probe.Position.Type, ValueType::Vector3);
    EXPECT_EQ(probe.Position.Vector, glm::vec3(1, 2, 3));
    EXPECT_TRUE(probe.Values[1].IsConstant());
    EXPECT_EQ(probe.Values[2].ID, 8);
    EXPECT_EQ(probe.Output.ID, 0);
    EXPECT_EQ(probe.Raised.ID, 0);
    EXPECT_TRUE((*inner)[0].IsConstant());
    EXPECT_TRUE((*inner)[1].IsConstant());
    EXPECT_EQ((*(*inner)[1].Array)[0].ID, 7) << "only one level deep";
    ClearValue(nullptr, 7);
}

} // namespace
} // namespace kestrel::ai
