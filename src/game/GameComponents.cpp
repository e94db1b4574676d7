#include "game/GameComponents.h"

#include "game/ChangeTexture.h"
#include "game/ChristmasGift.h"
#include "game/CoinsUpdate.h"
#include "game/DailyReward7days.h"
#include "game/GamePlayPlaceholder.h"
#include "game/GamePlaySkin.h"
#include "game/GunSelection.h"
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
#include "game/newyeargift.h"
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

    registry.Register<GunSelection>()
        .Field("NextBtn", &GunSelection::NextBtn)
        .Field("PreviousBtn", &GunSelection::PreviousBtn)
        .Field("PriceBtn", &GunSelection::PriceBtn)
        .Field("SelectBtn", &GunSelection::SelectBtn)
        .Field("buy", &GunSelection::buy)
        .Field("nocashpanel", &GunSelection::nocashpanel)
        .Field("touchControlsPanel", &GunSelection::touchControlsPanel)
        .Field("GunPanel", &GunSelection::GunPanel)
        .Field("Gamecanvus", &GunSelection::Gamecanvus)
        .Field("UnlockAllGunsbtn", &GunSelection::UnlockAllGunsbtn)
        .Field("newGun", &GunSelection::newGun)
        .Field("newSpec", &GunSelection::newSpec)
        .Field("gunprice", &GunSelection::gunprice)
        .Field("PriceText", &GunSelection::PriceText)
        .Field("coins", &GunSelection::coins)
        .Field("Currentgun", &GunSelection::Currentgun)
        .Field("maxGuns", &GunSelection::maxGuns)
        .Field("playerObject", &GunSelection::playerObject)
        .Handler("Selectpistol", &GunSelection::Selectpistol)
        .Handler("SelectRifle", &GunSelection::SelectRifle)
        .Handler("SelectShortGun", &GunSelection::SelectShortGun)
        .Handler("BuySkin", &GunSelection::BuySkin)
        .Handler("SelectedSkin", &GunSelection::SelectedSkin)
        .Handler("SelectedSkin1", &GunSelection::SelectedSkin1)
        .Handler("savecoin", &GunSelection::savecoin)
        .Handler("Back", &GunSelection::Back)
        .Handler("WeaponSelection", &GunSelection::WeaponSelection)
        .Handler("UnlockAllGuns", &GunSelection::UnlockAllGuns)
        .Handler("Loading", &GunSelection::Loading);

    registry.Register<ChangeTexture>()
        .Field("Player", &ChangeTexture::Player)
        .Field("NextBtn", &ChangeTexture::NextBtn)
        .Field("PreviousBtn", &ChangeTexture::PreviousBtn)
        .Field("PriceBtn", &ChangeTexture::PriceBtn)
        .Field("SelectBtn", &ChangeTexture::SelectBtn)
        .Field("NoCoins", &ChangeTexture::NoCoins)
        .Field("UnlockskinsBtn", &ChangeTexture::UnlockskinsBtn)
        .Field("newTexture", &ChangeTexture::newTexture)
        .Field("SkinPrice", &ChangeTexture::SkinPrice)
        .Field("PriceText", &ChangeTexture::PriceText)
        .Field("CurrentSkin", &ChangeTexture::CurrentSkin)
        .Handler("Next", &ChangeTexture::Next)
        .Handler("Previous", &ChangeTexture::Previous)
        .Handler("BuySkin", &ChangeTexture::BuySkin)
        .Handler("SelectedSkin", &ChangeTexture::SelectedSkin)
        .Handler("UnlockSkins", &ChangeTexture::UnlockSkins)
        .Handler("ONshowRewardedad", &ChangeTexture::ONshowRewardedad);

    registry.Register<GamePlaySkin>()
        .Field("newTexturer", &GamePlaySkin::newTexturer)
        .Field("newTexture", &GamePlaySkin::newTexture);

    registry.Register<CoinsUpdate>();

    registry.Register<DailyReward7days>()
        .Field("rewardButtons", &DailyReward7days::rewardButtons)
        .Field("lockIcons", &DailyReward7days::lockIcons)
        .Field("coinsReward", &DailyReward7days::coinsReward)
        .Field("maxDays", &DailyReward7days::maxDays)
        .Field("rewardPanel", &DailyReward7days::rewardPanel)
        .Field("menupanel", &DailyReward7days::menupanel)
        .Field("currentDay", &DailyReward7days::currentDay)
        .Field("coins", &DailyReward7days::coins)
        .Field("claimedbtn", &DailyReward7days::claimedbtn)
        .Handler("day1reward", &DailyReward7days::day1reward)
        .Handler("day2reward", &DailyReward7days::day2reward)
        .Handler("day3reward", &DailyReward7days::day3reward)
        .Handler("day4reward", &DailyReward7days::day4reward)
        .Handler("day5reward", &DailyReward7days::day5reward)
        .Handler("day6reward", &DailyReward7days::day6reward)
        .Handler("day7reward", &DailyReward7days::day7reward)
        .Handler("ClaimDailyReward", &DailyReward7days::ClaimDailyReward)
        .Handler("ResetDailyProgress", &DailyReward7days::ResetDailyProgress)
        .Handler("offrewardpanel", &DailyReward7days::offrewardpanel);

    registry.Register<ChristmasGift>()
        .Field("Christmaspanel", &ChristmasGift::Christmaspanel)
        .Field("Christmasound", &ChristmasGift::Christmasound)
        .Handler("Claim", &ChristmasGift::Claim);

    registry.Register<newyeargift>()
        .Field("newyearpanel", &newyeargift::newyearpanel)
        .Handler("cliam", &newyeargift::cliam);
}

} // namespace kestrel::game
