// The coin balance helper: credits read the stored balance each time, purchases never overdraw.

#include "game/Coins.h"

#include "game/PrefKeys.h"
#include "platform/store/PrefStore.h"
#include "support/CaseNames.h"

#include <fmt/format.h>
#include <gtest/gtest.h>
#include <limits>
#include <ostream>

namespace kestrel::game {
namespace {

// Exercises the coin helper on an in-memory preference store, so every test starts from an empty
// balance. A test plants a value under the coin key, calls Credit, Spend or Reset, then compares
// both the returned value and what was really stored. Damaged and extreme balances are written
// straight into the store, bypassing the helper. The spend rules run as a table of balance and
// price pairs.
TEST(Coins, CreditBuildsOnWhateverIsStoredNow) {
    auto prefs = platform::PrefStore::OpenInMemory();
    EXPECT_EQ(Coins::Balance(*prefs), 0) << "a fresh install has no coins";
    EXPECT_EQ(Coins::Credit(*prefs, 200), 200);
    prefs->SetInt(keys::kCoin, 1000); // another screen paid in the meantime
    EXPECT_EQ(Coins::Credit(*prefs, 500), 1500);
    EXPECT_EQ(prefs->GetInt(keys::kCoin), 1500);
}

TEST(Coins, NegativeCreditAndOverflowAreRefused) {
    auto prefs = platform::PrefStore::OpenInMemory();
    prefs->SetInt(keys::kCoin, 100);
    EXPECT_EQ(Coins::Credit(*prefs, -50), 100);
    // Leaves room for 10 more coins, so a credit of 5000 has to stop at 2147483647.
    prefs->SetInt(keys::kCoin, std::numeric_limits<std::int32_t>::max() - 10);
    EXPECT_EQ(Coins::Credit(*prefs, 5000), std::numeric_limits<std::int32_t>::max()) << "no wrap to negative";
}

// A damaged store held a negative balance: Credit computed its headroom past the largest integer.
TEST(Coins, NegativeStoredBalanceReadsAsZeroAndCreditDoesNotOverflow) {
    auto prefs = platform::PrefStore::OpenInMemory();
    prefs->SetInt(keys::kCoin, std::numeric_limits<std::int32_t>::min());
    EXPECT_EQ(Coins::Balance(*prefs), 0);
    EXPECT_EQ(Coins::Credit(*prefs, 500), 500);
    EXPECT_EQ(prefs->GetInt(keys::kCoin), 500);
}

struct SpendCase {
    std::int32_t balance;
    std::int32_t price;
    bool bought;
    std::int32_t after;
};

// The suite takes its case names from this text. GoogleTest accepts just letters, digits and
// underscores there, so the minus of a price of -5 cannot go in raw.
void PrintTo(const SpendCase& c, std::ostream* os) {
    *os << kestrel::testing::CaseIdentifier(fmt::format("Balance{}Price{}", c.balance, c.price));
}

class CoinsSpend : public ::testing::TestWithParam<SpendCase> {};

TEST_P(CoinsSpend, NeverTakesTheBalanceBelowZero) {
    const SpendCase& c = GetParam();
    auto prefs = platform::PrefStore::OpenInMemory();
    prefs->SetInt(keys::kCoin, c.balance);
    EXPECT_EQ(Coins::Spend(*prefs, c.price), c.bought);
    EXPECT_EQ(prefs->GetInt(keys::kCoin), c.after);
}

// The prices sit around the balance: 1000 - 999 leaves 1, an exact price leaves 0, and 1001 is
// refused with nothing taken. Zero is a valid price even on an empty balance, while -5 is refused
// because subtracting it would raise 100 to 105.
INSTANTIATE_TEST_SUITE_P(Prices, CoinsSpend,
                         ::testing::Values(SpendCase{1000, 999, true, 1}, SpendCase{1000, 1000, true, 0},
                                           SpendCase{1000, 1001, false, 1000}, SpendCase{0, 0, true, 0},
                                           SpendCase{100, -5, false, 100}),
                         ::testing::PrintToStringParamName());

TEST(Coins, ResetEmptiesTheBalance) {
    auto prefs = platform::PrefStore::OpenInMemory();
    prefs->SetInt(keys::kCoin, 4200);
    Coins::Reset(*prefs);
    EXPECT_TRUE(prefs->HasKey(keys::kCoin));
    // The fallback of -1 tells a stored zero from a missing key.
    EXPECT_EQ(prefs->GetInt(keys::kCoin, -1), 0);
}

} // namespace
} // namespace kestrel::game
