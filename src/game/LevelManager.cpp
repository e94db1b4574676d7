/*
 * The shared index LevelManges::LevelindexS selects the mission: AtCreation sets up its level,
 * player position and briefing, then Start clears the kill count and runs StartMission. During
 * play Update watches the preference store, where kills, completion and failure arrive as numbers,
 * and resets the latter two as it handles them. After a win, OnNext leads through OnSucess to
 * onnext2, which moves the index on and reloads the scene. Pausing, failure and the cut-scenes
 * share one clock, and the delayed steps wait in game time, so stopping it holds them too.
 */
#include "game/LevelManager.h"

#include "ads/GoogleAds.h"
#include "game/Coins.h"
#include "game/LevelManges.h"
#include "game/PrefKeys.h"
#include "game/detail/SetShown.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/store/PrefStore.h"

#include <fmt/format.h>

namespace kestrel::game {

namespace {

// Bounds the index in AtCreation; the wrap in onnext2 goes by the size of Levels instead.
constexpr int kMissionCount = 10;
constexpr std::string_view kHomeScene = "Home";
constexpr std::string_view kFadeState = "Fade";

using detail::SetShown;

// Asks for an interstitial when the ads manager exists and the placement's switch is on.
void RequestInterstitial(bool ads::GoogleAds::*placement) {
    // The member pointer lets each button name its own switch: Pause passes PauseAd, and only that
    // flag is tested.
    if (ads::GoogleAds* adsManager = ads::GoogleAds::Instance(); adsManager != nullptr && adsManager->*placement) {
        adsManager->ShowInterstitialAd();
    }
}

} // namespace

void LevelManager::AtCreation() {
    platform::Engine& engine = GetEngine();
    SetTimeScale(1.0f);
    // All levels are hidden first, so that only the chosen one shows, whatever state the scene
    // came with.
    for (const platform::Ref<platform::SceneObject>& level : Levels) {
        SetShown(level, false);
    }
    const int index = LevelManges::LevelindexS;
    // An index outside 0 to 9 leaves every level hidden and the player where the scene put it.
    if (index >= 0 && index < kMissionCount) {
        const auto slot = static_cast<std::size_t>(index);
        // Each list has its own length check, so a short LevelText costs the label but not the
        // level or the player's position.
        if (platform::Text* label = missiontext.Get(); label != nullptr && slot < LevelText.size()) {
            label->SetText(LevelText[slot]);
        }
        if (slot < Levels.size()) {
            SetShown(Levels[slot], true);
        }
        platform::SceneObject* player = Player.Get();
        platform::SceneObject* spawn = slot < player_pos.size() ? player_pos[slot].p_transform.Get() : nullptr;
        if (player != nullptr && spawn != nullptr) {
            player->GetTransform().SetPosition(spawn->GetTransform().GetPosition());
            player->GetTransform().SetEulerAngles(spawn->GetTransform().GetEulerAngles());
        }
    }
    // The early returns below skip only the briefing; set-up that must not depend on audio belongs
    // above this point.
    platform::AudioSource* briefing = GetSceneObject().FindComponent<platform::AudioSource>();
    if (briefing == nullptr) {
        engine.GetLog().Error("AudioSource component not found on this GameObject.");
        return;
    }
    // A negative index becomes a huge unsigned number here, but the test on index rejects it
    // before clip is used.
    const auto clip = static_cast<std::size_t>(index);
    if (index < 0 || clip >= VoiceClips.size() || VoiceClips[clip].IsNone()) {
        engine.GetLog().Warning(fmt::format("No audio clip found for level index: {}", index));
        return;
    }
    briefing->SetClip(VoiceClips[clip]);
    briefing->Play();
}

void LevelManager::Start() {
    platform::Engine& engine = GetEngine();
    platform::PrefStore& prefs = engine.GetPrefs();
    // The count is kept in the store, so kills from an earlier run would still be there when
    // Update first reads it.
    prefs.SetInt(keys::kCopKilled, 0);
    // Each of these two panels comes up at every start until its stored flag is set, by Tpaneloff
    // or CarTpaneloff.
    if (prefs.GetInt(keys::kTpanel, 0) == 0) {
        SetShown(Tpanel, true);
    }
    if (prefs.GetInt(keys::kCarTpanel, 0) == 0) {
        SetShown(CarTpanel, true);
    }
    instance = this;
    StartMission(LevelManges::LevelindexS);
    if (prefs.GetInt(keys::kChristmashat, 0) == 1) {
        SetShown(Playerhat, true);
        SetShown(soundbtn, true);
    }
    if (ads::GoogleAds* adsManager = ads::GoogleAds::Instance()) {
        adsManager->ShowBanner();
    }
}

void LevelManager::StartMission(int index) {
    platform::Log& log = GetEngine().GetLog();
    // Index 3 shows Weapon in its own case below; 0 to 2 leave it as the scene has it.
    if (index >= 4 && index <= 9) {
        SetShown(Weapon, true);
    }
    // The index counts from 0 while the log lines count from 1, so case 6 is level 7.
    switch (index) {
    case 0:
        // Opening brings the clock back to full speed after 7 game seconds, which at this scale
        // take about 14 real seconds.
        SetTimeScale(0.5f);
        ShowGameUi(false);
        SetShown(canvas, false);
        StartRoutine(Opening());
        SetShown(Car, true);
        log.Info("Level 1 Start");
        break;
    case 1:
        CarTo(CarPos);
        log.Info("Level 2 Start");
        break;
    case 2:
        CarTo(CarPos1);
        log.Info("Level 3 Start");
        break;
    case 3:
        SetShown(GunTPanel, true);
        SetShown(navemash, true);
        SetShown(Kills, true);
        SetShown(Weapon, true);
        break;
    case 4:
        ShowGameUi(false);
        StartRoutine(GuardsCutScene());
        SetShown(navemash, true);
        SetShown(path1, false);
        SetShown(path2, false);
        SetShown(Kills, true);
        break;
    case 5:
        CarTo(CarPosition);
        SetShown(path1, false);
        SetShown(path2, false);
        log.Info("Level 6 Start");
        break;
    case 6:
        CarTo(CarPosition1);
        SetShown(text7, true);
        ShowGameUi(false);
        SetShown(StartCutScene, true);
        if (platform::AudioSource* voice = VoiceOver.Get()) {
            voice->Play();
        }
        SetShown(ButtonSkip, true);
        log.Info("Level 7 Start");
        // Skipping the intro does not cancel this call; LevelStart still runs and has to check
        // Skip.
        CallLater([this] { LevelStart(); }, kMissionSevenIntroSeconds, "LevelStart");
        break;
    case 7:
        SetShown(navemash, true);
        break;
    case 8:
        SetShown(daimond, false);
        SetShown(navemash, true);
        SetShown(Kills, true);
        break;
    case 9:
        CarTo(CarPosition2);
        log.Info("Level 10 Start");
        SetShown(path1, false);
        SetShown(path2, false);
        break;
    default:
        break; // no mission: nothing to set up
    }
}

void LevelManager::CarTo(const platform::Ref<platform::SceneObject>& spawn) {
    platform::SceneObject* car = Car.Get();
    if (car == nullptr) {
        return;
    }
    // Without a spawn point the car is still shown, just where the scene placed it.
    if (const platform::SceneObject* at = spawn.Get()) {
        car->GetTransform().SetPosition(at->GetTransform().GetPosition());
        car->GetTransform().SetRotation(at->GetTransform().GetRotation());
    }
    car->SetShown(true);
}

void LevelManager::Update() {
    platform::PrefStore& prefs = GetEngine().GetPrefs();
    GaurdKilled = prefs.GetInt(keys::kCopKilled, 0);
    const int index = LevelManges::LevelindexS;
    // Indexes 3 and 8 count towards five kills and index 4 towards three; the others leave the
    // label alone. At index 4 with two kills it reads "Kills: 2/3".
    const char* counter = index == 3 || index == 8 ? "Kills: {}/5" : index == 4 ? "Kills: {}/3" : nullptr;
    if (platform::Text* label = KillsText.Get(); label != nullptr && counter != nullptr) {
        // The format is chosen at run time, so fmt::runtime is needed in place of fmt's
        // compile-time check.
        label->SetText(fmt::format(fmt::runtime(counter), GaurdKilled));
    }
    // The mission index is not consulted, and nothing here hides a point again: a count that
    // stands at 3 and later at 5 shows all three points.
    if (GaurdKilled == kOpenFinishAtThree) {
        SetShown(FinishPoint5, true);
    }
    if (GaurdKilled == kOpenFinishAtFive) {
        SetShown(FinishPoint4, true);
        SetShown(FinishPoint9, true);
    }
    if (prefs.GetInt(keys::kComplete, 0) == 1) {
        // Cleared before the call is queued. Left at 1, the flag would queue another LevelComplete
        // on every frame, and at index 0 each of them would pay the reward again.
        prefs.SetInt(keys::kComplete, 0);
        CallLater([this] { LevelComplete(); }, kCompletePanelDelay, "LevelComplete");
    }
    if (prefs.GetInt(keys::kFail, 0) == 1) {
        prefs.SetInt(keys::kFail, 0);
        SetShown(failPanel, true);
        GetEngine().GetLog().Info("Failed ok");
        // Stopping the clock also holds back a LevelComplete that is still waiting out its half
        // second.
        SetTimeScale(0.0f);
    }
}

void LevelManager::LevelComplete() {
    platform::Engine& engine = GetEngine();
    SetShown(completePanel, true);
    engine.GetLog().Info("Level Complete");
    // Only the mission at index 0 earns coins here, 1000 of them; the others just get the panel.
    if (LevelManges::LevelindexS == 0) {
        Coins::Credit(engine.GetPrefs(), kFirstMissionReward);
    }
}

void LevelManager::OnNext() {
    platform::PrefStore& prefs = GetEngine().GetPrefs();
    prefs.SetInt(keys::kTutorial, prefs.GetInt(keys::kTutorial, 0) + 1);
    prefs.SetInt(keys::kLevelCompleted, prefs.GetInt(keys::kLevelCompleted, 0) + 1);
    // This already moves the index on and asks for the scene load, so both come before the ad
    // request, as in MainMenu.
    OnSucess();
    RequestInterstitial(&ads::GoogleAds::NextAd);
}

void LevelManager::OnSucess() {
    platform::PrefStore& prefs = GetEngine().GetPrefs();
    const int index = LevelManges::LevelindexS;
    // Finishing index 2 stores 4, the next mission counted from 1. The comparison keeps the value
    // from falling when an early mission is replayed: index 0 would give 2, and a stored 4 stays.
    if (index >= 0 && index < static_cast<int>(Levels.size()) && prefs.GetInt(keys::kUnlockedLevel1, 0) < index + 2) {
        prefs.SetInt(keys::kUnlockedLevel1, index + 2);
    }
    SetTimeScale(0.0f);
    onnext2();
}

void LevelManager::onnext2() {
    SetTimeScale(1.0f);
    // A reference, so the assignment below changes the shared index that AtCreation reads after
    // the reload.
    int& index = LevelManges::LevelindexS;
    // With ten levels, 8 becomes 9 and 9 wraps to 0. An empty list also gives 0, because the size
    // is cast to int before 1 is taken off.
    index = index < static_cast<int>(Levels.size()) - 1 ? index + 1 : 0;
    platform::Engine& engine = GetEngine();
    static_cast<void>(engine.LoadScene(engine.GetActiveScene().GetName())); // a failure is on the log
}

void LevelManager::MainMenu() {
    // Pause and a failed mission leave the clock at 0, so it is restarted before the scene
    // changes.
    SetTimeScale(1.0f);
    static_cast<void>(GetEngine().LoadScene(kHomeScene)); // a failure is on the log
    RequestInterstitial(&ads::GoogleAds::HomeAd);
}

void LevelManager::Restart() {
    SetTimeScale(1.0f);
    GetEngine().ReloadActiveScene();
    RequestInterstitial(&ads::GoogleAds::RestartAd);
}

void LevelManager::Pause() {
    SetShown(pausePanel, true);
    SetTimeScale(0.0f);
    RequestInterstitial(&ads::GoogleAds::PauseAd);
}

void LevelManager::Resume() {
    SetTimeScale(1.0f);
    SetShown(pausePanel, false);
    RequestInterstitial(&ads::GoogleAds::ResumeAd);
}

void LevelManager::Tpaneloff() {
    GetEngine().GetPrefs().SetInt(keys::kTpanel, 1);
    SetShown(Tpanel, false);
    GetEngine().GetLog().Info("TpanelOff");
}

void LevelManager::CarTpaneloff() {
    GetEngine().GetPrefs().SetInt(keys::kCarTpanel, 1);
}

void LevelManager::SkipButton() {
    if (platform::AudioSource* voice = VoiceOver.Get()) {
        voice->Pause();
    }
    Skip = true;
    EndSeventhIntro("SkipButton");
}

void LevelManager::skipad() {
    // This only asks for the ad and skips nothing itself; without an ads manager the opening runs
    // on to its timed end.
    if (ads::GoogleAds* adsManager = ads::GoogleAds::Instance()) {
        adsManager->ShowRewardedAd(ads::GoogleAds::kRewardSkipCutscene);
    }
}

void LevelManager::SkipCutscene1() {
    // Opening may still be waiting; this flag stops it from ending the cut-scene a second time.
    sk = true;
    // The skip button appears after 3 game seconds, while the half speed set by StartMission still
    // applies until second 7.
    SetTimeScale(1.0f);
    PlayFade();
    SetShown(CutScene1, false);
    ShowGameUi(true);
    SetShown(VoiceStart, true);
    SetShown(canvas, true);
    SetShown(ButtonSkip1, false);
}

void LevelManager::LevelStart() {
    // SkipButton has already ended the intro by then. Going on would play the fade again in the
    // middle of the mission.
    if (Skip) {
        return;
    }
    EndSeventhIntro("CUtSceneOff");
}

void LevelManager::EndSeventhIntro(std::string_view logLine) {
    SetShown(ButtonSkip, false);
    SetShown(StartCutScene, false);
    ShowGameUi(true);
    PlayFade();
    SetShown(Voice, true);
    SetShown(text7, false);
    GetEngine().GetLog().Info(logLine);
}

void LevelManager::ShowGameUi(bool shown) {
    SetShown(UIPanel, shown);
    SetShown(touchControlsPanel, shown);
}

platform::Routine LevelManager::Opening() {
    // The steps fall at 3, 7, 11 and 16 game seconds. A skip does not end this routine: the steps
    // in between still run, and sk holds back only the last one.
    co_await platform::WaitGameSeconds{3.0f};
    SetShown(ButtonSkip1, true);
    co_await platform::WaitGameSeconds{4.0f};
    SetShown(VirtualCam, true);
    SetTimeScale(1.0f);
    co_await platform::WaitGameSeconds{4.0f};
    SetShown(blast, true);
    co_await platform::WaitGameSeconds{5.0f};
    if (!sk) {
        SkipCutscene1();
    }
}

platform::Routine LevelManager::GuardsCutScene() {
    // The guards and the camera change come at 6 game seconds, and the game UI that StartMission
    // hid returns at 13.
    co_await platform::WaitGameSeconds{6.0f};
    SetShown(Gaurds, true);
    SetShown(cam1, true);
    SetShown(cam2, false);
    co_await platform::WaitGameSeconds{7.0f};
    PlayFade();
    SetShown(Cutscene4, false);
    ShowGameUi(true);
    SetShown(Voice2, true);
}

void LevelManager::PlayFade() {
    if (platform::Animator* animator = fade.Get()) {
        animator->Play(std::string(kFadeState));
    }
}

void LevelManager::SetTimeScale(float scale) {
    GetEngine().GetTime().SetTimeScale(scale);
}

} // namespace kestrel::game
