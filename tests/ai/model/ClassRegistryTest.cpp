/*
 * Checks that a class registry turns the stored name of an attachment class back into its
 * descriptor or a new instance, and that a SaveValue starts with the expected fields, defaults and
 * text. One test reads the shared registry, which must already know the model's own classes. The
 * tests that register classes by hand use a local registry, so its contents and order depend on
 * nothing outside the test.
 */
#include "ai/model/ClassRegistry.h"

#include "ModelFixtures.h"
#include "ai/model/BaseExpression.h"
#include "ai/model/SaveValue.h"

#include <gtest/gtest.h>

namespace kestrel::ai {
namespace {

// Does not override GetText, so the text it gives comes from the base class; the default-text test
// depends on that.
class ConstantExpression final : public BaseExpression {
public:
    ConstantExpression() : BaseExpression(StaticClass()) {}
    static const ClassDescriptor& StaticClass() {
        // Static storage gives the descriptor one address for the whole run, and the tests compare
        // that address with the pointer from Find.
        static constexpr ClassDescriptor kClass{.Name = "Constant",
                                                .Kind = AttachmentKind::Expression,
                                                .Create = &CreateAttachment<ConstantExpression>,
                                                .Folder = FolderAttribute{"Test"}};
        return kClass;
    }
    Value Evaluate(std::int32_t /*id*/, State& /*state*/) const override { return Value(1.0f); }
    ValueType GetReturnType(const ValueNamer& /*brain*/) const override { return ValueType::Float; }
};

TEST(ClassRegistryTest, ModelClassesAreRegisteredOnFirstUse) {
    const ClassRegistry& registry = ClassRegistry::Instance();
    EXPECT_EQ(registry.Find("SaveValue"), &SaveValue::StaticClass());
    const std::unique_ptr<Attachment> created = registry.Create(ClassRegistry::QualifiedName(SaveValue::StaticClass()));
    ASSERT_NE(created, nullptr);
    EXPECT_NE(dynamic_cast<SaveValue*>(created.get()), nullptr);
}

TEST(ClassRegistryTest, StoredNamesResolveWithOrWithoutQualifiers) {
    ClassRegistry registry;
    ASSERT_TRUE(registry.Register<ConstantExpression>());
    // All four forms come down to "Constant": the "Kestrel.AI." prefix may be missing, whatever
    // follows the first comma does not matter, and spaces around the name are tolerated.
    for (const char* stored : {"Constant", "Kestrel.AI.Constant", "Kestrel.AI.Constant, Kestrel.AI",
                               " Kestrel.AI.Constant , Other.Module, Version=1.0"}) {
        EXPECT_EQ(registry.Find(stored), &ConstantExpression::StaticClass()) << stored;
    }
    // Matching is case-sensitive and uses the descriptor's Name, not the C++ type name. A foreign
    // prefix is not stripped, so "Other.Constant" must not resolve to "Constant".
    for (const char* stored : {"", "constant", "Kestrel.AI.", "Other.Constant", "ConstantExpression"}) {
        EXPECT_EQ(registry.Find(stored), nullptr) << stored;
        EXPECT_EQ(registry.Create(stored), nullptr) << stored;
    }
    EXPECT_EQ(ClassRegistry::QualifiedName(ConstantExpression::StaticClass()), "Kestrel.AI.Constant, Kestrel.AI");
}

TEST(ClassRegistryTest, ListsClassesInRegistrationOrderOnce) {
    ClassRegistry registry;
    registry.Register<ConstantExpression>();
    registry.Register<SaveValue>();
    // Registering a class again still reports success but adds no second entry, hence the size of
    // 2 after three calls.
    EXPECT_TRUE(registry.Register<ConstantExpression>());
    ASSERT_EQ(registry.Classes().size(), 2u);
    EXPECT_EQ(registry.Classes()[0]->Name, "Constant");
    EXPECT_EQ(registry.Classes()[1]->Name, "SaveValue");
}

TEST(ClassRegistryTest, DefaultExpressionTextIsTheClassName) {
    EXPECT_EQ(ConstantExpression().GetText(test::FakeNamer{}), "Constant()");
}

TEST(SaveValueTest, FieldsDefaultsAndText) {
    const SaveValue save;
    ASSERT_EQ(save.Fields().size(), 2u);
    EXPECT_EQ(save.Fields()[0].Name, "Variable");
    EXPECT_EQ(save.Fields()[0].Kind, FieldKind::VariableReference);
    EXPECT_EQ(save.Fields()[1].Name, "Value");
    EXPECT_EQ(save.Variable.ID, 0);
    EXPECT_EQ(save.Value.Type, ValueType::Unknown);

    Variable health;
    health.Value = Value(0.75f);
    // The value is taken from the variable passed in, not looked up by id 4; with a null variable
    // it stays Unknown, as the last check shows.
    const SaveValue fromVariable(VariableReference(4), &health);
    EXPECT_EQ(fromVariable.Variable.ID, 4);
    EXPECT_EQ(fromVariable.Value.Float(), 0.75f);
    EXPECT_EQ(fromVariable.GetText(test::FakeNamer{}), "SaveValue(0.75)");
    EXPECT_EQ(fromVariable.GetReturnType(test::FakeNamer{}), ValueType::Float);
    EXPECT_EQ(SaveValue(VariableReference(4), nullptr).Value.Type, ValueType::Unknown);
}

} // namespace
} // namespace kestrel::ai
