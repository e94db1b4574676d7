// The arithmetic and clamping expressions over mixed scalars, vectors and arrays.

#include "ai/expressions/Arithmetic.h"

#include "ai/expressions/Clamping.h"
#include "ai/expressions/ExpressionFixtures.h"

#include <cmath>
#include <functional>
#include <limits>

namespace kestrel::ai::test {
namespace {

using ArithmeticTest = ExpressionTest;

// Run receives the fixture, so an expression is built and evaluated when its case is reached and
// can use the fixture's constants. Expected also fixes the type of the result, not just its
// numbers.
struct ArithmeticCase {
    const char* Name;
    std::function<Value(ArithmeticTest&)> Run;
    Value Expected;
};

// The count may differ from the number of values: Floats({2, 4, 100}, 2) means 2 and 4, with 100
// left over in the storage.
Value Floats(std::vector<float> values, std::int32_t count) {
    std::vector<Value> elements;
    for (const float f : values) {
        elements.emplace_back(f);
    }
    return ExpressionTest::Array(std::move(elements), count, ValueType::Float);
}

TEST_F(ArithmeticTest, MixedOperandsFollowTheWidestType) {
    const float inf = std::numeric_limits<float>::infinity();
    const std::vector<ArithmeticCase> cases{
        {"Add 1 and (2, 4)",
         [](auto& t) {
             // The scalar is added to both components: 1 + 2 and 1 + 4.
             return t.template Apply<Add>({Value(1.0f), V2(2, 4)});
         },
         V2(3, 5)},
        {"Add skips text",
         [](auto& t) {
             return t.template Apply<Add>({Value(1.0f), Value("x"), Value(2.0f)});
         },
         Value(3.0f)},
        {"Add of a Vector3 and a Vector2",
         [](auto& t) {
             // The z that a Vector2 lacks counts as 0, so the sum keeps z = 1.
             return t.template Apply<Add>({V3(1, 1, 1), V2(1, 2)});
         },
         V3(2, 3, 1)},
        {"Add reads references",
         [](auto& t) {
             return t.template Apply<Add>({t.Constant(Value(2.0f)), t.Constant(V3(1, 2, 3))});
         },
         V3(3, 4, 5)},
        {"Subtract 5 and (1, 2)",
         [](auto& t) {
             // A leading scalar is not spread as it is in Add: it supplies x alone, and y starts
             // at 0. So x is 5 - 1 = 4 and y is 0 - 2 = -2.
             return t.template Apply<Subtract>({Value(5.0f), V2(1, 2)});
         },
         V2(4, -2)},
        {"Subtract starts at the first arithmetic operand",
         [](auto& t) {
             // The text is passed over, so the vector is the starting value and not something
             // taken away from 0. The scalar after it is subtracted from all three components.
             return t.template Apply<Subtract>({Value("x"), V3(5, 5, 5), Value(1.0f)});
         },
         V3(4, 4, 4)},
        {"Multiply 2 and (3, 4, 5)",
         [](auto& t) {
             return t.template Apply<Multiply>({Value(2.0f), V3(3, 4, 5)});
         },
         V3(6, 8, 10)},
        {"Multiply of nothing", [](auto& t) { return t.template Apply<Multiply>({}); }, Value(0.0f)},
        {"Divide (6, 8, 10) by 2",
         [](auto& t) {
             return t.template Apply<Divide>({V3(6, 8, 10), Value(2.0f)});
         },
         V3(3, 4, 5)},
        {"Divide 6 by 0",
         [](auto& t) {
             // Division by zero is not caught: it follows floating-point rules and gives infinity.
             return t.template Apply<Divide>({Value(6.0f), Value(0.0f)});
         },
         Value(inf)},
        {"Divide with no operands", [](auto& t) { return t.template Apply<Divide>({}); }, Value(0.0f)},
        {"Average 1 and (2, 4)",
         [](auto& t) {
             // The sum (3, 5) is divided by the two operands.
             return t.template Apply<Average>({Value(1.0f), V2(2, 4)});
         },
         V2(1.5f, 2.5f)},
        {"Average reads only the first Count of a typed array",
         [](auto& t) {
             // (2 + 4) / 2 is 3; the leftover 100 must count neither in the sum nor in the
             // divisor.
             return t.template Apply<Average>({Floats({2, 4, 100}, 2)});
         },
         Value(3.0f)},
        {"Average trusts no Count beyond the elements",
         [](auto& t) {
             // The count of 50 is cut to the two elements present. They weigh as much as the
             // separate operand: (2 + 4 + 6) / 3 is 4, whereas averaging the array first would
             // give 4.5.
             return t.template Apply<Average>({Floats({2, 4}, 50), Value(6.0f)});
         },
         Value(4.0f)},
        {"Average walks arrays of references",
         [](auto& t) {
             // The elements are references and the array names no element type, so each has to be
             // resolved before it is added: (1 + 3) / 2 is 2.
             return t.template Apply<Average>(
                 {Array({t.Constant(Value(1.0f)), t.Constant(Value(3.0f))}, 2, ValueType::Unknown)});
         },
         Value(2.0f)},
        {"Inc",
         [](auto& t) {
             auto e = std::make_unique<Inc>();
             e->Value = Value(2.5f);
             return t.Evaluate(std::move(e));
         },
         Value(3.5f)},
        {"Dec",
         [](auto& t) {
             auto e = std::make_unique<Dec>();
             e->Value = Value(2.5f);
             return t.Evaluate(std::move(e));
         },
         Value(1.5f)},
        {"Min",
         [](auto& t) {
             return t.template Apply<Min>({Value(3.0f), Value(-1.0f), Value(2.0f)});
         },
         Value(-1.0f)},
        {"Max",
         [](auto& t) {
             return t.template Apply<Max>({Value(3.0f), Value(-1.0f), Value(7.0f)});
         },
         Value(7.0f)},
        {"Min of nothing", [](auto& t) { return t.template Apply<Min>({}); }, Value(0.0f)},
    };
    for (const ArithmeticCase& c : cases) {
        SCOPED_TRACE(c.Name);
        const Value result = c.Run(*this);
        EXPECT_EQ(result.Type, c.Expected.Type);
        // A scalar is held in x, so this line serves every type in the table. The components y and
        // z are compared just where the expected type has them.
        EXPECT_EQ(result.Vector.x, c.Expected.Vector.x);
        if (c.Expected.Type == ValueType::Vector2 || c.Expected.Type == ValueType::Vector3) {
            EXPECT_EQ(result.Vector.y, c.Expected.Vector.y);
        }
        if (c.Expected.Type == ValueType::Vector3) {
            EXPECT_EQ(result.Vector.z, c.Expected.Vector.z);
        }
    }
}

// With no number to average the result is NaN, unlike the 0 that Multiply, Divide and Min give for
// no operands. An array with a count of 0 and a text add no operand either. NaN equals nothing,
// itself included, hence the isnan test.
TEST_F(ArithmeticTest, AverageOfNothingIsNaN) {
    EXPECT_TRUE(std::isnan(Apply<Average>({}).Float()));
    EXPECT_TRUE(std::isnan(Apply<Average>({Floats({1, 2}, 0), Value("x")}).Float()));
}

TEST_F(ArithmeticTest, ReturnTypesFollowTheOperandTypesTheBrainGives) {
    auto add = std::make_unique<Add>();
    // One operand is a literal and the other a reference, whose type has to be looked up through
    // the graph. The wider of the two wins, and adding a Vector3 widens the answer again.
    add->Values = {Value(1.0f), Constant(V2(1, 1))};
    EXPECT_EQ(add->GetReturnType(*Graph), ValueType::Vector2);
    add->Values.push_back(Constant(V3(1, 1, 1)));
    EXPECT_EQ(add->GetReturnType(*Graph), ValueType::Vector3);
    // Divide keeps its first operand's type when evaluating, yet reports the widened type.
    auto divide = std::make_unique<Divide>();
    divide->Values = {Value(6.0f), V3(1, 1, 1)};
    EXPECT_EQ(divide->GetReturnType(*Graph), ValueType::Vector3);
    // Evaluating takes ownership of the expression, so the return type has to be asked for before
    // this line.
    EXPECT_EQ(Evaluate(std::move(divide)).Type, ValueType::Float);
}

struct ClampCase {
    float V, Min, Max, Expected;
};

// The order shows where the bounds are crossed: 5 in 10..1 is below the lower bound and gives 10,
// while testing the upper bound first would give 1. NaN is not below the minimum and ends at the
// maximum, 1.
TEST_F(ArithmeticTest, ClampTestsTheLowerBoundFirst) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    for (const ClampCase c : {ClampCase{0.5f, 0, 1, 0.5f}, ClampCase{-1, 0, 1, 0}, ClampCase{2, 0, 1, 1},
                              ClampCase{5, 10, 1, 10}, ClampCase{nan, 0, 1, 1}}) {
        auto clamp = std::make_unique<Clamp>();
        clamp->Value = Constant(Value(c.V));
        clamp->Min = Value(c.Min);
        clamp->Max = Value(c.Max);
        EXPECT_EQ(Evaluate(std::move(clamp)).Float(), c.Expected) << c.V << " in " << c.Min << ".." << c.Max;
    }
}

// Limit is a Value because the expression accepts either a number or an array, whose count then
// serves as the limit.
struct WrapCase {
    float V;
    Value Limit;
    float Expected;
};

// A value that reaches the limit goes back to 0, so with three elements the index 2 stays and 3
// becomes 0. An empty array gives 0. Negative values are not wrapped from the other end: -3 with a
// limit of 5 stays -3 and does not become 2.
TEST_F(ArithmeticTest, WrapOverAtTheLimit) {
    const std::vector<Value> three{Value(1.0f), Value(2.0f), Value(3.0f)};
    for (const WrapCase& c :
         {WrapCase{3, Array(three, 3, ValueType::Float), 0}, WrapCase{2, Array(three, 3, ValueType::Float), 2},
          // A scratch array holds more than it means: its Count is the limit.
          WrapCase{2, Array(three, 2, ValueType::Float), 0}, WrapCase{0, Array({}, 0, ValueType::Float), 0},
          WrapCase{4, Value(5.0f), 4}, WrapCase{5, Value(5.0f), 0}, WrapCase{-3, Value(5.0f), -3}}) {
        auto wrap = std::make_unique<WrapOver>();
        wrap->Value = Value(c.V);
        wrap->Count = c.Limit;
        EXPECT_EQ(Evaluate(std::move(wrap)).Float(), c.Expected) << c.V;
    }
}

} // namespace
} // namespace kestrel::ai::test
