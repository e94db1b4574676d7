// The logic operators and the comparisons, each later operand against the first.

#include "ai/expressions/Logic.h"

#include "ai/expressions/ExpressionFixtures.h"

#include <functional>

namespace kestrel::ai::test {
namespace {

using LogicTest = ExpressionTest;

// Runs the logic operators and comparisons over short operand lists and checks the truth value of
// each answer. Most cases are rows of a table: a name for the failure message, a function that
// applies one operator on the running fixture, and the expected result. Two further tests look at
// what a table row cannot show: whether a later operand is evaluated at all, and what Conditional
// and Not do with the operand they are given.
struct LogicCase {
    const char* Name;
    std::function<Value(LogicTest&)> Run;
    bool Expected;
};

TEST_F(LogicTest, OperatorsOverTheirOperands) {
    // The lambdas below capture these two by value, so the rows do not depend on the locals.
    const Value t(true);
    const Value f(false);
    const std::vector<LogicCase> cases{
        {"Greater of 5, 3, 4",
         [](auto& x) {
             // 5 > 3 and 5 > 4 both hold. Compared neighbour by neighbour, 3 > 4 would fail, so
             // this row tells the two readings apart.
             return x.template Apply<Greater>({Value(5.0f), Value(3.0f), Value(4.0f)});
         },
         true},
        {"Greater compares with the first, not the neighbour",
         [](auto& x) {
             // 5 > 6 fails, and one failing operand decides the answer whatever the others give.
             return x.template Apply<Greater>({Value(5.0f), Value(3.0f), Value(4.5f), Value(6.0f)});
         },
         false},
        {"Greater of 5, 3 and a Vector3",
         [](auto& x) {
             // 5 > 3 holds, but a vector has no order against a number, so the whole comparison is
             // false.
             return x.template Apply<Greater>({Value(5.0f), Value(3.0f), V3(0, 0, 0)});
         },
         false},
        {"Greater of nothing", [](auto& x) { return x.template Apply<Greater>({}); }, false},
        {"GreaterEqual at the bound",
         [](auto& x) {
             return x.template Apply<GreaterEqual>({Value(5.0f), Value(5.0f)});
         },
         true},
        {"Less of one operand", [](auto& x) { return x.template Apply<Less>({Value(5.0f)}); }, true},
        {"Less of one text operand", [](auto& x) { return x.template Apply<Less>({Value("5")}); }, false},
        {"LessEqual reads references",
         [](auto& x) {
             // Both operands are references, so the answer is right only if the values behind them
             // are compared, 2 against 2.
             return x.template Apply<LessEqual>({x.Constant(Value(2.0f)), x.Constant(Value(2.0f))});
         },
         true},
        {"Equal of nothing", [](auto& x) { return x.template Apply<Equal>({}); }, false},
        {"Equal of one", [](auto& x) { return x.template Apply<Equal>({Value(1.0f)}); }, true},
        {"Equal of three",
         [](auto& x) {
             return x.template Apply<Equal>({Value(1.0f), Value(1.0f), Value(1.0f)});
         },
         true},
        {"Equal with one different",
         [](auto& x) {
             return x.template Apply<Equal>({Value(1.0f), Value(1.0f), Value(2.0f)});
         },
         false},
        {"NotEqual of nothing", [](auto& x) { return x.template Apply<NotEqual>({}); }, true},
        {"NotEqual when a later one equals the first",
         [](auto& x) {
             // The neighbours 1, 2 and 2, 1 differ, yet the answer is false because the third
             // operand equals the first.
             return x.template Apply<NotEqual>({Value(1.0f), Value(2.0f), Value(1.0f)});
         },
         false},
        {"NotEqual of distinct ones",
         [](auto& x) {
             return x.template Apply<NotEqual>({Value(1.0f), Value(2.0f), Value(3.0f)});
         },
         true},
        {"And",
         [t](auto& x) {
             return x.template Apply<And>({t, t});
         },
         true},
        {"And with a false",
         [t, f](auto& x) {
             // The false in the middle decides, although a true follows it.
             return x.template Apply<And>({t, f, t});
         },
         false},
        {"And of nothing", [](auto& x) { return x.template Apply<And>({}); }, false},
        {"Or",
         [t, f](auto& x) {
             return x.template Apply<Or>({f, t});
         },
         true},
        {"Or of nothing", [](auto& x) { return x.template Apply<Or>({}); }, false},
        {"Xor of one true",
         [t, f](auto& x) {
             return x.template Apply<Xor>({f, t, f});
         },
         true},
        {"Xor of two true",
         [t, f](auto& x) {
             return x.template Apply<Xor>({t, f, t});
         },
         false},
        {"Xor of nothing", [](auto& x) { return x.template Apply<Xor>({}); }, false},
    };
    for (const LogicCase& c : cases) {
        const Value result = c.Run(*this);
        // The type is checked as well, since an answer of another type could also read as false
        // and pass the rows that expect false.
        EXPECT_EQ(result.Type, ValueType::Boolean) << c.Name;
        EXPECT_EQ(result.Bool(), c.Expected) << c.Name;
    }
}

TEST_F(LogicTest, AndStopsAtTheFirstFalse) {
    auto counted = std::make_unique<ConstantExpression>(Value(true));
    // Taken before the pointer moves into the brain, which keeps the expression alive for the
    // check at the end.
    const ConstantExpression& after = *counted;
    // The answer itself is not of interest here, so it is dropped explicitly.
    static_cast<void>(Apply<And>({Value(false), Node(std::move(counted))}));
    // The second operand would have counted an evaluation had And gone on past the false.
    EXPECT_EQ(after.Evaluations, 0);
}

TEST_F(LogicTest, ConditionalAndNotResolveWhatTheyChoose) {
    auto conditional = std::make_unique<Conditional>();
    conditional->Condition = Constant(Value(true));
    conditional->IfTrue = Constant(Value(7.0f));
    conditional->IfFalse = Value(8.0f);
    // The type is known from the branches without evaluating: the reference in IfTrue carries
    // Float, as does the plain 8. It is asked here because the pointer is empty after the move
    // below.
    EXPECT_EQ(conditional->GetReturnType(*Graph), ValueType::Float);
    const Value choice = Node(std::move(conditional));
    // The chosen branch is a reference, and the answer is the 7 behind it, not the reference.
    EXPECT_EQ(Evaluate(choice).Float(), 7.0f);
    auto negation = std::make_unique<Not>();
    negation->Value = Value(0.5f); // reads false: truncated to 0
    EXPECT_TRUE(Evaluate(std::move(negation)).Bool());
}

} // namespace
} // namespace kestrel::ai::test
