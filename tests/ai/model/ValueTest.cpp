/*
 * Pins down the rules of Value, which keeps a type tag, an identifier for references, a vector
 * whose x also serves numbers, Booleans and enums, and shared text, object and array payloads.
 * Tables drive the reading of x and the two kinds of equality, strict IsEqual and tolerant Equals,
 * while single tests cover object lifetime, array growth and sharing between copies. Arrays travel
 * with a separate count, and much of the array behaviour depends on that count differing from the
 * stored length.
 */
#include "ai/model/Value.h"

#include "ModelFixtures.h"
#include "support/CaseNames.h"

#include <fmt/format.h>
#include <gtest/gtest.h>
#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace kestrel::ai {
namespace {

using kestrel::testing::PrintTo;

using test::Clip;
using test::SceneThing;

TEST(ValueTest, ReferencesAreNotConstants) {
    // Built-in references use negative identifiers and variables positive ones, here -2 and 7.
    // Either makes the value a reference, and a built-in one carries no type of its own.
    const Value self = Value::Builtin(BuiltinValue::SelfPosition);
    EXPECT_EQ(self.Type, ValueType::Unknown);
    EXPECT_EQ(self.ID, -2);
    EXPECT_FALSE(self.IsConstant());

    const Value variable = Value::Variable(ValueType::Float, 7);
    EXPECT_EQ(variable.Type, ValueType::Float);
    EXPECT_EQ(variable.ID, 7);
    EXPECT_FALSE(variable.IsConstant());
    EXPECT_TRUE(Value(2.5f).IsConstant());
}

TEST(ValueTest, ObjectConstructorTagsByKindAndAccessorsFilterByKind) {
    SceneThing thing;
    Clip clip;
    const Value scene{ObjectRef(&thing)};
    const Value sound{ObjectRef(&clip)};
    EXPECT_EQ(scene.Type, ValueType::SceneObject);
    EXPECT_EQ(sound.Type, ValueType::AudioClip);
    // An accessor of the wrong kind answers none instead of handing back an object of another
    // type.
    EXPECT_EQ(scene.SceneObject().Get(), &thing);
    EXPECT_TRUE(scene.AudioClip().IsNone());
    EXPECT_EQ(sound.AudioClip().Get(), &clip);
    EXPECT_TRUE(sound.SceneObject().IsNone());
    // A raw pointer makes an object value, not a Boolean.
    EXPECT_EQ(Value(&thing).Type, ValueType::SceneObject);
}

TEST(ValueTest, DestroyedSceneObjectReadsNone) {
    Value value;
    {
        // The object dies at the closing brace while the value lives on, so the reads after the
        // block go through a reference whose object is gone.
        SceneThing thing;
        value = Value(ObjectRef(&thing));
        ASSERT_FALSE(value.SceneObject().IsNone());
    }
    EXPECT_TRUE(value.SceneObject().IsNone());
    // A destroyed object counts as none: equal to a value holding nothing.
    EXPECT_TRUE(value.IsEqual(Value(ObjectRef())));
}

// One stored x with the truth and the integer it should read as. A number is true once its
// magnitude reaches 1, and the integer drops the fraction toward zero.
struct ReadCase {
    float x;
    bool expectedBool;
    std::int32_t expectedInt;
};

// GoogleTest finds this overload through the argument's namespace, and PrintToStringParamName
// makes its output the test's name. The text must therefore be a valid identifier and differ from
// case to case.
void PrintTo(const ReadCase& c, std::ostream* os) {
    *os << kestrel::testing::CaseIdentifier(fmt::format("X{}", c.x));
}

class ValueReadTest : public ::testing::TestWithParam<ReadCase> {};

TEST_P(ValueReadTest, BoolAndIntOfX) {
    const ReadCase& c = GetParam();
    Value value;
    value.SetFloat(c.x);
    EXPECT_EQ(value.Bool(), c.expectedBool) << "x = " << c.x;
    EXPECT_EQ(value.Int(), c.expectedInt) << "x = " << c.x;
}

constexpr float kInf = std::numeric_limits<float>::infinity();
constexpr std::int32_t kIntMax = std::numeric_limits<std::int32_t>::max();
constexpr std::int32_t kIntMin = std::numeric_limits<std::int32_t>::min();

// Conversions that a plain cast leaves undefined have fixed results: NaN reads as false and 0, and
// numbers outside the 32-bit range clamp to its ends. For example, 3e9 exceeds 2147483647 and
// reads as that maximum.
INSTANTIATE_TEST_SUITE_P(Cases, ValueReadTest,
                         ::testing::Values(ReadCase{0.5f, false, 0}, ReadCase{-0.5f, false, 0},
                                           ReadCase{0.999f, false, 0}, ReadCase{1.0f, true, 1},
                                           ReadCase{-1.0f, true, -1}, ReadCase{1.999999f, true, 1},
                                           ReadCase{std::numeric_limits<float>::quiet_NaN(), false, 0},
                                           ReadCase{kInf, true, kIntMax}, ReadCase{-kInf, true, kIntMin},
                                           ReadCase{3e9f, true, kIntMax}, ReadCase{-3e9f, true, kIntMin}),
                         ::testing::PrintToStringParamName());

TEST(ValueTest, WritersKeepTheType) {
    Value text("hello");
    text.SetFloat(3.0f);
    // SetBool writes the same number as SetFloat, so true replaces the 3 with 1, while the type
    // tag and the text stay as they were.
    text.SetBool(true);
    EXPECT_EQ(text.Type, ValueType::Text);
    EXPECT_EQ(text.TextView(), "hello");
    EXPECT_EQ(text.Float(), 1.0f);

    Value team(ActorTeam::Friendly);
    team.SetTeam(ActorTeam::Enemy);
    EXPECT_EQ(team.Type, ValueType::Team);
    EXPECT_EQ(team.Team(), ActorTeam::Enemy);
    EXPECT_EQ(Value(2.5f).TextView(), "");
}

// Pairs of values with the expected strict (IsEqual) and tolerant (Equals) results.
struct EqualityCase {
    const char* name;
    Value a;
    Value b;
    bool isEqual;
    bool equals;
};

// Each call builds a new vector, so two calls with the same numbers give equal contents but
// different arrays. The identity test further down depends on that.
ArrayRef Floats(std::vector<float> xs) {
    auto array = std::make_shared<std::vector<Value>>();
    for (float x : xs) {
        array->emplace_back(x);
    }
    return array;
}

// IsEqual matches variables by identifier whatever their type or payload, while Equals ignores
// identifiers and compares type and payload. Variables 7 and 8, both Float with the same payload,
// are therefore equal only tolerantly. Built-in references have the Unknown type, which IsEqual
// compares by raw content and Equals does not match even against itself.
std::vector<EqualityCase> EqualityCases() {
    const ArrayRef shared = Floats({1.0f});
    Value builtinTarget = Value::Builtin(BuiltinValue::Target);
    Value variableVector = Value::Variable(ValueType::Vector3, 7);
    // Gives this side a payload the Float variable lacks, so their strict equality can only come
    // from the shared identifier 7.
    variableVector.Vector = {9.0f, 9.0f, 9.0f};
    Value nearVector2(glm::vec2(1.0f, 2.0f));
    nearVector2.Vector.z = 50.0f; // z is not part of a Vector2
    // Floats count as tolerantly equal up to 0.001 apart: 1.0009 matches 1, and 1.002 does not.
    // Enums compare after truncation, so 2.7 is read as 2, which is Enemy.
    return {
        {"SameVariableDifferentTypes", Value::Variable(ValueType::Float, 7), variableVector, true, false},
        {"DifferentVariables", Value::Variable(ValueType::Float, 7), Value::Variable(ValueType::Float, 8), false, true},
        {"DifferentBuiltins", Value::Builtin(BuiltinValue::SelfPosition), builtinTarget, true, false},
        {"SameBuiltin", builtinTarget, builtinTarget, true, false},
        {"FloatWithinTolerance", Value(1.0f), Value(1.0009f), false, true},
        {"FloatOutsideTolerance", Value(1.0f), Value(1.002f), false, false},
        {"FloatExact", Value(1.0f), Value(1.0f), true, true},
        {"FloatAgainstVector", Value(1.0f), Value(glm::vec3(1.0f, 0.0f, 0.0f), ValueType::Vector3), false, false},
        {"Vector2IgnoresZ", Value(glm::vec2(1.0f, 2.0f)), nearVector2, true, true},
        {"Vector3Apart", Value(glm::vec3(1, 2, 3), ValueType::Vector3),
         Value(glm::vec3(1, 2, 3.0005f), ValueType::Vector3), false, true},
        {"BoolByTruthNotX", Value(glm::vec3(5, 0, 0), ValueType::Boolean), Value(true), true, true},
        {"TextSame", Value("abc"), Value(std::string("abc")), true, true},
        {"TextDiffers", Value("abc"), Value("abd"), false, false},
        {"TextAbsentAndEmpty", Value(TextRef()), Value(""), true, true},
        {"EnumTruncated", Value(glm::vec3(2.7f, 0, 0), ValueType::Team), Value(ActorTeam::Enemy), true, true},
        {"EnumDiffers", Value(ActorTeam::Friendly), Value(ActorTeam::Enemy), false, false},
        {"CountZeroArraysHoldingDifferentThings", Value(Floats({1, 2}), 0, ValueType::Float),
         Value(Floats({5}), 0, ValueType::Vector3), true, true},
        {"ArraysElementWise", Value(Floats({1, 2}), 2, ValueType::Float),
         Value(Floats({1, 2.0005f}), 2, ValueType::Float), false, true},
        {"ArraysOnlyFirstCountMatter", Value(Floats({1, 2}), 1, ValueType::Float),
         Value(Floats({1, 99}), 1, ValueType::Float), true, true},
        {"ArraysDifferentCounts", Value(Floats({1, 2}), 1, ValueType::Float),
         Value(Floats({1, 2}), 2, ValueType::Float), false, false},
        // Elements past the stored ones read as the all-zero value (strictly equal, never tolerantly).
        {"ArrayCountBeyondItsElements", Value(Floats({1}), 3, ValueType::Float),
         Value(std::make_shared<std::vector<Value>>(std::vector<Value>{Value(1.0f), Value(), Value()}), 3,
               ValueType::Float),
         true, false},
        // A Count of two billion over one element compares at once, as the same padding.
        {"ArrayHugeCount", Value(Floats({1}), 2000000000, ValueType::Float),
         Value(Floats({1}), 2000000000, ValueType::Float), true, false},
        {"UnknownAllZero", Value(glm::vec3(0), ValueType::Unknown), Value(glm::vec3(0), ValueType::Unknown), true,
         false},
        {"TypesDiffer", Value(1.0f), Value(true), false, false},
    };
}

// Neither result implies the other: the table has rows that are equal only strictly, only
// tolerantly, both ways and neither way.
class ValueEqualityTest : public ::testing::TestWithParam<EqualityCase> {};

TEST_P(ValueEqualityTest, StrictAndTolerant) {
    const EqualityCase& c = GetParam();
    // Rows are compared in one direction only, a against b. Symmetry needs a mirrored row.
    EXPECT_EQ(c.a.IsEqual(c.b), c.isEqual);
    EXPECT_EQ(c.a.Equals(c.b), c.equals);
}

INSTANTIATE_TEST_SUITE_P(Cases, ValueEqualityTest, ::testing::ValuesIn(EqualityCases()),
                         ::testing::PrintToStringParamName());

TEST(ValueTest, UnknownComparesArrayIdentityNotContent) {
    Value a;
    Value b;
    a.Array = Floats({1});
    b.Array = Floats({1});
    EXPECT_FALSE(a.IsEqual(b));
    // Once both hold the very same array they are equal, whereas two separate arrays with the same
    // single element were not.
    b.Array = a.Array;
    EXPECT_TRUE(a.IsEqual(b));
}

TEST(ValueTest, EqToleranceIsInclusive) {
    EXPECT_TRUE(Value::eq(1.0f, 1.0f + 0.0009f));
    // A difference of exactly 0.001f still passes. Comparing against zero keeps the subtraction
    // exact, which 1.0f + 0.001f would not because that sum is rounded.
    EXPECT_TRUE(Value::eq(0.0f, -0.001f));
    EXPECT_FALSE(Value::eq(0.0f, 0.0011f));
}

TEST(ValueTest, AddGrowsByOneFromAbsent) {
    ArrayRef array;
    std::int32_t count = 0;
    // These pointers are only compared, never followed, since an outgrown array may already be
    // freed. For the same reason only neighbours are compared: a later array could reuse the
    // address of the first.
    std::vector<const std::vector<Value>*> instances;
    for (int i = 0; i < 3; ++i) {
        Value::Add(array, count, Value(static_cast<float>(i)));
        ASSERT_NE(array, nullptr);
        EXPECT_EQ(array->size(), static_cast<std::size_t>(i + 1));
        instances.push_back(array.get());
    }
    EXPECT_EQ(count, 3);
    EXPECT_EQ((*array)[2].Float(), 2.0f);
    // Growing makes a new array: holders of the old one keep what they had.
    EXPECT_NE(instances[0], instances[1]);
    EXPECT_NE(instances[1], instances[2]);
}

TEST(ValueTest, AddWritesInPlaceBelowLength) {
    ArrayRef array = Floats({1, 2, 3, 4});
    const std::vector<Value>* before = array.get();
    // The count is 2 while the array stores 4, so there is spare room: Add overwrites index 2,
    // leaves index 3 alone and raises the count to 3.
    std::int32_t count = 2;
    Value::Add(array, count, Value(9.0f));
    EXPECT_EQ(array.get(), before);
    EXPECT_EQ(count, 3);
    EXPECT_EQ((*array)[2].Float(), 9.0f);
    EXPECT_EQ((*array)[3].Float(), 4.0f);

    count = 4; // full: grows by exactly one
    Value::Add(array, count, Value(5.0f));
    EXPECT_EQ(array->size(), 5u);
    EXPECT_EQ(count, 5);
    EXPECT_EQ((*array)[0].Float(), 1.0f);
}

// The visible elements are the smaller of the count and the stored length: 2 of 3, or 1 when the
// count claims 5. A negative count or an absent array gives none.
TEST(ValueTest, ElementsAreTheFirstCountClippedToLength) {
    EXPECT_EQ(Value(Floats({1, 2, 3}), 2, ValueType::Float).Elements().size(), 2u);
    EXPECT_EQ(Value(Floats({1}), 5, ValueType::Float).Elements().size(), 1u);
    EXPECT_TRUE(Value(Floats({1}), -1, ValueType::Float).Elements().empty());
    EXPECT_TRUE(Value(ArrayRef(), 3, ValueType::Float).Elements().empty());
}

// Copying a value copies its shared pointers and not their contents. An in-place write such as Add
// makes below the stored length is therefore seen by every copy holding that array.
TEST(ValueTest, CopiesShareTextAndArray) {
    const Value text("payload");
    const Value textCopy = text;
    EXPECT_EQ(textCopy.Text.get(), text.Text.get());
    const Value array(Floats({1}), 1, ValueType::Float);
    const Value arrayCopy = array;
    EXPECT_EQ(arrayCopy.Array.get(), array.Array.get());
}

} // namespace
} // namespace kestrel::ai
