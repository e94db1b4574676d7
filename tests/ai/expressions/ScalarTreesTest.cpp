// The compiled pure scalar trees against the interpreter: every tree is evaluated both ways and
// the two values must be the same to the bit (type, vector, handles, editor rectangle).

#include "ai/expressions/ScalarTrees.h"

#include "ai/expressions/Arithmetic.h"
#include "ai/expressions/Clamping.h"
#include "ai/expressions/ExpressionFixtures.h"
#include "ai/expressions/Logic.h"
#include "ai/expressions/RandomDraws.h"

#include <bit>
#include <cmath>
#include <functional>
#include <limits>
#include <random>

namespace kestrel::ai::test {
namespace {

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();

// Fixture that builds trees and evaluates them in two ways. The builders put a node in the graph
// and return a Value referring to it, so calls nest as operands; Interpreted and Compiled then
// take such a Value as the root. X, Y and Flag are variable leaves with authored values 3, -2 and
// true.
class ScalarTreesTest : public ExpressionTest {
public:
    ScalarTreesTest() {
        X = Variable("x", Value(3.0f));
        Y = Variable("y", Value(-2.0f));
        Flag = Variable("flag", Value(true));
    }

    // Registers a variable with its authored value and returns a reference to it, not the value. A
    // test can later put another value in AI.Values under the same ID, which then takes precedence
    // over the authored one.
    Value Variable(const char* name, Value value) {
        // Read first, because value is moved into the graph below while the type is still needed
        // for the returned reference.
        const ValueType type = value.Type;
        const std::int32_t id = Graph->AddVariable(type, name, VariableClass::Listed);
        Graph->GetVariable(id)->Value = std::move(value);
        return Value::Variable(type, id);
    }
    // For the classes that take a list of operands in Values; the list may be empty.
    template <class T> Value Over(std::vector<Value> operands) {
        auto expression = std::make_unique<T>();
        expression->Values = std::move(operands);
        return Node(std::move(expression));
    }
    // For the classes with a single operand in Value.
    template <class T> Value Of(Value operand) {
        auto expression = std::make_unique<T>();
        expression->Value = std::move(operand);
        return Node(std::move(expression));
    }
    Value ClampOf(Value v, Value low, Value high) {
        auto clamp = std::make_unique<Clamp>();
        clamp->Value = std::move(v);
        clamp->Min = std::move(low);
        clamp->Max = std::move(high);
        return Node(std::move(clamp));
    }
    Value Choose(Value condition, Value ifTrue, Value ifFalse) {
        auto choice = std::make_unique<Conditional>();
        choice->Condition = std::move(condition);
        choice->IfTrue = std::move(ifTrue);
        choice->IfFalse = std::move(ifFalse);
        return Node(std::move(choice));
    }

    // What the interpreter gives for node, with no compiled form in the way.
    Value Interpreted(const Value& node) {
        // The installed compiler is shared by all states, so the earlier one is put back right
        // after Setup. The state is evaluated only after that, which relies on Setup being the
        // moment a state picks up its compiled form.
        const ExpressionCompiler installed = State::InstallExpressionCompiler(nullptr);
        State state;
        state.Setup(Graph, Self.Ref());
        State::InstallExpressionCompiler(installed);
        return EvaluateIn(state, node);
    }
    // node evaluated in state, which takes the fixture's saved values and a fixed seed.
    Value EvaluateIn(State& state, const Value& node) {
        // Copies the saved values so that a variable changed by a test reads the same in this
        // state as in the fixture's own.
        state.Values = AI.Values;
        // One seed for every evaluation: a tree with a random draw then gives the same number in
        // each state it is compared in.
        state.SetRandomSeed(7);
        return state.Evaluate(node.ID);
    }

