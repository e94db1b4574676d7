#include "game/GameComponents.h"

#include "game/GamePlayPlaceholder.h"
#include "game/HomeManager.h"
#include "game/LevelSelection.h"
#include "game/MusicController.h"
#include "game/NewBehaviourScript.h"
#include "game/NewBehaviourScript1.h"
#include "game/NewBehaviourScript2.h"
#include "game/PanelSwitch.h"
#include "game/SDKChecker.h"
#include "game/SoundSwitcher.h"
#include "game/SplashScene.h"
#include "game/VolumeControl.h"
#include "game/VolumeController.h"
#include "platform/core/ComponentRegistry.h"

namespace kestrel::game {

void RegisterGameComponents(platform::ComponentRegistry& registry) {
    registry.Register<SplashScene>()
        .Field("Ads_Android", &SplashScene::Ads_Android)
        .Field("Ads_iOS", &SplashScene::Ads_iOS);

    registry.Register<HomeManager>()
        .Field("LevelUnlockBtn", &HomeManager::LevelUnlockBtn)
        .Field("RemoveAdsBtn", &HomeManager::RemoveAdsBtn)
        .Handler("Playbtnad", &HomeManager::Playbtnad)
        .Handler("PrivacyVisit", &HomeManager::PrivacyVisit)
        .Handler("RateUs", &HomeManager::RateUs)
        .Handler("MoreGames", &HomeManager::MoreGames)
        .Handler("Exit", &HomeManager::Exit)
        .Handler("UnlockAllGuns", &HomeManager::UnlockAllGuns)
        .Handler("UnlockAllLevels", &HomeManager::UnlockAllLevels)
        .Handler("RemoveAllAds", &HomeManager::RemoveAllAds)
        .Handler("UnlockEverything", &HomeManager::UnlockEverything);

    registry.Register<LevelSelection>()
        .Field("loading", &LevelSelection::loading)
        .Field("unlockallgunbtn", &LevelSelection::unlockallgunbtn)
        .Field("removeAdsbtn", &LevelSelection::removeAdsbtn)
        .Field("unlockAllLevels", &LevelSelection::unlockAllLevels)
        .Field("levelsHolder", &LevelSelection::levelsHolder)
        .Field("unlockLevelNum", &LevelSelection::unlockLevelNum)
        .Field("levelNumber", &LevelSelection::levelNumber)
        .Handler("LoadLevel", &LevelSelection::LoadLevel)
        .Handler("UnlockAllLevels", &LevelSelection::UnlockAllLevels)
        .Handler("RemoveAllAds", &LevelSelection::RemoveAllAds);

    registry.Register<PanelSwitch>().Handler("Show", &PanelSwitch::Show).Handler("Hide", &PanelSwitch::Hide);

    registry.Register<VolumeControl>()
        .Field("volumeSlider", &VolumeControl::volumeSlider)
        .Field("volumeSlide2r", &VolumeControl::volumeSlide2r)
        .Field("audioSource", &VolumeControl::audioSource)
        .Field("audioSource1", &VolumeControl::audioSource1);

    registry.Register<VolumeController>()
        .Field("volumeSlider", &VolumeController::volumeSlider)
        .Field("audioSources", &VolumeController::audioSources)
        .Field("playerPrefKey", &VolumeController::playerPrefKey);

    registry.Register<MusicController>()
        .Field("audioSource", &MusicController::audioSource)
        .Field("musicClips", &MusicController::musicClips)
        .Field("currentTrackIndex", &MusicController::currentTrackIndex)
        .Handler("ChangeMusic", &MusicController::ChangeMusic);

    registry.Register<SoundSwitcher>()
        .Field("soundTracks", &SoundSwitcher::soundTracks)
        .Field("audioSource", &SoundSwitcher::audioSource)
        .Field("currentSoundIndex", &SoundSwitcher::currentSoundIndex)
        .Handler("SwitchSound", &SoundSwitcher::SwitchSound);

    registry.Register<GamePlayPlaceholder>();
    registry.Register<SDKChecker>();
    registry.Register<NewBehaviourScript>();
    registry.Register<NewBehaviourScript1>();
    registry.Register<NewBehaviourScript2>();
}

} // namespace kestrel::game
