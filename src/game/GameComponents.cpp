#include "game/GameComponents.h"

#include "game/CameraRotate.h"
#include "game/CarEnterExit.h"
#include "game/GamePlayPlaceholder.h"
#include "game/HomeManager.h"
#include "game/LevelSelection.h"
#include "game/MusicController.h"
#include "game/NewBehaviourScript.h"
#include "game/NewBehaviourScript1.h"
#include "game/NewBehaviourScript2.h"
#include "game/PanelSwitch.h"
#include "game/SDKChecker.h"
#include "game/SkyboxChanger.h"
#include "game/SoundSwitcher.h"
#include "game/SplashScene.h"
#include "game/VolumeControl.h"
#include "game/VolumeController.h"
#include "game/carDoor.h"
#include "game/rotateGun.h"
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

    registry.Register<CarEnterExit>()
        .Field("carCamera", &CarEnterExit::carCamera)
        .Field("carCanvas", &CarEnterExit::carCanvas)
        .Field("touchControlsPanel", &CarEnterExit::touchControlsPanel)
        .Field("mainCamera", &CarEnterExit::mainCamera)
        .Field("Player", &CarEnterExit::Player)
        .Field("EnterPlayer", &CarEnterExit::EnterPlayer)
        .Field("AnimationCamera", &CarEnterExit::AnimationCamera)
        .Field("ExitPlayer", &CarEnterExit::ExitPlayer)
        .Field("Position1", &CarEnterExit::Position1)
        .Field("Position2", &CarEnterExit::Position2)
        .Field("arrow", &CarEnterExit::arrow)
        .Field("carTransform", &CarEnterExit::carTransform)
        .Handler("CarEnter", &CarEnterExit::CarEnter)
        .Handler("CarExit", &CarEnterExit::CarExit);

    registry.Register<carDoor>().Field("anim", &carDoor::anim).Handler("doorOpen", &carDoor::doorOpen);

    registry.Register<CameraRotate>()
        .Field("player", &CameraRotate::player)
        .Field("duration", &CameraRotate::duration)
        .Field("distance", &CameraRotate::distance)
        .Field("height", &CameraRotate::height);

    registry.Register<rotateGun>().Field("rotateSpeedModifier", &rotateGun::rotateSpeedModifier);

    registry.Register<SkyboxChanger>()
        .Field("skyboxMaterial", &SkyboxChanger::skyboxMaterial)
        .Field("Directionlight", &SkyboxChanger::Directionlight)
        .Field("Rain1", &SkyboxChanger::Rain1)
        .Field("Rain2", &SkyboxChanger::Rain2)
        .Field("Rain3", &SkyboxChanger::Rain3);
}

} // namespace kestrel::game