    // Runs node's program on the fixture's state; nullopt when it has none or the run declines.
    std::optional<Value> Compiled(const Value& node, int depth = 1) {
        // Compiled anew on every call, so nodes and operands added since the last call are taken
        // in.
        const std::unique_ptr<const CompiledExpression> program = CompileScalarTree(*Graph, node.ID);
        Value result;
        // Two different refusals end up as nullopt: no program for this tree, and a program that
        // declines in the present state. Result is handed on only after a successful run.
        if (program == nullptr || !program->Run(AI, depth, result)) {
            return std::nullopt;
        }
        return result;
    }

    Value X, Y, Flag;
};

// Comparing the bit patterns lets a NaN match the same NaN, which == would deny, and tells minus
// zero from plus zero, which == would treat as equal.
std::uint32_t Bits(float f) {
    return std::bit_cast<std::uint32_t>(f);
}

// Compares the fields around the number too, since a compiled result has to stand in for the whole
// interpreted Value. The checks are EXPECTs, so one failing tree reports every differing field
// under its name.
void ExpectIdentical(const Value& expected, const Value& actual, const std::string& name) {
    EXPECT_EQ(expected.Type, actual.Type) << name;
    EXPECT_EQ(expected.ID, actual.ID) << name;
    EXPECT_EQ(expected.SubType, actual.SubType) << name;
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(Bits(expected.Vector[i]), Bits(actual.Vector[i])) << name << ", component " << i;
    }
    EXPECT_EQ(expected.Object, actual.Object) << name;
    EXPECT_EQ(expected.Text, actual.Text) << name;
    EXPECT_EQ(expected.Array, actual.Array) << name;
    EXPECT_EQ(Bits(expected.LocalEditorRect.x), Bits(actual.LocalEditorRect.x)) << name;
    EXPECT_EQ(Bits(expected.LocalEditorRect.width), Bits(actual.LocalEditorRect.width)) << name;
}

// Build gets the fixture when the case runs, as the nodes must go into that test's graph. Compiles
// tells whether a compiled result is expected; the value is compared either way.
struct TreeCase {
    const char* Name;
    std::function<Value(ScalarTreesTest&)> Build;
    bool Compiles;
};

TEST_F(ScalarTreesTest, EdgeCasesGiveTheInterpretersBits) {
    const Value nan(kNaN);
    const Value inf(kInf);
    const Value t(true);
    const Value f(false);
    const std::vector<TreeCase> cases{
        {"NaN through Add",
         [&](auto& s) {
             return s.template Over<Add>({nan, Value(1.0f)});
         },
         true},
        {"Clamp of NaN gives Max", [&](auto& s) { return s.ClampOf(nan, Value(0.0f), Value(1.0f)); }, true},
        {"Clamp with Min above Max gives Min", [](auto& s) { return s.ClampOf(Value(5.0f), Value(3.0f), Value(1.0f)); },
         true},
        {"Min and Max keep the first NaN",
         [&](auto& s) {
             // NaN stands first in Min and between two numbers in Max. Comparisons with NaN are
             // false, so the outcome depends on the order in which operands are compared, and the
             // compiled form has to keep that order.
             return s.template Over<Add>(
                 {s.template Over<Min>({nan, Value(1.0f)}), s.template Over<Max>({Value(1.0f), nan, Value(2.0f)})});
         },
         true},
        {"infinity times zero",
         [&](auto& s) {
             // Infinity times zero is NaN in IEEE arithmetic, so the product can't be shortened to
             // 0 on seeing a zero operand.
             return s.template Over<Multiply>({inf, Value(0.0f)});
         },
         true},
        {"infinity minus infinity",
         [&](auto& s) {
             // The first difference is already NaN, and subtracting 1 leaves it so.
             return s.template Over<Subtract>({inf, inf, Value(1.0f)});
         },
         true},
        {"division by zero, used",
         [](auto& s) {
             // Inc makes the quotient an operand of another node; a Divide as the root is not
             // compiled, as a later case shows.
             return s.template Of<Inc>(s.template Over<Divide>({s.X, Value(0.0f)}));
         },
         true},
        {"zero by zero and by minus zero",
         [](auto& s) {
             // The sign of a zero divisor matters: in IEEE division 1 / 0 and 1 / -0 are
             // infinities of opposite sign.
             return s.template Over<Add>({s.template Over<Divide>({Value(0.0f), Value(0.0f)}),
                                          s.template Over<Divide>({Value(1.0f), Value(-0.0f), Value(2.0f)})});
         },
         true},
        {"a sum of minus zero is plus zero", [](auto& s) { return s.template Over<Add>({Value(-0.0f)}); }, true},
        {"a product of minus zero stays minus zero",
         [](auto& s) {
             // A lost sign would pass an ordinary ==, so this case rests on the comparison by
             // bits.
             return s.template Over<Multiply>({Value(-0.0f), Value(1.0f), Value(1.0f)});
         },
         true},
        {"a Divide at the root passes its stored first operand on",
         [](auto& s) {
             // With x as first operand the root would hand on more than a number, so no compiled
             // result is expected here. Below another node, as in the Inc case above, the same
             // class does compile.
             return s.template Over<Divide>({s.X, Value(2.0f)});
         },
         false},
        {"Booleans are no arithmetic operands",
         [&](auto& s) {
             // Only the 2 is a number; one Boolean is a constant and the other is read from a
             // variable, so both kinds have to be skipped.
             return s.template Over<Add>({t, Value(2.0f), s.Flag});
         },
         true},
        {"a product of Booleans only is 1",
         [&](auto& s) {
             return s.template Over<Multiply>({t, f});
         },
         true},
        {"a product of nothing is 0", [](auto& s) { return s.template Over<Multiply>({}); }, true},
        {"an average of Booleans only is NaN",
         [&](auto& s) {
             // No number is left to average, and 0 / 0 is NaN.
             return s.template Over<Average>({t, f});
         },
         true},
        {"an average in order of addition",
         [](auto& s) {
             // In the given order 1e30 - 1e30 is 0, plus 3 is 3, and a third of that is 1. Were 3
             // added to -1e30 first, it would be lost to rounding and the average would be 0, so
             // operands can't be reordered.
             return s.template Over<Average>({Value(1e30f), Value(-1e30f), Value(3.0f)});
         },
         true},
        {"a Boolean divided keeps its type and reads by truth",
         [&](auto& s) {
             return s.template Of<Not>(s.template Over<Divide>({t, Value(2.0f)}));
         },
         true},
        {"Booleans compare by truth",
         [](auto& s) {
             // Three true values from three sources: a constant, a variable and the result of a
             // Not.
             return s.template Over<Equal>({Value(true), s.Flag, s.template Of<Not>(Value(false))});
         },
         true},
        {"NotEqual of nothing", [](auto& s) { return s.template Over<NotEqual>({}); }, true},
        {"Equal of NaN to itself",
         [&](auto& s) {
             // NaN is unequal even to itself, so a shortcut that treats identical operands as
             // equal would give another answer.
             return s.template Over<Equal>({nan, nan});
         },
         true},
        {"Xor of two true of three",
         [&](auto& s) {
             return s.template Over<Xor>({t, t, f});
         },
         true},
        {"And of nothing", [](auto& s) { return s.template Over<And>({}); }, true},
        {"chained comparison against the first",
         [](auto& s) {
             // Each operand is compared with the first: 5 > 3, 5 > 4.5 and 5 > -2 all hold.
             // Comparing neighbours instead would fail at 3 > 4.5.
             return s.template Over<Greater>({Value(5.0f), s.X, Value(4.5f), s.Y});
         },
         true},
        {"a comparison with a Boolean is left to the interpreter",
         [&](auto& s) {
             return s.template Over<Less>({Value(0.0f), t});
         },
         false},
        {"an equality of a Float and a Boolean is left to the interpreter",
         [&](auto& s) {
             return s.template Over<Equal>({Value(1.0f), t});
         },
         false},
        {"vectors are left to the interpreter",
         [](auto& s) {
             return s.template Over<Add>({Value(1.0f), s.V2(1, 2)});
         },
         false},
        {"a direction number is left to the interpreter",
         [](auto& s) {
             return s.template Over<Add>({Value(Direction::Right), Value(1.0f)});
         },
         false},
        {"shared subtrees",
         [](auto& s) {
             // With x = 3 and y = -2 the sum is 1 and its square is 1. As 1 > 1 is false, the
             // Conditional takes Dec and gives 0. The sum is reached along several paths, so a
             // shared node must read the same on each of them.
             const Value sum = s.template Over<Add>({s.X, s.Y});
             const Value twice = s.template Over<Multiply>({sum, sum});
             return s.Choose(s.template Over<Greater>({twice, sum}), twice, s.template Of<Dec>(sum));
         },
         true},
        {"a Conditional choosing fresh constants", [](auto& s) { return s.Choose(s.Flag, Value(1.0f), Value(0.0f)); },
         true},
        {"a Conditional choosing a variable passes it on", [](auto& s) { return s.Choose(s.Flag, s.X, Value(0.0f)); },
         false},
        {"number and truth built-ins",
         [](auto& s) {
             return s.template Over<And>(
                 {Value::Builtin(BuiltinValue::IsAlive),
                  s.template Over<Less>({Value::Builtin(BuiltinValue::HealthFraction), Value(2.0f)})});
         },
         true},
        {"Self is left to the interpreter",
         [](auto& s) {
             // Self stands for an object, which a tree of numbers and Booleans has no place for.
             return s.template Over<Equal>({Value::Builtin(BuiltinValue::Self), Value(1.0f)});
         },
         false},
        {"a random draw is left to the interpreter",
         [](auto& s) {
             // A draw advances the state's generator, so the node stays with the interpreter. The
             // comparison through a state still works because both states start from the same
             // seed.
             return s.template Over<Add>({s.Node(std::make_unique<Random>()), Value(1.0f)});
         },
         false},
    };
    for (const TreeCase& c : cases) {
        const Value root = c.Build(*this);
        const std::optional<Value> compiled = Compiled(root);
        // Also catches a change in the other direction: a tree meant for the interpreter that
        // suddenly compiles fails here, even if its value happens to be right.
        EXPECT_EQ(compiled.has_value(), c.Compiles) << c.Name;
        const Value interpreted = Interpreted(root);
        if (compiled) {
            ExpectIdentical(interpreted, *compiled, c.Name);
        }
        // Through the state with every compilable node compiled, as the game runs it.
        const ExpressionCompiler installed = State::InstallExpressionCompiler(&SharedScalarTrees);
        State state;
        state.Setup(Graph, Self.Ref());
        State::InstallExpressionCompiler(installed);
        // Done for the cases that don't compile as well, since compiled subtrees may still sit
        // below an interpreted root.
        ExpectIdentical(interpreted, EvaluateIn(state, root), c.Name);
    }
}

// A variable whose value changes type at run time, or holds a reference, makes the run decline;
// so does a depth at which the interpreter would cut the tree.
TEST_F(ScalarTreesTest, RunsDeclineWhatTheyCannotVouchFor) {
    // x + (1 + 1): 5 with the authored x of 3, and 9.5 once 7.5 is saved. The Inc gives the tree a
    // second level, which the depth checks further down need.
    const Value root = Over<Add>({X, Of<Inc>(Value(1.0f))});
    // An ASSERT, because the next line dereferences the result.
    ASSERT_TRUE(Compiled(root));
    ExpectIdentical(Interpreted(root), *Compiled(root), "authored value");
    AI.Values[X.ID] = Value(7.5f);
    ExpectIdentical(Interpreted(root), *Compiled(root), "saved value");

    // x was declared Float when the tree was compiled, and each of these breaks that assumption at
    // run time. The last is declined although the variable it refers to is a Float itself.
    const std::vector<std::pair<const char*, Value>> declined{
        {"a Boolean saved in a Float variable", Value(true)},
        {"a vector saved", Value(glm::vec2(1.0f, 2.0f))},
        {"a reference saved", Value::Variable(ValueType::Float, Y.ID)},
    };
    for (const auto& [name, saved] : declined) {
        AI.Values[X.ID] = saved;
        EXPECT_FALSE(Compiled(root)) << name;
    }
    // Takes the last declined value away; otherwise the depth checks below would see a refusal for
    // the wrong reason.
    AI.Values.erase(X.ID);
    // The Inc is evaluated one level below the root, at the depth the root's run is given: the
    // interpreter reads it as the default value once that depth reaches the limit.
    EXPECT_TRUE(Compiled(root, State::kMaxEvaluationDepth - 1));
    EXPECT_FALSE(Compiled(root, State::kMaxEvaluationDepth));

    // Chains about as long as the limit: the interpreter cuts the longer ones, and so must the
    // compiled subtrees it reaches on the way down.
    for (const int length :
         {State::kMaxEvaluationDepth - 1, State::kMaxEvaluationDepth, State::kMaxEvaluationDepth + 1}) {
        // An empty Multiply is a node too: cut, it reads as no Float and fails the comparison.
        Value chain = Over<Greater>({Over<Multiply>({}), Value(-1.0f)});
        // Starts at 2 because the Greater and the empty Multiply under it are the first two nodes;
        // the finished chain is length nodes deep.
        for (int i = 2; i < length; ++i) {
            chain = Of<Inc>(chain);
        }
        // Goes through a state instead of Compiled, since only there do interpreted nodes and
        // compiled subtrees take turns on the way down, each having to count the depth alike.
        const ExpressionCompiler installed = State::InstallExpressionCompiler(&SharedScalarTrees);
        State state;
        state.Setup(Graph, Self.Ref());
        State::InstallExpressionCompiler(installed);
        ExpectIdentical(Interpreted(chain), EvaluateIn(state, chain), "a chain of " + std::to_string(length));
    }
}

// The states running one brain share its compiled form; a brain that gains a node is compiled
// again, and one that compiles nothing gives none.
TEST_F(ScalarTreesTest, OneCompiledFormPerBrain) {
    // The graph holds the three variables but no node yet, so there is nothing to compile.
    EXPECT_EQ(SharedScalarTrees(Graph), nullptr);
    const Value first = Over<Add>({X, Value(1.0f)});
    const std::shared_ptr<const CompiledExpressions> compiled = SharedScalarTrees(Graph);
    ASSERT_NE(compiled, nullptr);
    // The same pointer, not merely an equal form: asking again for an unchanged brain must not
    // compile it again.
    EXPECT_EQ(SharedScalarTrees(Graph), compiled);
    const Value second = Of<Not>(Flag);
    const std::shared_ptr<const CompiledExpressions> again = SharedScalarTrees(Graph);
    // The old form is still held by compiled, so its address can't be taken by the new one and the
    // comparison of pointers is meaningful.
    ASSERT_NE(again, compiled);
    // The new form covers the earlier node as well as the added one.
    EXPECT_NE(again->At(first.ID), nullptr);
    EXPECT_NE(again->At(second.ID), nullptr);
}

TEST_F(ScalarTreesTest, CyclesAreLeftToTheInterpreter) {
    auto add = std::make_unique<Add>();
    // Node takes ownership, yet the operand can be set only once the node has an ID to refer to;
    // this pointer reaches it in between.
    Add* cycle = add.get();
    const Value node = Node(std::move(add));
    cycle->Values = {node, Value(1.0f)};
    // The compiler has to notice that it came back to a node it is still working on, and give no
    // program instead of descending without end.
    EXPECT_FALSE(Compiled(node));
}

// Seeded random trees over the compiled classes, with operands drawn from edge values, the
// variables, built-ins and earlier nodes (so subtrees are shared), evaluated both ways.
TEST_F(ScalarTreesTest, RandomTreesGiveTheInterpretersBits) {
    // A fixed seed repeats the same trees when the same build is run again, so the index in a
    // failure message leads back to its tree.
    std::mt19937 random(20261225);
    const std::vector<Value> leaves{Value(0.0f),
                                    Value(-0.0f),
                                    Value(1.0f),
                                    Value(-1.0f),
                                    Value(0.5f),
                                    Value(2.0f),
                                    Value(kNaN),
                                    Value(kInf),
                                    Value(-kInf),
                                    Value(1e30f),
                                    Value(true),
                                    Value(false),
                                    X,
                                    Y,
                                    Flag,
                                    Value::Builtin(BuiltinValue::AliveTime),
                                    Value::Builtin(BuiltinValue::IsAlive)};
    std::vector<Value> nodes;
    const auto pick = [&]() {
        // Once there are nodes, about one pick in three is an earlier node, the rest are leaves. A
        // node refers only to nodes made before it, so no cycle can arise.
        const bool node = !nodes.empty() && random() % 3 == 0;
        return node ? nodes[random() % nodes.size()] : leaves[random() % leaves.size()];
    };
    const auto operands = [&]() {
        std::vector<Value> values;
        // Gives 0 to 3 operands, so empty lists are tried too.
        for (unsigned n = random() % 4; n > 0; --n) {
            values.push_back(pick());
        }
        return values;
    };
    int compiledRuns = 0;
    for (int i = 0; i < 3000; ++i) {
        Value made;
        // The 21 covers cases 0 to 19 and the default for 20. A new case needs a larger number, or
        // it is never drawn.
        switch (random() % 21) {
        case 0:
            made = Over<Add>(operands());
            break;
        case 1:
            made = Over<Subtract>(operands());
            break;
        case 2:
            made = Over<Multiply>(operands());
            break;
        case 3:
            made = Over<Divide>(operands());
            break;
        case 4:
            made = Over<Average>(operands());
            break;
        case 5:
            made = Over<Min>(operands());
            break;
        case 6:
            made = Over<Max>(operands());
            break;
        case 7:
            made = Over<And>(operands());
            break;
        case 8:
            made = Over<Or>(operands());
            break;
        case 9:
            made = Over<Xor>(operands());
            break;
        case 10:
            made = Over<Equal>(operands());
            break;
        case 11:
            made = Over<NotEqual>(operands());
            break;
        case 12:
            made = Over<Greater>(operands());
            break;
        case 13:
            made = Over<GreaterEqual>(operands());
            break;
        case 14:
            made = Over<Less>(operands());
            break;
        case 15:
            made = Over<LessEqual>(operands());
            break;
        case 16:
            made = Of<Inc>(pick());
            break;
        case 17:
            made = Of<Dec>(pick());
            break;
        case 18:
            made = Of<Not>(pick());
            break;
        case 19:
            made = ClampOf(pick(), pick(), pick());
            break;
        default:
            made = Choose(pick(), pick(), pick());
            break;
        }
        nodes.push_back(made);
        // Saves a whole number from -3 to 3 for x, first at tree 0 and then at every hundredth, so
        // programs run with saved values, zero among them.
        if (i % 100 == 0) {
            AI.Values[X.ID] = Value(static_cast<float>(random() % 7) - 3.0f);
        }
        // Trees that have no program or decline are passed over; the count at the end makes sure
        // that enough remain.
        if (const std::optional<Value> compiled = Compiled(made)) {
            ++compiledRuns;
            ExpectIdentical(Interpreted(made), *compiled, "random tree " + std::to_string(i));
        }
    }
    // The draw must exercise the compiled form, not only the cases it leaves alone.
    EXPECT_GT(compiledRuns, 1000);
}

} // namespace
} // namespace kestrel::ai::test
