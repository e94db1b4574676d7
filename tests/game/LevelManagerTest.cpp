// The mission controller: per-mission set-up, the first mission's opening, the kill count and the
// finish points it opens, the end flags, the reward and the panels' buttons.

#include "MissionFixture.h"
#include "ads/AdsComponents.h"
#include "ads/GoogleAds.h"
#include "game/PrefKeys.h"
#include "platform/assets/AudioClip.h"
#include "platform/core/Log.h"
#include "platform/store/PrefStore.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <string>

namespace kestrel::game {
namespace {

// Plays missions through the controller and checks what is shown, stored and logged.
// Controller(index) starts a mission by its index, counted from 0, so index 6 logs itself as level
// 7. Tests then talk to it through the preference store: they write a kill count or an end flag,
// and the controller picks it up in the next frame. Game time and real time differ whenever the
// time scale is not 1, so each wait names the clock it uses. Loops over missions load the scene
// again and step once, so that nothing shown carries over.
class LevelManagerTest : public testing::MissionFixture {};

TEST_F(LevelManagerTest, ShowsOnlyTheChosenMissionAndPlacesThePlayer) {
    LevelManager& controller = Controller(7);
    for (int i = 0; i < 10; ++i) {
        EXPECT_EQ(Shown(("Levels" + std::to_string(i)).c_str()), i == 7) << "mission root " << i;
    }
    EXPECT_EQ(controller.missiontext->text, "Objective 7");
    // The expected x coordinate equals the mission index, so a position taken from another mission
    // would be noticed.
    EXPECT_EQ(controller.Player->GetTransform().GetPosition(), glm::vec3(7.0f, 0.0f, 0.0f));
    EXPECT_EQ(LevelManager::instance.Get(), &controller);
    EXPECT_TRUE(Shown("Weapon"));
}

TEST_F(LevelManagerTest, AnIndexOutsideTheMissionsSetsNothingUp) {
    // The valid indices are 0 to 9. With 12 no mission root is shown, the text stays empty and the
    // player stays at the origin.
    LevelManager& controller = Controller(12);
    for (int i = 0; i < 10; ++i) {
        EXPECT_FALSE(Shown(("Levels" + std::to_string(i)).c_str()));
    }
    EXPECT_EQ(controller.missiontext->text, "");
    EXPECT_EQ(controller.Player->GetTransform().GetPosition(), glm::vec3(0.0f));
    EXPECT_TRUE(engine.GetLog().Contains("No audio clip found for level index: 12"));
}

TEST_F(LevelManagerTest, BriefingNeedsAnAudioSourceOnTheControllersObject) {
    // Created hidden, so the controller does not run until SetShown below; by then the object
    // still has no audio source.
    platform::SceneObject& host = Object("Bare", false);
    host.AddComponent<LevelManager>();
    host.SetShown(true);
    EXPECT_TRUE(engine.GetLog().Contains("AudioSource component not found on this GameObject."));
}

// The timing adds up as follows: 14 s of real time at half speed are 7 s of game time, and 9 s
// more at full speed make 16 s of game time after 23 s of real time.
TEST_F(LevelManagerTest, FirstMissionOpeningRunsAtHalfSpeedAndEndsAfterSixteenGameSeconds) {
    Controller(0);
    EXPECT_FLOAT_EQ(engine.GetTime().GetTimeScale(), 0.5f);
    EXPECT_FALSE(Shown("UIPanel"));
    EXPECT_TRUE(engine.GetLog().Contains("Level 1 Start"));
    RunRealSeconds(5.9);
    EXPECT_FALSE(Shown("ButtonSkip1"));
    RunRealSeconds(0.2);
    EXPECT_TRUE(Shown("ButtonSkip1")) << "3 s of game time are 6 s of real time";
    // Now 14.1 s of real time after the start, just past the return to normal speed.
    RunRealSeconds(8.0);
    EXPECT_TRUE(Shown("VirtualCam"));
    EXPECT_FLOAT_EQ(engine.GetTime().GetTimeScale(), 1.0f);
    RunRealSeconds(8.8); // 22.9 s of real time
    EXPECT_FALSE(Shown("UIPanel"));
    RunRealSeconds(0.2);
    EXPECT_TRUE(Shown("UIPanel")) << "the opening ends 23 s of real time after start";
    EXPECT_TRUE(Shown("canvas"));
    EXPECT_TRUE(Shown("VoiceStart"));
    EXPECT_FALSE(Shown("ButtonSkip1"));
}

TEST_F(LevelManagerTest, RewardedSkipEndsTheOpeningAtOnceAndTheRoutineGoesOnQuietly) {
    LevelManager& controller = Controller(0);
    // At half speed these are 3.25 s of game time, past the 3 s at which the skip button appears.
    RunRealSeconds(6.5);
    controller.SkipCutscene1();
    EXPECT_TRUE(Shown("UIPanel"));
    EXPECT_FLOAT_EQ(engine.GetTime().GetTimeScale(), 1.0f);
    EXPECT_EQ(controller.fade->GetPlayCount(), 1u);
    // 3.25 s plus 14 s is 17.25 s of game time, beyond the routine's end at 16 s. Its last step
    // has therefore had its turn, and a second fade would show in the play count.
    RunGameSeconds(14.0);
    EXPECT_TRUE(Shown("VirtualCam")) << "a skip does not stop the routine";
    EXPECT_TRUE(Shown("blast"));
    EXPECT_EQ(controller.fade->GetPlayCount(), 1u) << "the routine's last step does nothing after a skip";
}

TEST_F(LevelManagerTest, KillCountOpensFinishPointsInAnyMission) {
    for (int index = 0; index < 10; ++index) {
        SCOPED_TRACE("mission index " + std::to_string(index));
        Controller(index);
        // Written after Controller, because the mission's start sets the count back to 0. Three
        // kills open point 5 and five kills open points 4 and 9, whatever the mission. The checks
        // at 3 and 4 kills show that those two do not open early.
        Prefs().SetInt(keys::kCopKilled, 3);
        engine.Step();
        EXPECT_TRUE(Shown("FinishPoint5"));
        EXPECT_FALSE(Shown("FinishPoint4"));
        Prefs().SetInt(keys::kCopKilled, 4);
        engine.Step();
        EXPECT_FALSE(Shown("FinishPoint9"));
        Prefs().SetInt(keys::kCopKilled, 5);
        engine.Step();
        EXPECT_TRUE(Shown("FinishPoint4"));
        EXPECT_TRUE(Shown("FinishPoint9"));
        EXPECT_TRUE(Shown("FinishPoint5")) << "a finish point stays shown";
        // Points stay shown once opened, so without a fresh scene the next mission would begin
        // with them already open.
        static_cast<void>(engine.LoadScene("GamePlay"));
        engine.Step();
    }
}

TEST_F(LevelManagerTest, KillCounterTextPerMission) {
    struct Case {
        int Index;
        const char* Text;
    };
    // Missions 3 and 8 count to 5 and mission 4 counts to 3. Mission 5 has no kill counter and
    // must not write to the text at all.
    for (const Case& c : {Case{3, "Kills: 2/5"}, Case{4, "Kills: 2/3"}, Case{8, "Kills: 2/5"}, Case{5, "untouched"}}) {
        LevelManager& controller = Controller(c.Index);
        // A marker that no counter text can equal, so an unwritten text is told from a written
        // one.
        controller.KillsText->text = "untouched";
        Prefs().SetInt(keys::kCopKilled, 2);
        engine.Step();
        EXPECT_EQ(controller.KillsText->text, c.Text) << "mission index " << c.Index;
        static_cast<void>(engine.LoadScene("GamePlay"));
        engine.Step();
    }
}

TEST_F(LevelManagerTest, StartResetsTheKillCount) {
    // Left over from an earlier mission; it would otherwise count towards this one.
    Prefs().SetInt(keys::kCopKilled, 4);
    Controller(3);
    EXPECT_EQ(Prefs().GetInt(keys::kCopKilled, -1), 0);
}

TEST_F(LevelManagerTest, CompleteShowsThePanelHalfASecondLaterAndPaysOnlyTheFirstMission) {
    for (int index = 0; index < 10; ++index) {
        Prefs().SetInt(keys::kCoin, 50);
        // Mission 0 opens at half speed with its panels hidden, and the skip ends that before the
        // mission is completed.
        Controller(index).SkipCutscene1();
        Prefs().SetInt(keys::kComplete, 1);
        engine.Step();
        EXPECT_EQ(Prefs().GetInt(keys::kComplete, -1), 0) << "the flag is one-shot";
        // The panel is due after 0.5 s: 0.45 s is just before it, and 0.55 s just after.
        RunGameSeconds(0.45);
        EXPECT_FALSE(Shown("completePanel"));
        RunGameSeconds(0.1);
        EXPECT_TRUE(Shown("completePanel")) << "mission index " << index;
        // Mission 0 pays 1000 on top of the 50 planted above, giving 1050. The other missions
        // leave the balance alone.
        EXPECT_EQ(Prefs().GetInt(keys::kCoin, 0), index == 0 ? 1050 : 50) << "mission index " << index;
        static_cast<void>(engine.LoadScene("GamePlay"));
        engine.Step();
    }
}

TEST_F(LevelManagerTest, FailShowsThePanelAndFreezesTheGame) {
    Controller(3);
    Prefs().SetInt(keys::kFail, 1);
    engine.Step();
    EXPECT_TRUE(Shown("failPanel"));
    EXPECT_FLOAT_EQ(engine.GetTime().GetTimeScale(), 0.0f);
    // Cleared once handled, with -1 as the fallback so that a missing key would not pass for 0.
    EXPECT_EQ(Prefs().GetInt(keys::kFail, -1), 0);
    EXPECT_TRUE(engine.GetLog().Contains("Failed ok"));
}

// Finishing index i asks for i + 2 unlocked missions, and the stored number moves only upwards.
// Index 2 raises 3 to 4, index 1 would ask for 3 and leaves 6 alone, and index 9 gives 11.
TEST_F(LevelManagerTest, NextUnlocksTheFollowingMissionButNeverLowersTheCount) {
    struct Case {
        int Index;
        int StoredUnlocked;
        int UnlockedAfter;
        int NextIndex;
    };
    const Case cases[] = {
        {2, 3, 4, 3},   // the newest mission unlocks the next one
        {1, 6, 6, 2},   // replaying an earlier mission changes nothing
        {9, 10, 11, 0}, // after the last mission the index wraps to the first
    };
    for (const Case& c : cases) {
        Prefs().SetInt(keys::kUnlockedLevel1, c.StoredUnlocked);
        Controller(c.Index).OnNext();
        // The scene change takes effect in this step, so the loop needs no extra reload between
        // cases.
        engine.Step();
        EXPECT_EQ(Prefs().GetInt(keys::kUnlockedLevel1, 0), c.UnlockedAfter) << "mission index " << c.Index;
        EXPECT_EQ(LevelManges::LevelindexS, c.NextIndex);
        EXPECT_FLOAT_EQ(engine.GetTime().GetTimeScale(), 1.0f);
        EXPECT_EQ(ActiveScene(), "GamePlay");
    }
    // One per press of OnNext, and the loop pressed it three times.
    EXPECT_EQ(Prefs().GetInt(keys::kTutorial, 0), 3);
    EXPECT_EQ(Prefs().GetInt(keys::kLevelCompleted, 0), 3);
}

TEST_F(LevelManagerTest, PauseResumeAndTutorialPanels) {
    LevelManager& controller = Controller(3);
    controller.Pause();
    EXPECT_TRUE(Shown("pausePanel"));
    EXPECT_FLOAT_EQ(engine.GetTime().GetTimeScale(), 0.0f);
    controller.Resume();
    EXPECT_FALSE(Shown("pausePanel"));
    EXPECT_FLOAT_EQ(engine.GetTime().GetTimeScale(), 1.0f);
    controller.Tpaneloff();
    controller.CarTpaneloff();
    EXPECT_EQ(Prefs().GetInt(keys::kTpanel, 0), 1);
    EXPECT_EQ(Prefs().GetInt(keys::kCarTpanel, 0), 1);
    EXPECT_TRUE(engine.GetLog().Contains("TpanelOff"));
    controller.MainMenu();
    engine.Step();
    EXPECT_EQ(ActiveScene(), "Home");
}

// The guards' scene waits 6 s of game time, checked at 5.9 s and 6.1 s, and is over with the panel
// back by 13.1 s.
TEST_F(LevelManagerTest, GuardsCutSceneOfTheHeist) {
    Controller(4);
    EXPECT_FALSE(Shown("UIPanel"));
    RunGameSeconds(5.9);
    EXPECT_FALSE(Shown("Gaurds"));
    RunGameSeconds(0.2);
    EXPECT_TRUE(Shown("Gaurds"));
    EXPECT_TRUE(Shown("cam1"));
    RunGameSeconds(7.0);
    EXPECT_TRUE(Shown("UIPanel"));
    EXPECT_TRUE(Shown("Voice2"));
}

TEST_F(LevelManagerTest, SeventhMissionIntroEndsAfterFiftyFourSecondsUnlessSkipped) {
    LevelManager& controller = Controller(6);
    EXPECT_TRUE(Shown("StartCutScene"));
    EXPECT_EQ(controller.VoiceOver->GetPlayCount(), 1u);
    RunGameSeconds(53.9);
    EXPECT_FALSE(engine.GetLog().Contains("CUtSceneOff"));
    RunGameSeconds(0.2);
    EXPECT_TRUE(engine.GetLog().Contains("CUtSceneOff"));
    EXPECT_FALSE(Shown("StartCutScene"));
    EXPECT_TRUE(Shown("UIPanel"));

    // Starts the same mission afresh for the skipped run.
    static_cast<void>(engine.LoadScene("GamePlay"));
    engine.Step();
    // The first run already logged the line whose absence is checked below.
    engine.GetLog().Clear();
    LevelManager& skipped = Controller(6);
    // If the voice were not playing here, finding it silent after the skip would prove nothing.
    ASSERT_TRUE(skipped.VoiceOver->IsPlaying());
    skipped.SkipButton();
    EXPECT_FALSE(skipped.VoiceOver->IsPlaying());
    EXPECT_TRUE(Shown("Voice"));
    // Longer than the 54 s intro, so the routine reaches its end while the test watches.
    RunGameSeconds(55.0);
    EXPECT_FALSE(engine.GetLog().Contains("CUtSceneOff")) << "LevelStart does nothing after a skip";
    EXPECT_EQ(skipped.fade->GetPlayCount(), 1u);
}

} // namespace
} // namespace kestrel::game

