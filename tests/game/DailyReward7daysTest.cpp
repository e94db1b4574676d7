// The daily reward panel's start on damaged data and the generic claim's bounds; the flows a
// player sees are in the daily_reward scenarios.

#include "game/DailyReward7days.h"

#include "ShellFixture.h"
#include "game/PrefKeys.h"
#include "platform/ui/Button.h"

#include <gtest/gtest.h>
#include <limits>
#include <string>

namespace kestrel::game {
namespace {

// Starts the seven-day reward panel on chosen stored values and checks the day, the buttons and
// the coins that result. Open builds the panel with its seven buttons and steps the engine once so
// that the panel starts, which is why stored values under test must be written before Open. The
// current day counts from 1, while button positions and the claim's argument count from 0.
class DailyReward7daysTest : public testing::ShellFixture {
protected:
    DailyReward7days& Open(int maxDays = 7) {
        platform::SceneObject& root = engine.CreateObject("DailyReward");
        auto& panel = root.AddComponent<DailyReward7days>();
        panel.maxDays = maxDays;
        for (int day = 1; day <= 7; ++day) {
            platform::SceneObject& button = engine.CreateObject("day" + std::to_string(day) + "reward");
            panel.rewardButtons.emplace_back(&button.AddComponent<platform::Button>());
        }
        engine.Step();
        return panel;
    }
    [[nodiscard]] bool Interactable(const DailyReward7days& panel, int position) const {
        return panel.rewardButtons[static_cast<std::size_t>(position)]->interactable;
    }
};

TEST_F(DailyReward7daysTest, AStoredDayOutsideTheCycleStartsAtDayOne) {
    for (const int stored : {0, -3, 8}) {
        SCOPED_TRACE(stored);
        Prefs().SetInt(keys::kCurrentDay, stored);
        // With no last claim on record, the button states follow from the corrected day alone.
        Prefs().DeleteKey(keys::kLastClaimedDay);
        DailyReward7days& panel = Open();
        EXPECT_EQ(panel.currentDay, 1);
        EXPECT_TRUE(Interactable(panel, 0));
        EXPECT_FALSE(Interactable(panel, 1));
        // The log keeps growing over the three passes, but the stored number in the text makes
        // each warning distinct, so the expected count stays 1.
        EXPECT_EQ(WarningsWith("the stored day " + std::to_string(stored) + " is outside 1 to 7"), 1);
    }
}

TEST_F(DailyReward7daysTest, ACycleOfNoDaysIsReplacedByTheDefault) {
    DailyReward7days& panel = Open(0);
    EXPECT_EQ(panel.maxDays, 7);
    panel.ClaimDailyReward(0); // would divide by zero
    // Claiming on day 1 moves the stored day on to 2, which also shows that the replaced cycle
    // length is the one in use.
    EXPECT_EQ(Prefs().GetInt(keys::kCurrentDay), 2);
}

TEST_F(DailyReward7daysTest, TheClaimedTotalStopsAtTheLargestBalance) {
    Prefs().SetInt(keys::kCoin, std::numeric_limits<std::int32_t>::max());
    DailyReward7days& panel = Open();
    panel.ClaimDailyReward(0);
    // Two keys are involved: the generic claim writes its total under kCoins, while day1reward
    // pays into the balance under kCoin. Both must stay at the largest integer and not wrap to a
    // negative number.
    EXPECT_EQ(Prefs().GetInt(keys::kCoins), std::numeric_limits<std::int32_t>::max());
    panel.day1reward();
    EXPECT_EQ(Prefs().GetInt(keys::kCoin), std::numeric_limits<std::int32_t>::max());
}

TEST_F(DailyReward7daysTest, ResetEmptiesTheBalanceAndTheClaims) {
    Prefs().SetInt(keys::kCoin, 900);
    DailyReward7days& panel = Open();
    panel.ClaimDailyReward(0);
    // Planted by hand because the claim above left its mark under number 0, outside the range the
    // reset deletes.
    Prefs().SetInt(keys::ClaimedDayKey(1), 1);
    panel.ResetDailyProgress();
    EXPECT_EQ(Prefs().GetInt(keys::kCoin, -1), 0);
    EXPECT_EQ(Prefs().GetInt(keys::kCurrentDay), 1);
    EXPECT_FALSE(Prefs().HasKey(keys::ClaimedDayKey(1)));
    EXPECT_TRUE(Prefs().HasKey(keys::ClaimedDayKey(0))) << "the reset deletes day numbers 1 to maxDays only";
}

} // namespace
} // namespace kestrel::game
