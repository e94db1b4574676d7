/*
 * Adds one to a stored count that LevelManager::Start resets and its Update reads every frame.
 */
#include "game/KillCounter.h"

#include "game/PrefKeys.h"
#include "platform/core/Engine.h"
#include "platform/store/PrefStore.h"

namespace kestrel::game {

void KillCounter::OnDestroy() {
    platform::PrefStore& prefs = GetEngine().GetPrefs();
    prefs.SetInt(keys::kCopKilled, prefs.GetInt(keys::kCopKilled, 0) + 1);
}

} // namespace kestrel::game
