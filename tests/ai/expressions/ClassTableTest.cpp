// Every expression class as authors meet it: registered under its name, in its folder, with the
// editor text and return type of its defaults.

#include "ai/expressions/ExpressionClasses.h"
#include "ai/expressions/ExpressionFixtures.h"
#include "ai/model/ClassRegistry.h"

#include <string>

namespace kestrel::ai::test {
namespace {

// Pins what the class registry offers to authors. The first test looks up each row by name,
// creates the class through its descriptor and compares kind, folder, text and return type for
// untouched defaults; a closing size check catches classes without a row. The second test creates
// the operators by name and edits their operand list through the field descriptor, to see how the
// text changes as operands are added. Both build a registry of their own, so they share no state.
struct ClassRow {
    const char* Name;
    const char* Folder; // empty: listed in no folder
    const char* Text;
    ValueType Returns;
};

// A row whose class is not registered fails at the lookup, and a registered class without a row
// fails at the final count. Adding, removing or renaming a class therefore means changing this
// table too.
TEST(ClassTableTest, EveryClassWithItsFolderTextAndReturnType) {
    const std::vector<ClassRow> rows{
        {"SaveValue", "", "SaveValue(Unknown)", ValueType::Unknown},
        {"Add", "Arithmetic", "Add()", ValueType::Float},
        {"Subtract", "Arithmetic", "Subract()", ValueType::Float},
        {"Multiply", "Arithmetic", "Multiply()", ValueType::Float},
        {"Divide", "Arithmetic", "Divide()", ValueType::Float},
        {"Inc", "Arithmetic", "Inc(Unknown)", ValueType::Float},
        {"Dec", "Arithmetic", "Dec(Unknown)", ValueType::Float},
        {"Average", "Array", "Average()", ValueType::Float},
        {"Min", "Clamping", "Min()", ValueType::Float},
        {"Max", "Clamping", "Max()", ValueType::Float},
        {"Clamp", "Clamping", "Clamp( Unknown)", ValueType::Float},
        {"WrapOver", "Clamping", "WrapOver( Unknown)", ValueType::Float},
        {"Random", "Random", "Random(0, 1)", ValueType::Float},
        {"Chance", "Random", "Chance(0.5)", ValueType::Boolean},
        {"ChanceConditional", "Random", "0.5 ? Unknown : Unknown", ValueType::Unknown},
        {"Conditional", "", "Conditional(Unknown)", ValueType::Unknown},
        {"And", "Boolean", "And()", ValueType::Boolean},
        {"Or", "Boolean", "Or()", ValueType::Boolean},
        {"Xor", "Boolean", "Xor()", ValueType::Boolean},
        {"Not", "Boolean", "Not Unknown", ValueType::Boolean},
        {"Equal", "Comparison", "Equal()", ValueType::Boolean},
        {"NotEqual", "Comparison", "NotEqual()", ValueType::Boolean},
        {"Greater", "Comparison", "Greater()", ValueType::Boolean},
        {"GreaterEqual", "Comparison", "GreaterEqual()", ValueType::Boolean},
        {"Less", "Comparison", "Less()", ValueType::Boolean},
        {"LessEqual", "Comparison", "LessEqual()", ValueType::Boolean},
        {"Count", "Array", "Count()", ValueType::Float},
        {"IsEmpty", "Array", "IsEmpty()", ValueType::Boolean},
        {"IsNotEmpty", "Array", "IsNotEmpty()", ValueType::Boolean},
        {"Contains", "Array", "Contains(Unknown)", ValueType::Boolean},
        {"IndexOf", "Array", "IndexOf(Unknown)", ValueType::Float},
        {"Index", "Array", "Index(Unknown)", ValueType::Unknown},
        {"AveragePosition", "Array", "AveragePosition()", ValueType::Vector3},
        {"GetPositions", "Position", "GetPositions()", ValueType::Array},
        {"FindActors", "Find", "FindActors(SelfPosition)", ValueType::Array},
        {"FindGrenades", "Find", "FindGrenades(SelfPosition)", ValueType::Array},
        {"AnyActorsAt", "Any At", "AnyActorsAt([0, 0, 0])", ValueType::Boolean},
        {"AnyCoverAt", "Any At", "AnyCoverAt([0, 0, 0])", ValueType::Boolean},
        {"AnyGrenadesAt", "Any At", "AnyGrenadesAt([0, 0, 0])", ValueType::Boolean},
        {"AnyInvisibleCoverAt", "Any At", "AnyInvisibleCoverAt([0, 0, 0])", ValueType::Boolean},
        {"GetPosition", "Position", "GetPosition(Unknown)", ValueType::Vector3},
        {"GetTopPosition", "BaseActor", "GetTopPosition(Unknown)", ValueType::Vector3},
        {"GetStandingTopPosition", "BaseActor", "GetStandingTopPosition(Unknown)", ValueType::Vector3},
        {"GroundPositionAt", "Position", "GroundPositionAt([0, 0, 0])", ValueType::Vector3},
        {"Raycast", "Raycasting", "Raycast()", ValueType::Vector3},
        {"DirectionTo", "Direction", "DirectionTo([0, 0, 0])", ValueType::Vector3},
        {"DirectionFrom", "Direction", "DirectionFrom([0, 0, 0])", ValueType::Vector3},
        {"RelativeDirection", "Direction", "RelativeDirection(Forward)", ValueType::Vector3},
        {"Distance", "Distance", "Distance([0, 0, 0], [0, 0, 0])", ValueType::Float},
        {"DistanceTo", "Distance", "DistanceTo([0, 0, 0])", ValueType::Float},
        {"IsWithinRange", "Distance", "IsWithinRange([0, 0, 0])", ValueType::Boolean},
        {"IsActor", "Object", "IsActor(Unknown)", ValueType::Boolean},
        {"IsNull", "Object", "IsNull(Unknown)", ValueType::Boolean},
        {"IsNotNull", "Object", "IsNotNull(Unknown)", ValueType::Boolean},
        {"IsPositionVisible", "Raycasting", "IsPositionVisible([0, 0, 0])", ValueType::Boolean},
        {"IsPositionObstructed", "Raycasting", "IsPositionObstructed([0, 0, 0])", ValueType::Boolean},
        {"IsObjectVisible", "Raycasting", "IsObjectVisible(Unknown)", ValueType::Boolean},
        {"IsObjectObstructed", "Raycasting", "IsObjectObstructed(Unknown)", ValueType::Boolean},
        {"IsRaycastObstructed", "Raycasting", "IsRaycastObstructed([0, 0, 0], [0, 0, 0])", ValueType::Boolean},
        {"IsRaycastNotObstructed", "Raycasting", "IsRaycastNotObstructed([0, 0, 0], [0, 0, 0])", ValueType::Boolean},
        {"IsCoverFree", "Cover", "IsCoverFree(Unknown)", ValueType::Boolean},
        {"IsCoverValidAgainst", "Cover", "IsCoverValidAgainst(Unknown, [0, 0, 0])", ValueType::Boolean},
        {"CanEquip", "Weapon", "CanEquip(Unknown)", ValueType::Boolean},
        {"CanThrowAt", "", "CanThrowAt([0, 0, 0])", ValueType::Boolean},
        {"GetAnimatorBool", "Animator", "GetAnimatorBool()", ValueType::Boolean},
        {"GetAnimatorFloat", "Animator", "GetAnimatorFloat()", ValueType::Float},
    };
    ClassRegistry registry;
    // Both registrations fill the same registry, and the size check at the end covers the sum of
    // the two.
    detail::RegisterModelClasses(registry);
    RegisterExpressionClasses(registry);
    // An empty brain is enough, as the defaults are asked for text and type without adding a node
    // or running a state.
    const Brain brain;
    for (const ClassRow& row : rows) {
        // Names the row in each failure reported from the loop body, which would otherwise show
        // just the differing values.
        SCOPED_TRACE(row.Name);
        const ClassDescriptor* descriptor = registry.Find(row.Name);
        // Ends the whole test on a null descriptor, since the lines below dereference it; later
        // rows then go unchecked.
        ASSERT_NE(descriptor, nullptr);
        EXPECT_EQ(descriptor->Kind, AttachmentKind::Expression);
        // A class without a folder has a null pointer here, which becomes the empty string the
        // table uses. Going through std::string also makes this a comparison of characters, not of
        // addresses.
        EXPECT_EQ(descriptor->Folder ? std::string(descriptor->Folder->Folder) : std::string(), row.Folder);
        // The descriptor's own factory makes the object, so the checks below see the defaults it
        // gives, not values set by the test.
        const std::unique_ptr<Attachment> object = descriptor->Create();
        const auto* expression = dynamic_cast<const BaseExpression*>(object.get());
        // Create answers the general Attachment, so the cast gives null for a class registered as
        // an expression without being a BaseExpression.
        ASSERT_NE(expression, nullptr);
        // Compares addresses: the object must lead back to the very descriptor that the registry
        // holds, not to an equal copy.
        EXPECT_EQ(&expression->Descriptor(), descriptor);
        // The text also pins default field values: "Random(0, 1)" fails if a default bound
        // changes, "Chance(0.5)" if the default chance does.
        EXPECT_EQ(expression->GetText(brain), row.Text);
        // This is the type before anything is wired. Conditional gives Unknown here, but Float
        // once its branches are floats, as LogicTest checks.
        EXPECT_EQ(expression->GetReturnType(brain), row.Returns);
    }
    // No class is registered that the table does not list.
    EXPECT_EQ(registry.Classes().size(), rows.size());
}

// The operator texts by operand count: empty, one operand's text, two joined, an ellipsis.
TEST(ClassTableTest, OperatorTextsByOperandCount) {
    ClassRegistry registry;
    // The operators need no more than the expression classes, so the model classes are left out
    // here.
    RegisterExpressionClasses(registry);
    const Brain brain;
    // Two is the text over the operands 1 and 2, Many the text once a 3 is added. The text for one
    // operand hardly varies, so the loop holds it instead of a column.
    struct TextRow {
        const char* Name;
        const char* Two;
        const char* Many;
    };
    for (const TextRow& row :
         {TextRow{"Add", "1 + 2", "Add(...)"}, TextRow{"Subtract", "1 - 2", "Subtract(...)"},
          TextRow{"Multiply", "1 * 2", "Multiply(...)"}, TextRow{"Divide", "1 / 2", "Divide(...)"},
          TextRow{"Min", "1 + 2", "Min(...)"}, TextRow{"Max", "1 + 2", "Max(...)"},
          TextRow{"And", "1 and 2", "And(...)"}, TextRow{"Or", "1 or 2", "Or(...)"},
          TextRow{"Xor", "1 xor 2", "Xor(...)"}, TextRow{"Equal", "1 = 2", "Equal(...)"},
          TextRow{"NotEqual", "1 != 2", "NotEqual(...)"}, TextRow{"Greater", "1 > 2", "Greater(...)"},
          TextRow{"GreaterEqual", "GreaterEqual()", "GreaterEqual()"}, TextRow{"Less", "1 < 2", "Less(...)"},
          TextRow{"LessEqual", "1 <= 2", "LessEqual(...)"}, TextRow{"Average", "Average(1, 2)", "Average(...)"}}) {
        SCOPED_TRACE(row.Name);
        const std::unique_ptr<Attachment> object = registry.Create(row.Name);
        const ClassDescriptor& descriptor = object->Descriptor();
        // The operand list is reached by position below, so it has to be the one field of the
        // class. A second field would make index 0 a guess.
        ASSERT_EQ(descriptor.Fields.size(), 1u);
        // This refers to the vector inside the object, so the changes below take effect without
        // being written back. Going through the descriptor lets one loop serve classes whose types
        // it does not name.
        ValueVector& values = descriptor.Fields[0].ValueArrayIn(*object);
        // A cast to a reference throws on a mismatch instead of giving null, so no check follows.
        // It views the same object whose operands are being edited.
        const auto& expression = dynamic_cast<const BaseExpression&>(*object);
        values = {Value(1.0f)};
        // A single operand stands alone, without the operator: Add over 1 reads "1". The name is
        // wrapped in std::string because == on two character pointers would compare addresses.
        EXPECT_EQ(expression.GetText(brain), std::string(row.Name) == "GreaterEqual" ? "GreaterEqual()" : "1");
        // Appends to the same list, which grows from one to two to three operands, so the
        // expectations depend on this order.
        values.emplace_back(2.0f);
        EXPECT_EQ(expression.GetText(brain), row.Two);
        values.emplace_back(3.0f);
        // From the third operand on the operands are no longer spelled out: 1, 2 and 3 under Add
        // read "Add(...)".
        EXPECT_EQ(expression.GetText(brain), row.Many);
    }
}

} // namespace
} // namespace kestrel::ai::test
