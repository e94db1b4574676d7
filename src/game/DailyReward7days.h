#pragma once
// The seven-day reward panel over the home menu. It keeps the day of a 7-day cycle
// ("CurrentDay"), decides at start which day button may be pressed, opens itself while the
// current day's reward is still open, and pays coins through the day buttons (day1reward ...
// day7reward credit "coin").
//
// The generic claim (ClaimDailyReward) advances the cycle, records the claim, and closes the panel
// 2 s later. It adds coinsReward to the balance read at start only for its log line, and stores
// that total under "Coins", which nothing reads: the balance itself changes only through the day
// buttons, so a scene binds each day button to its day handler and to the generic claim.
//
// rewardButtons, lockIcons and claimedbtn are indexed alike: position i belongs to day i + 1.
// Positions outside an array are skipped.

#include "platform/core/Component.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Button.h"

#include <string_view>
#include <vector>

namespace kestrel::game {

class DailyReward7days final : public platform::Component {
public:
    static constexpr std::string_view kTypeName = "DailyReward7days";
    static constexpr float kCloseDelaySeconds = 2.0f; // game time, generic claim to closing the panel
    static constexpr int kDefaultMaxDays = 7;

    // The panel that started last; designer data only.
    static inline platform::Ref<DailyReward7days> instance;

    std::vector<platform::Ref<platform::Button>> rewardButtons;
    std::vector<platform::Ref<platform::SceneObject>> lockIcons;
    int coinsReward = 100;
    int maxDays = kDefaultMaxDays; // [Limit: >= 1]
    platform::Ref<platform::SceneObject> rewardPanel;
    platform::Ref<platform::SceneObject> menupanel;
    int currentDay = 1; // 1 to maxDays, loaded at start
    int coins = 0;      // the balance read at start
    std::vector<platform::Ref<platform::SceneObject>> claimedbtn;

    // Day buttons: each credits its day's coins and marks the day as taken; they do not check the
    // day themselves (the buttons' interactable state does).
    void day1reward();
    void day2reward();
    void day3reward();
    void day4reward();
    void day5reward();
    void day6reward();
    void day7reward();
    // buttonIndex is the 0-based button position; a position other than the current day's is
    // refused with a log line and changes nothing.
    void ClaimDailyReward(int buttonIndex);
    // Back to day 1 with an empty coin balance.
    void ResetDailyProgress();
    // Closes the panel and shows the home menu again.
    void offrewardpanel();

protected:
    void Start() override;

private:
    // True once per day of the year: stores today in "LastClaimedDay" when it differs.
    bool IsNewDay();
    void RefreshButtons();
    void SetInteractable(int position, bool interactable);
    void SetLockShown(int position, bool shown);
    void SetBadgeShown(int position, bool shown);
    // Days 2 to 7: the badge, the "day{n}cliamed" flag and the lock icons of days 1 to day.
    void TakeDay(int day, int amount);
};

} // namespace kestrel::game
