// The array expressions, which read only the meaningful elements (the first Count) of an array.

#include "ai/expressions/Arrays.h"

#include "ai/expressions/ExpressionFixtures.h"

#include <cmath>
#include <limits>

namespace kestrel::ai::test {
namespace {

using ArraysTest = ExpressionTest;

// Runs the array expressions through the state, the way a brain would, and checks how far into an
// array they look. Test arrays often hold more elements than their Count, so an expression that
// walked the whole vector would pick up leftovers and fail. Contains, IndexOf and Index share one
// shape, so one helper fills their two fields; for Index the needle is the position to read.
// Operands come as plain values, as nested arrays or as references to nodes, and all three must
// resolve alike.
template <class T> std::unique_ptr<T> Search(Value needle, Value array) {
    auto search = std::make_unique<T>();
    search->Value = std::move(needle);
    search->Array = std::move(array);
    return search;
}

TEST_F(ArraysTest, CountWalksNestedArraysOverTheirCount) {
    const Value twoFloats = Array({Value(1.0f), Value(2.0f), Value(3.0f)}, 2, ValueType::Float);
    // 1 for the plain float, 0 for the unset value and 2 for the nested array, whose third element
    // lies beyond its Count.
    EXPECT_EQ(Apply<Count>({Value(1.0f), Value(), twoFloats}).Float(), 3.0f);
    // An element that refers to a node counts what the node answers.
    EXPECT_EQ(Apply<Count>({Constant(Value()), Constant(twoFloats)}).Float(), 2.0f);
    // A Count beyond the elements, or below zero, reads what is there.
    EXPECT_EQ(Apply<Count>({Array({Value(1.0f)}, 40, ValueType::Float)}).Float(), 1.0f);
    EXPECT_EQ(Apply<Count>({Array({Value(1.0f)}, -3, ValueType::Float)}).Float(), 0.0f);
    EXPECT_EQ(Apply<Count>({Array({}, 5, ValueType::Float)}).Float(), 0.0f);

    // Neither an unset value nor an array with Count 0 counts, although that array still holds an
    // element.
    EXPECT_TRUE(Apply<IsEmpty>({Value(), Array({Value(1.0f)}, 0, ValueType::Float)}).Bool());
    EXPECT_FALSE(Apply<IsNotEmpty>({}).Bool());
    EXPECT_TRUE(Apply<IsNotEmpty>({Value(), twoFloats}).Bool());
}

TEST_F(ArraysTest, SearchesSeeOnlyTheFirstCountElements) {
    // A scratch array whose third element is left over from an earlier, longer answer.
    const Value array = Array({Value(4.0f), Value(5.0f), Value(6.0f)}, 2, ValueType::Float);
    EXPECT_TRUE(Evaluate(Search<Contains>(Value(5.0f), array)).Bool());
    EXPECT_FALSE(Evaluate(Search<Contains>(Value(6.0f), array)).Bool());
    EXPECT_EQ(Evaluate(Search<IndexOf>(Value(5.0f), Constant(array))).Float(), 1.0f);
    EXPECT_EQ(Evaluate(Search<IndexOf>(Value(6.0f), array)).Float(), -1.0f);
    // The operand is no array, so even an equal plain value is not contained in it.
    EXPECT_FALSE(Evaluate(Search<Contains>(Value(4.0f), Value(4.0f))).Bool());
    EXPECT_EQ(Evaluate(Search<IndexOf>(Value(4.0f), Value())).Float(), -1.0f);
}

TEST_F(ArraysTest, IndexReadsInRangeElementsElseTheZeroOfTheElementType) {
    const Value element = Constant(V3(7, 8, 9));
    // The array is typed Vector3 but starts with a float, and element 1 is a reference, so the
    // type of an element and that of the array can be told apart.
    const Value array = Array({Value(1.0f), element, Value(3.0f)}, 2, ValueType::Vector3);
    // The fraction is dropped, not rounded: 1.999999 reads element 1.
    const Value inRange = Evaluate(Search<Index>(Value(1.999999f), array));
    EXPECT_EQ(inRange.Type, ValueType::Vector3); // element 1, dereferenced
    EXPECT_EQ(inRange.Vector.z, 9.0f);
    EXPECT_EQ(Evaluate(Search<Index>(Value(0.0f), array)).Float(), 1.0f);
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    // 2 equals Count, so it is already outside although the vector has a third element. 3e9, NaN
    // and the infinities do not fit a 32-bit integer, where a plain cast would be undefined
    // behaviour.
    for (const float i : {-1.0f, 2.0f, 3e9f, nan, inf, -inf}) {
        const Value outside = Evaluate(Search<Index>(Value(i), array));
        EXPECT_EQ(outside.Type, ValueType::Vector3) << i;
        EXPECT_EQ(outside.Vector, glm::vec3(0.0f)) << i;
        EXPECT_EQ(outside.ID, 0) << i;
    }
    EXPECT_EQ(Evaluate(Search<Index>(Value(0.0f), Value(5.0f))).Type, ValueType::Unknown);
}

TEST_F(ArraysTest, AveragePositionWalksObjectsAndArraysOfThem) {
    auto& a = AddObject({2, 0, 0});
    auto& b = AddObject({4, 0, 2});
    auto& leftOver = AddObject({100, 100, 100});
    const Value objects = Array({Object(b), Object(leftOver)}, 1, ValueType::SceneObject);
    auto average = std::make_unique<AveragePosition>();
    average->Values = {Constant(Object(a)), Value(3.0f), objects};
    // (2,0,0) and (4,0,2) average to (3,0,1). The float 3 adds neither to the sum nor to the
    // divisor, and leftOver lies beyond the Count of 1.
    EXPECT_EQ(Evaluate(std::move(average)).Vector3(), glm::vec3(3, 0, 1));
    auto none = std::make_unique<AveragePosition>();
    none->Values = {Value(1.0f), Value(ObjectRef())};
    // With no position among the operands the answer is NaN rather than the origin, so a caller
    // has to expect it.
    EXPECT_TRUE(std::isnan(Evaluate(std::move(none)).Vector.x));
}

TEST_F(ArraysTest, GetPositionsReusesItsScratchArray) {
    auto& a = AddObject({1, 0, 0});
    auto& b = AddObject({2, 0, 0});
    auto& c = AddObject({3, 0, 0});
    auto positions = std::make_unique<GetPositions>();
    // Node takes the pointer over, so this reference is kept to change the operands between
    // evaluations.
    GetPositions& expression = *positions;
    expression.Values = {Object(a), Array({Object(b), Object(c)}, 2, ValueType::Unknown)};
    const Value node = Node(std::move(positions));
    const Value first = Evaluate(node);
    ASSERT_EQ(first.Type, ValueType::Array);
    EXPECT_EQ(first.SubType, ValueType::Vector3);
    ASSERT_EQ(first.Count(), 3);
    EXPECT_EQ(first.Elements()[2].Vector3(), glm::vec3(3, 0, 0));
    // Fewer objects: the same array, a smaller Count, and only those positions are meaningful.
    expression.Values = {Object(c)};
    const Value second = Evaluate(node);
    // Both answers share one vector, so the second evaluation has overwritten element 0 of the
    // first. Copy what must outlive the next evaluation.
    EXPECT_EQ(second.Array, first.Array);
    ASSERT_EQ(second.Count(), 1);
    EXPECT_EQ(second.Elements()[0].Vector3(), glm::vec3(3, 0, 0));
}

} // namespace
} // namespace kestrel::ai::test
