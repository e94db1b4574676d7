// The random expressions on the character's seeded generator.

#include "ai/expressions/ExpressionFixtures.h"
#include "ai/expressions/RandomDraws.h"

namespace kestrel::ai::test {
namespace {

using RandomTest = ExpressionTest;

constexpr int kDraws = 2000;

TEST_F(RandomTest, ChanceNeverAtZeroAlwaysAtOne) {
    auto never = std::make_unique<Chance>();
    never->Fraction = Value(0.0f);
    auto always = std::make_unique<Chance>();
    always->Fraction = Constant(Value(1.0f)); // a wired fraction is followed
    // Stored as nodes, so that one expression is drawn from again and again rather than rebuilt
    // for each draw.
    const Value a = Node(std::move(never));
    const Value b = Node(std::move(always));
    for (int i = 0; i < kDraws; ++i) {
        ASSERT_FALSE(Evaluate(a).Bool());
        ASSERT_TRUE(Evaluate(b).Bool());
    }
}

TEST_F(RandomTest, ChanceAtOneHalfSplitsTheDraws) {
    // Fraction is left unset, which makes this a test of the default chance as well.
    const Value half = Node(std::make_unique<Chance>());
    int hits = 0;
    for (int i = 0; i < kDraws; ++i) {
        hits += Evaluate(half).Bool() ? 1 : 0;
    }
    // The bounds are 800 and 1200 hits around an expected 1000. The standard deviation is about
    // 22, so a fair draw stays far inside them.
    EXPECT_GT(hits, kDraws * 4 / 10);
    EXPECT_LT(hits, kDraws * 6 / 10);
}

TEST_F(RandomTest, RandomDrawsBetweenTheBoundsInEitherOrder) {
    auto reversed = std::make_unique<Random>();
    // Min lies above Max, so each draw must still land between 2 and 5.
    reversed->Min = Constant(Value(5.0f));
    reversed->Max = Value(2.0f);
    const Value draw = Node(std::move(reversed));
    for (int i = 0; i < kDraws; ++i) {
        const float x = Evaluate(draw).Float();
        ASSERT_GE(x, 2.0f);
        ASSERT_LE(x, 5.0f);
    }
}

TEST_F(RandomTest, TheSameSeedGivesTheSameDraws) {
    const Value draw = Node(std::make_unique<Random>());
    auto run = [&] {
        // Seeding inside the lambda restarts the generator for each run; without it the second run
        // would go on from where the first stopped.
        AI.SetRandomSeed(1234u);
        std::vector<float> draws;
        for (int i = 0; i < 8; ++i) {
            draws.push_back(Evaluate(draw).Float());
        }
        return draws;
    };
    const std::vector<float> first = run();
    EXPECT_EQ(run(), first);
    AI.SetRandomSeed(99u);
    EXPECT_NE(Evaluate(draw).Float(), first[0]);
}

TEST_F(RandomTest, ChanceConditionalResolvesTheChosenBranch) {
    auto choose = std::make_unique<ChanceConditional>();
    choose->Chance = Value(1.0f);
    choose->IfGreater = Constant(Value("left"));
    choose->IfLesser = Value("right");
    // Asked before the node is moved into Evaluate. The return type follows the text branches.
    EXPECT_EQ(choose->GetReturnType(*Graph), ValueType::Text);
    EXPECT_EQ(Evaluate(std::move(choose)).TextView(), "left");
    auto other = std::make_unique<ChanceConditional>();
    other->Chance = Value(0.0f);
    // IfGreater stays unset, as a chance of 0 must take the other branch.
    other->IfLesser = Value("right");
    EXPECT_EQ(Evaluate(std::move(other)).TextView(), "right");
}

} // namespace
} // namespace kestrel::ai::test
