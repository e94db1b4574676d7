/*
 * Decides once, at start, whether a dated gift is offered, and records it in the preference store.
 * On the day itself the panel opens if the gift is unclaimed; on a later date StoreGiven writes
 * the same flags without panel or sound. Before the day neither test holds.
 */
#include "game/ChristmasGift.h"

#include "game/PrefKeys.h"
#include "game/detail/GiftDates.h"
#include "game/detail/SetShown.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/store/PrefStore.h"

namespace kestrel::game {

void ChristmasGift::Start() {
    platform::Engine& engine = GetEngine();
    const detail::CalendarDay today = detail::CalendarDay::Of(engine.Now());
    if (engine.GetPrefs().GetInt(keys::kChristmasgame, 0) == 0 && today == detail::kChristmasDay) {
        detail::SetShown(Christmaspanel, true);
    }
    if (today > detail::kChristmasDay) {
        StoreGiven();
    }
}

void ChristmasGift::StoreGiven() {
    platform::PrefStore& prefs = GetEngine().GetPrefs();
    prefs.SetInt(keys::kChristmasgame, 1);
    prefs.SetInt(keys::kChristmashat, 1);
    prefs.SetInt(keys::kNewsound, 1);
}

void ChristmasGift::Claim() {
    // Stored first, so another start on the same day finds the flag at 1 and leaves the panel
    // closed.
    StoreGiven();
    if (platform::AudioSource* sound = Christmasound.Get()) {
        sound->Play();
    }
    detail::SetShown(Christmaspanel, false);
    GetEngine().GetLog().Info("Claim");
}

} // namespace kestrel::game
