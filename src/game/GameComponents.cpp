/*
 * Ties component classes to the names that scene data uses for them. Register opens a chain for
 * one type; Field then pairs a name with a data member, and Handler pairs a name with a method
 * that a button can call. The pairs are plain text next to member pointers, so the compiler
 * catches a renamed member but not a changed string. Renaming a member in C++ is therefore free as
 * long as its string stays, while changing a string means changing the scenes that use it.
 */
#include "game/GameComponents.h"

#include "game/CameraRotate.h"
#include "game/CarEnterExit.h"
#include "game/CarHealthSystem.h"
#include "game/ChangeTexture.h"
#include "game/ChristmasGift.h"
#include "game/CoinsUpdate.h"
#include "game/DailyReward7days.h"
#include "game/Dialogue.h"
#include "game/DrawAndStopInputs.h"
#include "game/FixedPlayerPosition.h"
#include "game/ForceArea.h"
#include "game/GamePlaySkin.h"
#include "game/Gangsteroff.h"
#include "game/GunSelection.h"
#include "game/HomeManager.h"
#include "game/KillCounter.h"
#include "game/Laser.h"
#include "game/LevelManager.h"
#include "game/LevelSelection.h"
#include "game/LevelWinScript.h"
#include "game/MusicController.h"
#include "game/NavmeshPathDraw.h"
#include "game/NewBehaviourScript.h"
#include "game/NewBehaviourScript1.h"
#include "game/NewBehaviourScript2.h"
#include "game/PanelSwitch.h"
#include "game/RemoveWhenDead.h"
#include "game/ResetOnDeath.h"
#include "game/SDKChecker.h"
#include "game/SkyboxChanger.h"
#include "game/SoundSwitcher.h"
#include "game/SplashScene.h"
#include "game/Target.h"
#include "game/TypeWriter.h"
#include "game/VolumeControl.h"
#include "game/VolumeController.h"
#include "game/arrow_waypoints.h"
#include "game/carDoor.h"
#include "game/moveObstacle.h"
#include "game/newyeargift.h"
#include "game/rotateGun.h"
#include "game/subtitle.h"
#include "platform/core/ComponentRegistry.h"

