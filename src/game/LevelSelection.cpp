#include "game/LevelSelection.h"

#include "ads/GoogleAds.h"
#include "game/LevelManges.h"
#include "game/PrefKeys.h"
#include "game/detail/SetShown.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/store/PrefStore.h"

#include <algorithm>
#include <fmt/format.h>

namespace kestrel::game {

namespace {

constexpr std::size_t kLockOverlayChild = 1;

} // namespace

void LevelSelection::AtCreation() {
    platform::Engine& engine = GetEngine();
    engine.GetApplication().SetScreenTimeout(platform::Application::kScreenAlwaysOn);
    instance = this;
    platform::PrefStore& prefs = engine.GetPrefs();
    if (prefs.GetInt(keys::kUnlockedLevel1, 0) == 0) {
        prefs.SetInt(keys::kUnlockedLevel1, 1);
    }
    unlockLevelNum = prefs.GetInt(keys::kUnlockedLevel1, 0);
    UnlockLevels(unlockLevelNum);
    if (prefs.GetInt(keys::kLUnlock, 0) == 1) {
        UnlockLevels(ButtonCount());
        StoreAllUnlocked(prefs);
        detail::SetShown(unlockAllLevels, false);
    }
}

void LevelSelection::StoreAllUnlocked(platform::PrefStore& prefs) const {
    // Never lower the count: after the last mission it is one more than the buttons, and a scene
    // with fewer buttons than missions must not take unlocked missions away.
    if (prefs.GetInt(keys::kUnlockedLevel1, 0) < ButtonCount()) {
        prefs.SetInt(keys::kUnlockedLevel1, ButtonCount());
    }
}

void LevelSelection::Start() {
    GetEngine().GetTime().SetTimeScale(1.0f);
}

void LevelSelection::UnlockLevels(int count) {
    const int unlocked = std::min(count, ButtonCount());
    for (int i = 0; i < unlocked; ++i) {
        const platform::Button* button = levelsHolder[static_cast<std::size_t>(i)].Get();
        if (button == nullptr) {
            continue;
        }
        if (platform::Transform* overlay = button->GetTransform().GetChild(kLockOverlayChild)) {
            overlay->GetSceneObject().SetShown(false);
        }
    }
}

void LevelSelection::LoadLevel(int levelNum) {
    platform::Engine& engine = GetEngine();
    platform::PrefStore& prefs = engine.GetPrefs();
    if (prefs.GetInt(keys::kUnlockedLevel1, 0) < levelNum) {
        return;
    }
    if (levelNum < 1 || levelNum > ButtonCount()) {
        // A button bound to a mission that does not exist would start the mission scene with an
        // index no mission has.
        engine.GetLog().Error(fmt::format("LevelSelection on \"{}\": LoadLevel({}) names no mission button (1 to {})",
                                          GetSceneObject().GetName(), levelNum, ButtonCount()));
        return;
    }
    prefs.SetInt(keys::kLevel, levelNum);
    // A second press while a load is pending only changes the index: the first wait loads.
    LevelManges::LevelindexS = levelNum - 1;
    detail::SetShown(loading, true);
    StartRoutine(LoadMission());
    if (ads::GoogleAds* adsManager = ads::GoogleAds::Instance();
        adsManager != nullptr && adsManager->LevelSelectionAd) {
        adsManager->ShowInterstitialAd();
    }
}

platform::Routine LevelSelection::LoadMission() {
    co_await platform::WaitGameSeconds{kLoadDelaySeconds};
    static_cast<void>(GetEngine().LoadScene(kMissionScene)); // a failure is on the log
}

void LevelSelection::UnlockAllLevels() {
    UnlockLevels(ButtonCount());
    platform::PrefStore& prefs = GetEngine().GetPrefs();
    StoreAllUnlocked(prefs);
    detail::SetShown(unlockAllLevels, false);
    prefs.SetInt(keys::kLUnlock, 1);
}

void LevelSelection::RemoveAllAds() {
    GetEngine().GetPrefs().SetInt(keys::kRemoveAds, 1);
    detail::SetShown(removeAdsbtn, false);
}

} // namespace kestrel::game