namespace kestrel::game {
namespace {

TEST_F(LevelManagerTest, ShortListsLeaveTheMissingPiecesOutQuietly) {
    // Set directly because this test fills the controller's lists itself, far shorter than index 6
    // needs.
    LevelManges::LevelindexS = 6;
    // Hidden until the fields below are filled, since showing it starts the controller.
    platform::SceneObject& host = Object("LevelManager", false);
    host.AddComponent<platform::AudioSource>();
    LevelManager& controller = host.AddComponent<LevelManager>();
    // One root and one empty entry, so index 6 lies past the end of the list, and a walk over the
    // list also meets a null.
    controller.Levels = {&Object("Levels0"), nullptr};
    controller.LevelText = {"only one"};
    controller.player_pos = {PlayerPositions{}};
    controller.Player = &Object("Player");
    host.SetShown(true);
    engine.RunFrames(3);
    EXPECT_FALSE(Shown("Levels0"));
    EXPECT_EQ(controller.Player->GetTransform().GetPosition(), glm::vec3(0.0f));
    EXPECT_TRUE(engine.GetLog().Contains("Level 7 Start")) << "the mission's set-up still runs";
    // The next index would be 7, past the two roots, so it goes back to 0. No mission root exists
    // for 6, so the unlocked count is not written.
    controller.OnSucess();
    EXPECT_EQ(LevelManges::LevelindexS, 0) << "an index past the mission roots wraps to the first";
    EXPECT_EQ(Prefs().GetInt(keys::kUnlockedLevel1, 0), 0) << "no root, nothing unlocked";
}

// Adds the ads components to the engine's registry before a test body runs, and counts requests
// through the log.
class LevelManagerAdsTest : public LevelManagerTest {
protected:
    LevelManagerAdsTest() { ads::RegisterAdsComponents(engine.GetRegistry()); }
    // Interstitials asked for: shown when one was loaded, else reported as not ready.
    [[nodiscard]] long Requests() {
        const auto& lines = engine.GetLog().Lines();
        // No ad is loaded in these tests, so a request shows up as this line.
        return std::count_if(lines.begin(), lines.end(), [](const platform::LogLine& line) {
            return line.Text == "Interstitial ad is not ready.";
        });
    }
};

TEST_F(LevelManagerAdsTest, EachButtonAsksForAnInterstitialOnlyWhenItsSwitchIsOn) {
    // Pairs a button's handler with the switch that governs it. Both are member pointers, so one
    // loop body can set any switch and press any button.
    struct Case {
        const char* Handler;
        bool ads::GoogleAds::*Switch;
        void (LevelManager::*Press)();
    };
    const Case cases[] = {
        {"OnNext", &ads::GoogleAds::NextAd, &LevelManager::OnNext},
        {"MainMenu", &ads::GoogleAds::HomeAd, &LevelManager::MainMenu},
        {"Restart", &ads::GoogleAds::RestartAd, &LevelManager::Restart},
        {"Pause", &ads::GoogleAds::PauseAd, &LevelManager::Pause},
        {"Resume", &ads::GoogleAds::ResumeAd, &LevelManager::Resume},
    };
    for (const Case& c : cases) {
        for (const bool on : {true, false}) {
            LevelManager& controller = Controller(3);
            // A fresh manager per press, which survives the scene change the press may cause.
            ads::GoogleAds& adsManager = Object("AdsManager").AddComponent<ads::GoogleAds>();
            // The handlers that change the scene would otherwise take the manager with them before
            // its wait is over.
            engine.MakePersistent(adsManager.GetSceneObject());
            adsManager.*c.Switch = on;
            // The log grows over all the passes, so a press is judged by the difference and not by
            // the total.
            const long before = Requests();
            (controller.*c.Press)();
            engine.RunFrames(FramesFor(8.0)); // the wait before the ad and the ad itself
            EXPECT_EQ(Requests() - before, on ? 1 : 0) << c.Handler << (on ? " with" : " without") << " its switch";
            // A persistent manager also survives the reload below, and the next pass would then
            // start with two of them.
            engine.Destroy(adsManager.GetSceneObject());
            // Pause leaves the game frozen at 0, which would hold up the next pass.
            engine.GetTime().SetTimeScale(1.0f);
            static_cast<void>(engine.LoadScene("GamePlay"));
            engine.Step();
        }
    }
}

} // namespace
} // namespace kestrel::game