namespace kestrel::game {

namespace {

// The typewriter and the subtitle share their fields.
template <class T> void RegisterTypedText(platform::ComponentTypeBuilder<T> builder) {
    // The casts give each pointer the type of a member of T itself. If T inherited a field,
    // &T::text would have the base class's member type instead. They also stop the build when a
    // field's type differs from the one named here, so both classes must keep these six fields
    // with matching types.
    builder.Field("text", static_cast<platform::Ref<platform::Text> T::*>(&T::text))
        .Field("message", static_cast<std::string T::*>(&T::message))
        .Field("typingSpeed", static_cast<float T::*>(&T::typingSpeed))
        .Field("pauseOnPunctuation", static_cast<bool T::*>(&T::pauseOnPunctuation))
        .Field("pauseDuration", static_cast<float T::*>(&T::pauseDuration))
        .Field("currentText", static_cast<std::string T::*>(&T::currentText));
}

} // namespace

void RegisterGameComponents(platform::ComponentRegistry& registry) {
    // Both platform fields are registered without a platform condition, so one scene can carry the
    // two values for any build.
    registry.Register<SplashScene>()
        .Field("Ads_Android", &SplashScene::Ads_Android)
        .Field("Ads_iOS", &SplashScene::Ads_iOS);

    // The two fields are references the scene fills in, and the rest are button targets.
    // RemoveAdsBtn and RemoveAllAds sit on opposite sides of that split: the first is data, the
    // second a call.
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

    // The field unlockAllLevels and the handler UnlockAllLevels differ only in the case of the
    // first letter. Keep both spellings exactly, since one names a data member and the other a
    // method.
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

    // No fields here: a scene can bind buttons to Show and Hide but has no data to set on this
    // component.
    registry.Register<PanelSwitch>().Handler("Show", &PanelSwitch::Show).Handler("Hide", &PanelSwitch::Hide);

    // Each slider and source is a separate field, unlike the single audioSources field of
    // VolumeController, so scene data for one does not fit the other. The spelling volumeSlide2r
    // is the name scenes must use.
    registry.Register<VolumeControl>()
        .Field("volumeSlider", &VolumeControl::volumeSlider)
        .Field("volumeSlide2r", &VolumeControl::volumeSlide2r)
        .Field("audioSource", &VolumeControl::audioSource)
        .Field("audioSource1", &VolumeControl::audioSource1);

    // Having playerPrefKey as scene data lets two instances in a scene be given different keys.
    registry.Register<VolumeController>()
        .Field("volumeSlider", &VolumeController::volumeSlider)
        .Field("audioSources", &VolumeController::audioSources)
        .Field("playerPrefKey", &VolumeController::playerPrefKey);

    // The current index is a field as well, so a scene can supply it along with the clips.
    registry.Register<MusicController>()
        .Field("audioSource", &MusicController::audioSource)
        .Field("musicClips", &MusicController::musicClips)
        .Field("currentTrackIndex", &MusicController::currentTrackIndex)
        .Handler("ChangeMusic", &MusicController::ChangeMusic);

    // Close to MusicController in shape, but the list, index and handler have other names.
    // Switching a scene object from one type to the other means renaming its data and rebinding
    // its buttons.
    registry.Register<SoundSwitcher>()
        .Field("soundTracks", &SoundSwitcher::soundTracks)
        .Field("audioSource", &SoundSwitcher::audioSource)
        .Field("currentSoundIndex", &SoundSwitcher::currentSoundIndex)
        .Handler("SwitchSound", &SoundSwitcher::SwitchSound);

    // Several names here are easily confused: CarPos and CarPosition, CutScene1 and Cutscene4,
    // OnNext and onnext2. Each is a separate entry bound to its own member, so copy the spelling
    // letter for letter when adding or moving one, including forms such as OnSucess, Gaurds and
    // navemash.
    registry.Register<LevelManager>()
        .Field("GameCanvas", &LevelManager::GameCanvas)
        .Field("Player", &LevelManager::Player)
        .Field("completePanel", &LevelManager::completePanel)
        .Field("failPanel", &LevelManager::failPanel)
        .Field("pausePanel", &LevelManager::pausePanel)
        .Field("StartCutScene", &LevelManager::StartCutScene)
        .Field("UIPanel", &LevelManager::UIPanel)
        .Field("touchControlsPanel", &LevelManager::touchControlsPanel)
        .Field("canvas", &LevelManager::canvas)
        .Field("ButtonSkip", &LevelManager::ButtonSkip)
        .Field("CarPos", &LevelManager::CarPos)
        .Field("CarPos1", &LevelManager::CarPos1)
        .Field("Car", &LevelManager::Car)
        .Field("CarPosition", &LevelManager::CarPosition)
        .Field("CarPosition1", &LevelManager::CarPosition1)
        .Field("CarPosition2", &LevelManager::CarPosition2)
        .Field("Object133", &LevelManager::Object133)
        .Field("Tpanel", &LevelManager::Tpanel)
        .Field("CarTpanel", &LevelManager::CarTpanel)
        .Field("Weapon", &LevelManager::Weapon)
        .Field("GunTPanel", &LevelManager::GunTPanel)
        .Field("FinishPoint4", &LevelManager::FinishPoint4)
        .Field("FinishPoint5", &LevelManager::FinishPoint5)
        .Field("FinishPoint9", &LevelManager::FinishPoint9)
        .Field("Voice", &LevelManager::Voice)
        .Field("Kills", &LevelManager::Kills)
        .Field("Cutscene4", &LevelManager::Cutscene4)
        .Field("Gaurds", &LevelManager::Gaurds)
        .Field("cam1", &LevelManager::cam1)
        .Field("cam2", &LevelManager::cam2)
        .Field("Voice2", &LevelManager::Voice2)
        .Field("text7", &LevelManager::text7)
        .Field("navemash", &LevelManager::navemash)
        .Field("path1", &LevelManager::path1)
        .Field("path2", &LevelManager::path2)
        .Field("daimond", &LevelManager::daimond)
        .Field("blast", &LevelManager::blast)
        .Field("CutScene1", &LevelManager::CutScene1)
        .Field("VoiceStart", &LevelManager::VoiceStart)
        .Field("VirtualCam", &LevelManager::VirtualCam)
        .Field("ButtonSkip1", &LevelManager::ButtonSkip1)
        .Field("player_pos", &LevelManager::player_pos)
        .Field("Levels", &LevelManager::Levels)
        .Field("missiontext", &LevelManager::missiontext)
        .Field("KillsText", &LevelManager::KillsText)
        .Field("LevelText", &LevelManager::LevelText)
        .Field("fade", &LevelManager::fade)
        .Field("VoiceOver", &LevelManager::VoiceOver)
        .Field("VoiceClips", &LevelManager::VoiceClips)
        .Field("Skip", &LevelManager::Skip)
        .Field("GaurdKilled", &LevelManager::GaurdKilled)
        .Field("Playerhat", &LevelManager::Playerhat)
        .Field("soundbtn", &LevelManager::soundbtn)
        .Field("sk", &LevelManager::sk)
        .Handler("OnNext", &LevelManager::OnNext)
        .Handler("OnSucess", &LevelManager::OnSucess)
        .Handler("onnext2", &LevelManager::onnext2)
        .Handler("MainMenu", &LevelManager::MainMenu)
        .Handler("Restart", &LevelManager::Restart)
        .Handler("Pause", &LevelManager::Pause)
        .Handler("Resume", &LevelManager::Resume)
        .Handler("SkipButton", &LevelManager::SkipButton)
        .Handler("Tpaneloff", &LevelManager::Tpaneloff)
        .Handler("CarTpaneloff", &LevelManager::CarTpaneloff)
        .Handler("skipad", &LevelManager::skipad)
        .Handler("SkipCutscene1", &LevelManager::SkipCutscene1)
        .Handler("LevelComplete", &LevelManager::LevelComplete)
        .Handler("LevelStart", &LevelManager::LevelStart);

    // FadeImg is also a handler on Target. Each chain binds the name to its own class's method, so
    // a button must be bound to the intended component as well as the right name.
    registry.Register<LevelWinScript>()
        .Field("Canvas", &LevelWinScript::Canvas)
        .Field("CutCam", &LevelWinScript::CutCam)
        .Field("Daimond", &LevelWinScript::Daimond)
        .Field("text2", &LevelWinScript::text2)
        .Field("text1", &LevelWinScript::text1)
        .Field("fade", &LevelWinScript::fade)
        .Field("vaultDoor", &LevelWinScript::vaultDoor)
        .Handler("LevelWin", &LevelWinScript::LevelWin)
        .Handler("FadeImg", &LevelWinScript::FadeImg);
    // Delay appears on this type and on RemoveWhenDead as two separate members; setting one leaves
    // the other alone.
    registry.Register<ResetOnDeath>().Field("Delay", &ResetOnDeath::Delay);
    registry.Register<KillCounter>();
    registry.Register<RemoveWhenDead>().Field("Delay", &RemoveWhenDead::Delay);
    // OnHitTarget goes through Field, although its name reads like a handler: it is a data member
    // of the laser, not a method for buttons.
    registry.Register<Laser>()
        .Field("lineRenderer", &Laser::lineRenderer)
        .Field("laserDistance", &Laser::laserDistance)
        .Field("ignoreMask", &Laser::ignoreMask)
        .Field("OnHitTarget", &Laser::OnHitTarget);
    registry.Register<Target>()
        .Field("fade", &Target::fade)
        .Field("Alarm", &Target::Alarm)
        .Field("LevelFailPanel", &Target::LevelFailPanel)
        .Field("EnterButton", &Target::EnterButton)
        .Handler("Hit", &Target::Hit)
        .Handler("LevelFail", &Target::LevelFail)
        .Handler("FadeImg", &Target::FadeImg);
    // Level6ArrestAnim is a reference to fill in, while Level6Arrest is the call. Its
    // LevelFailPanel is separate from the one on Target, so a scene that uses both components must
    // set the panel on each.
    registry.Register<CarHealthSystem>()
        .Field("maxCarHealth", &CarHealthSystem::maxCarHealth)
        .Field("LevelFailPanel", &CarHealthSystem::LevelFailPanel)
        .Field("PoliceCars", &CarHealthSystem::PoliceCars)
        .Field("PoliceCars1", &CarHealthSystem::PoliceCars1)
        .Field("Level6ArrestAnim", &CarHealthSystem::Level6ArrestAnim)
        .Field("carCamera", &CarHealthSystem::carCamera)
        .Field("carCanvas", &CarHealthSystem::carCanvas)
        .Field("MainCamera", &CarHealthSystem::MainCamera)
        .Handler("TakeDamage", &CarHealthSystem::TakeDamage)
        .Handler("Level6Arrest", &CarHealthSystem::Level6Arrest);
    // Only the heading of forceDirection matters, because it is normalized before forceStrength
    // scales it. The object given as car needs a Renderer that FindComponent can find, or each
    // contact logs an error instead of changing the colour.
    registry.Register<ForceArea>()
        .Field("forceStrength", &ForceArea::forceStrength)
        .Field("forceDirection", &ForceArea::forceDirection)
        .Field("car", &ForceArea::car);
    registry.Register<moveObstacle>().Field("speed", &moveObstacle::speed);
    registry.Register<Gangsteroff>().Field("Gangster", &Gangsteroff::Gangster);
    // The target is read again each time the component is enabled, so a target moved in the
    // meantime takes effect at the next showing.
    registry.Register<FixedPlayerPosition>().Field("targetPoint", &FixedPlayerPosition::targetPoint);
    registry.Register<arrow_waypoints>()
        .Field("targets", &arrow_waypoints::targets)
        .Field("arrowspeed", &arrow_waypoints::arrowspeed);
    // Draw and Stop can be reached in two ways: from buttons through these handlers, and from the
    // A and S keys through DrawAndStopInputs, which calls the methods directly.
    registry.Register<NavmeshPathDraw>()
        .Field("destinations", &NavmeshPathDraw::destinations)
        .Field("recalculatePath", &NavmeshPathDraw::recalculatePath)
        .Field("recalculationTime", &NavmeshPathDraw::recalculationTime)
        .Field("groundLayers", &NavmeshPathDraw::groundLayers)
        .Handler("Draw", &NavmeshPathDraw::Draw)
        .Handler("Stop", &NavmeshPathDraw::Stop);
    // The link must point at a NavmeshPathDraw; left empty, the keys do nothing and nothing is
    // logged. There are no handlers because input comes from the keyboard alone.
    registry.Register<DrawAndStopInputs>().Field("navmeshDraw", &DrawAndStopInputs::navmeshDraw);

    // index is left out because Start and StartDialogue both set it to 0, so a scene value would
    // be lost. textSpeed is the wait after each character, so a larger number types more slowly:
    // 0.1 takes twice as long as the default 0.05.
    registry.Register<Dialogue>()
        .Field("textComponent", &Dialogue::textComponent)
        .Field("lines", &Dialogue::lines)
        .Field("textSpeed", &Dialogue::textSpeed)
        .Handler("Next", &Dialogue::Next)
        .Handler("StartDialogue", &Dialogue::StartDialogue);
    // Both types pass through the same helper and so offer scenes the same field names. A field
    // that only one of them has must be chained onto that type's own registration, or the helper
    // stops compiling for the other.
    RegisterTypedText(registry.Register<TypeWriter>());
    RegisterTypedText(registry.Register<subtitle>());

    // These four types have neither fields nor handlers; registering them only makes the types
    // themselves known to the registry.
    registry.Register<SDKChecker>();
    registry.Register<NewBehaviourScript>();
    registry.Register<NewBehaviourScript1>();
    registry.Register<NewBehaviourScript2>();

    // Player, EnterPlayer and ExitPlayer are three separate references. touchControlsPanel is also
    // a field of LevelManager and GunSelection, and each component holds its own, so replacing the
    // panel in a scene means updating every one of them.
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

    // The reference is player in lower case here, while CarEnterExit and ChangeTexture use Player.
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
    // BuySkin and SelectedSkin are handlers of ChangeTexture too, with separate methods behind
    // them. SelectedSkin and SelectedSkin1 are likewise two different calls, so check both the
    // component and the full name when binding a button.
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

    // newTexture must list the same skins in the same order as the field of that name on
    // GamePlaySkin, which uses the stored number as an index into its own list. If the shop stores
    // 4 and the player's model lists only 3 textures, the model wears skin 0.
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

    // The names differ by one letter: newTexturer is the single Christmas texture, newTexture the
    // list of skins. characterRenderer is left out because Start takes it from the component's own
    // object.
    registry.Register<GamePlaySkin>()
        .Field("newTexturer", &GamePlaySkin::newTexturer)
        .Field("newTexture", &GamePlaySkin::newTexture);

    registry.Register<CoinsUpdate>();

    // currentDay and coins are loaded at start, so values set in a scene do not last.
    // ClaimDailyReward takes a 0-based position: the button for day 3 passes 2, which is also its
    // place in rewardButtons, lockIcons and claimedbtn. The day handlers have no parameter, so
    // each button must be bound to the one for its own day.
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

    // Christmasound is written with a single s in the middle, in both the string and the member.
    registry.Register<ChristmasGift>()
        .Field("Christmaspanel", &ChristmasGift::Christmaspanel)
        .Field("Christmasound", &ChristmasGift::Christmasound)
        .Handler("Claim", &ChristmasGift::Claim);

    // The handler string is cliam, matching the method; a button bound to "claim" would not match
    // this entry.
    registry.Register<newyeargift>()
        .Field("newyearpanel", &newyeargift::newyearpanel)
        .Handler("cliam", &newyeargift::cliam);
}

} // namespace kestrel::game
