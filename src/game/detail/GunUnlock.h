#pragma once
// Unlocking every weapon at once, for the home menu's and the weapon shop's unlock-all buttons:
// "Gun" + n = "Unlocked" and "GunsUnlock" = 1 for each weapon, then an explicit save.

#include "game/PrefKeys.h"
#include "game/detail/UnlockState.h"
#include "platform/core/Log.h"
#include "platform/store/PrefStore.h"

namespace kestrel::game::detail {

// count() is asked before every pass: the home menu reads the stored count each time.
template <class Count> void UnlockAllGuns(platform::PrefStore& prefs, platform::Log& log, Count count) {
    for (int n = 0; n < count(); ++n) {
        StoreUnlocked(prefs, keys::GunKey(n));
        prefs.SetInt(keys::kGunsUnlock, 1);
    }
    if (const platform::Status saved = prefs.Save(); !saved) {
        log.Error("Unlocking all guns: the progress store could not be saved: " + saved.Message());
    }
}

} // namespace kestrel::game::detail
