/*
 * Runs a daily reward screen whose progress lives in the preference store. Start restores the
 * current day, opens or locks the buttons and may show the reward panel. Two kinds of handler
 * follow: ClaimDailyReward advances the current day and schedules the panel's closing, while the
 * numbered day handlers credit fixed amounts and mark their own day as taken. Both work on the
 * same badges and locks. IsNewDay ties the buttons to the calendar and changes the store when it
 * answers, so the number and order of its calls matter.
 */
#include "game/DailyReward7days.h"

#include "game/Coins.h"
#include "game/PrefKeys.h"
#include "game/detail/SetShown.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/store/PrefStore.h"

#include <array>
#include <fmt/format.h>

namespace kestrel::game {

namespace {

// Coins of the day buttons, day 1 first.
constexpr std::array<int, 7> kDayCoins{500, 800, 1200, 1500, 1800, 2000, 2500};

// Gives null for a position outside the list, so the setters below skip it and the button, lock
// and badge lists may differ in length.
template <class T> T* At(const std::vector<platform::Ref<T>>& items, int position) {
    if (position < 0 || position >= static_cast<int>(items.size())) {
        return nullptr;
    }
    return items[static_cast<std::size_t>(position)].Get();
}

} // namespace

void DailyReward7days::Start() {
    platform::Engine& engine = GetEngine();
    platform::PrefStore& prefs = engine.GetPrefs();
    instance = this;
    // ClaimDailyReward takes a remainder by maxDays, so 0 must not get through; the range check of
    // the stored day needs at least 1 as well.
    if (maxDays < 1) {
        engine.GetLog().Warning(fmt::format("DailyReward7days on \"{}\": maxDays {} is below 1; {} is used",
                                            GetSceneObject().GetName(), maxDays, kDefaultMaxDays));
        maxDays = kDefaultMaxDays;
    }
    currentDay = prefs.GetInt(keys::kCurrentDay, 1);
    if (currentDay < 1 || currentDay > maxDays) {
        engine.GetLog().Warning(fmt::format("DailyReward7days on \"{}\": the stored day {} is outside 1 to {}; day 1 "
                                            "is used",
                                            GetSceneObject().GetName(), currentDay, maxDays));
        currentDay = 1;
    }
    Coins::WarnIfDamaged(prefs, engine.GetLog(), fmt::format("DailyReward7days on \"{}\"", GetSceneObject().GetName()));
    coins = Coins::Balance(prefs);

    for (int i = 0; i < static_cast<int>(rewardButtons.size()); ++i) {
        const bool claimed = prefs.GetInt(keys::ClaimedDayKey(i), 0) == 1;
        SetInteractable(i, !claimed);
        SetLockShown(i, claimed);
        SetBadgeShown(i, claimed);
    }

    // Asked once and kept: the first call on a date stores that date, so a second call would
    // answer false.
    const bool newDay = IsNewDay();
    if (newDay || currentDay == 1) {
        // Days count from 1 and list positions from 0: on a new date with currentDay 3, position 2
        // opens. Without a new date this branch is reached only on day 1, so the position is 0.
        const int open = newDay ? currentDay - 1 : 0;
        SetInteractable(open, true);
        SetLockShown(currentDay - 1, false);
        for (int i = 0; i < static_cast<int>(rewardButtons.size()); ++i) {
            if (i != currentDay - 1) {
                SetInteractable(i, false);
                SetLockShown(i, true);
            }
        }
        if (!prefs.HasKey(keys::ClaimedDayKey(currentDay))) {
            detail::SetShown(rewardPanel, true);
            detail::SetShown(menupanel, false);
            engine.GetLog().Info("Chal rahah");
        }
    } else {
        // The date was already counted above, so on the same date this disables and locks every
        // button.
        RefreshButtons();
    }

    // Runs last so that days taken through the numbered handlers show their badge and no lock,
    // whatever the steps above have set.
    for (int day = 1; day <= maxDays; ++day) {
        if (prefs.GetInt(keys::DayClaimedKey(day), 0) == 1) {
            SetBadgeShown(day - 1, true);
            SetLockShown(day - 1, false);
        }
    }
}

// True for the first call on a date and false for later calls on it, because the answer is stored
// at once. The default of -1 matches no day of the year, so the very first run counts as a new
// day.
bool DailyReward7days::IsNewDay() {
    platform::Engine& engine = GetEngine();
    const int today = engine.Now().DayOfYear();
    if (engine.GetPrefs().GetInt(keys::kLastClaimedDay, -1) == today) {
        return false;
    }
    engine.GetPrefs().SetInt(keys::kLastClaimedDay, today);
    return true;
}

// Leaves at most one button enabled, the current day's, and shows a lock on each of the others.
void DailyReward7days::RefreshButtons() {
    for (int i = 0; i < static_cast<int>(rewardButtons.size()); ++i) {
        // The new-day test consumes the change, so it runs only for the current day's button.
        const bool interactable = i + 1 == currentDay && IsNewDay();
        SetInteractable(i, interactable);
        SetLockShown(i, !interactable);
    }
}

void DailyReward7days::SetInteractable(int position, bool interactable) {
    if (platform::Button* button = At(rewardButtons, position)) {
        button->interactable = interactable;
    }
}

void DailyReward7days::SetLockShown(int position, bool shown) {
    if (platform::SceneObject* icon = At(lockIcons, position)) {
        icon->SetShown(shown);
    }
}

void DailyReward7days::SetBadgeShown(int position, bool shown) {
    if (platform::SceneObject* badge = At(claimedbtn, position)) {
        badge->SetShown(shown);
    }
}

void DailyReward7days::day1reward() {
    platform::Engine& engine = GetEngine();
    platform::PrefStore& prefs = engine.GetPrefs();
    Coins::Credit(prefs, kDayCoins[0]);
    prefs.SetInt(keys::kDay1, 1);
    // Game time is set back to normal speed here, in case it was slowed or stopped while the
    // reward was on offer.
    engine.GetTime().SetTimeScale(1.0f);
    prefs.SetInt(keys::DayClaimedKey(1), 1);
    if (platform::Button* button = At(rewardButtons, 0)) {
        button->GetSceneObject().SetShown(false);
    }
    SetBadgeShown(0, true);
    SetLockShown(0, false);
}

// Shared by days 2 to 7; day 1 has its own handler, which also hides its button and resumes game
// time.
void DailyReward7days::TakeDay(int day, int amount) {
    platform::PrefStore& prefs = GetEngine().GetPrefs();
    Coins::Credit(prefs, amount);
    SetBadgeShown(day - 1, true);
    prefs.SetInt(keys::DayClaimedKey(day), 1);
    // Clears the locks of the earlier days too: taking day 4 unlocks positions 0 to 3.
    for (int d = 1; d <= day; ++d) {
        SetLockShown(d - 1, false);
    }
}

void DailyReward7days::day2reward() {
    TakeDay(2, kDayCoins[1]);
}

void DailyReward7days::day3reward() {
    TakeDay(3, kDayCoins[2]);
}

void DailyReward7days::day4reward() {
    TakeDay(4, kDayCoins[3]);
}

void DailyReward7days::day5reward() {
    TakeDay(5, kDayCoins[4]);
}

void DailyReward7days::day6reward() {
    TakeDay(6, kDayCoins[5]);
}

void DailyReward7days::day7reward() {
    TakeDay(7, kDayCoins[6]);
}

void DailyReward7days::ClaimDailyReward(int buttonIndex) {
    platform::Engine& engine = GetEngine();
    // buttonIndex counts from 0, so on day 3 only index 2 is accepted; another index changes
    // nothing.
    if (currentDay != buttonIndex + 1) {
        engine.GetLog().Info("You can only claim the reward for the current day!");
        return;
    }
    coins = Coins::SaturatingAdd(coins, coinsReward);
    engine.GetLog().Info(fmt::format("Claimed daily reward! Total coins: {}", coins));
    // Steps to the next day and wraps after the last: with maxDays 7, day 3 becomes 4 and day 7
    // becomes 1.
    currentDay = (currentDay % maxDays) + 1;
    platform::PrefStore& prefs = engine.GetPrefs();
    prefs.SetInt(keys::kCurrentDay, currentDay);
    prefs.SetInt(keys::kCoins, coins);
    prefs.SetInt(keys::ClaimedDayKey(buttonIndex), 1);
    CallLater([this] { offrewardpanel(); }, kCloseDelaySeconds, "offrewardpanel");
    SetLockShown(buttonIndex, false);
    // Has to follow the change of currentDay, since the refresh picks the button to open from it.
    RefreshButtons();
}

void DailyReward7days::ResetDailyProgress() {
    currentDay = 1;
    coins = 0;
    platform::PrefStore& prefs = GetEngine().GetPrefs();
    prefs.SetInt(keys::kCurrentDay, 1);
    Coins::Reset(prefs);
    for (int day = 1; day <= maxDays; ++day) {
        prefs.DeleteKey(keys::ClaimedDayKey(day));
    }
    // The last counted date is not cleared, so the first button opens here only if today has not
    // been counted yet.
    RefreshButtons();
}

// Reverses the panel switch made in Start; ClaimDailyReward calls it after a delay, so the panel
// stays visible for a moment after the claim.
void DailyReward7days::offrewardpanel() {
    detail::SetShown(rewardPanel, false);
    detail::SetShown(menupanel, true);
}

} // namespace kestrel::game
