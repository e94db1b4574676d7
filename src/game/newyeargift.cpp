/*
 * Offers a gift on one fixed date and records in the preferences that it is over. Start opens the
 * panel or closes the offer by date; cliam pays the coins and sets the same mark, which keeps the
 * panel from opening at a later start that day.
 */
#include "game/newyeargift.h"

#include "game/Coins.h"
#include "game/PrefKeys.h"
#include "game/detail/GiftDates.h"
#include "game/detail/SetShown.h"
#include "platform/core/Engine.h"
#include "platform/store/PrefStore.h"

namespace kestrel::game {

void newyeargift::Start() {
    platform::Engine& engine = GetEngine();
    platform::PrefStore& prefs = engine.GetPrefs();
    const detail::CalendarDay today = detail::CalendarDay::Of(engine.Now());
    if (prefs.GetInt(keys::kNewyeargift, 0) == 0 && today == detail::kNewYearDay) {
        detail::SetShown(newyearpanel, true);
    }
    // Compares year, then month, then day: 2025-01-02 is later, 2024-12-31 is not.
    if (today > detail::kNewYearDay) {
        prefs.SetInt(keys::kNewyeargift, 1);
        prefs.SetInt(keys::kChristmashat, 0);
    }
}

void newyeargift::cliam() {
    platform::PrefStore& prefs = GetEngine().GetPrefs();
    prefs.SetInt(keys::kNewyeargift, 1);
    detail::SetShown(newyearpanel, false);
    Coins::Credit(prefs, kGiftCoins);
    prefs.SetInt(keys::kChristmashat, 0);
}

} // namespace kestrel::game
