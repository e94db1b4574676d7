// The mission selection screen: which buttons it unlocks, which missions it starts, and the wait
// before the mission scene.

#include "game/LevelSelection.h"

#include "ShellFixture.h"
#include "game/LevelManges.h"
#include "game/PrefKeys.h"
#include "platform/core/Application.h"
#include "platform/ui/Button.h"
#include "support/CaseNames.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace kestrel::game {
namespace {

using kestrel::testing::PrintTo;

// Open builds this many buttons, so a stored count of 11 stands for more unlocked missions than
// the screen can show.
constexpr int kMissions = 10;

// Counts from first to last with both ends included, so Range(1, 10) gives ten numbers; it is
// empty when first is greater than last.
std::vector<int> Range(int first, int last) {
    std::vector<int> numbers;
    for (int n = first; n <= last; ++n) {
        numbers.push_back(n);
    }
    return numbers;
}

class LevelSelectionTest : public testing::ShellFixture {
protected:
    // The index is static and outlives a test, so without this reset a mission started by one test
    // would show up in the next one run in the same process.
    void SetUp() override { LevelManges::LevelindexS = LevelManges::kStartIndex; }

    // The screen with ten mission buttons, each with a label and a lock overlay (shown).
    LevelSelection& Open() {
        // The screen stays hidden while it is wired, so that its component finds its buttons and
        // panels in place when it wakes.
        platform::SceneObject& screen = engine.CreateObject("LevelSelection");
        screen.SetShown(false);
        auto& selection = screen.AddComponent<LevelSelection>();
        for (int n = 1; n <= kMissions; ++n) {
            platform::SceneObject& button =
                engine.CreateObject("LoadLevel" + std::to_string(n), &screen.GetTransform());
            // Slots are 0-based and missions 1-based: the button of mission n lands in slot n - 1.
            selection.levelsHolder.emplace_back(&button.AddComponent<platform::Button>());
            engine.CreateObject("Label", &button.GetTransform());
            // Kept in mission order, so locks[n - 1] belongs to mission n; UnlockedButtons adds
            // the 1 back.
            locks.emplace_back(&engine.CreateObject("Lock", &button.GetTransform()));
        }
        loadingPanel = &engine.CreateObject("loading", &screen.GetTransform());
        loadingPanel->SetShown(false);
        selection.loading = loadingPanel;
        unlockAllButton = &engine.CreateObject("unlockAllLevels", &screen.GetTransform());
        selection.unlockAllLevels = unlockAllButton;
        removeAdsButton = &engine.CreateObject("RemoveAllAds", &screen.GetTransform());
        selection.removeAdsbtn = removeAdsButton;
        screen.SetShown(true); // wakes the screen
        return selection;
    }

    // Missions whose lock overlay is hidden, 1-based.
    std::vector<int> UnlockedButtons() const {
        std::vector<int> unlocked;
        for (std::size_t i = 0; i < locks.size(); ++i) {
            // An empty reference is passed over. The overlay's own flag is read, so a hidden
            // parent does not make a mission look unlocked.
            if (locks[i] && !locks[i]->IsShownSelf()) {
                unlocked.push_back(static_cast<int>(i) + 1);
            }
        }
        return unlocked;
    }

    // Open appends here without clearing, so it is meant to be called once in a test.
    std::vector<platform::Ref<platform::SceneObject>> locks;
    // This reference and the two below stay empty until Open has run.
    platform::Ref<platform::SceneObject> loadingPanel;
    platform::Ref<platform::SceneObject> unlockAllButton;
    platform::Ref<platform::SceneObject> removeAdsButton;
};

TEST_F(LevelSelectionTest, FirstLaunchUnlocksOnlyTheFirstMission) {
    // No count has been stored, so opening the screen must itself write the 1 that is checked
    // next.
    LevelSelection& selection = Open();
    EXPECT_EQ(Prefs().GetInt(keys::kUnlockedLevel1), 1);
    EXPECT_EQ(selection.unlockLevelNum, 1);
    EXPECT_EQ(UnlockedButtons(), std::vector<int>{1});
    EXPECT_EQ(LevelSelection::instance.Get(), &selection);
    EXPECT_EQ(engine.GetApplication().GetScreenTimeout(), platform::Application::kScreenAlwaysOn);

    selection.LoadLevel(2);
    EXPECT_FALSE(loadingPanel->IsShownSelf()) << "a locked mission does nothing";
    // HasKey tells a key that was never written from one that holds 0, which GetInt would not.
    EXPECT_FALSE(Prefs().HasKey(keys::kLevel));
    EXPECT_EQ(LevelManges::LevelindexS, LevelManges::kStartIndex);
}

// One row of the table below: the preferences stored before the screen opens, then the state
// expected right after.
struct UnlockCase {
    const char* name;
    int storedCount;
    // 0 leaves the key unwritten, so no row covers a stored 0.
    int lunlock;
    std::vector<int> unlocked;
    int countAfter;
    bool unlockAllShown;
};

// Adds a parameter to the fixture, so the parameterised cases share Open and UnlockedButtons with
// the plain tests.
class LevelSelectionUnlock : public LevelSelectionTest, public ::testing::WithParamInterface<UnlockCase> {};

TEST_P(LevelSelectionUnlock, ButtonsFollowTheStoredCount) {
    const UnlockCase& c = GetParam();
    // Preferences go in before Open, because the screen reads them as it wakes; the checks follow
    // without an engine step.
    Prefs().SetInt(keys::kUnlockedLevel1, c.storedCount);
    if (c.lunlock != 0) {
        Prefs().SetInt(keys::kLUnlock, c.lunlock);
    }
    Open();
    EXPECT_EQ(UnlockedButtons(), c.unlocked);
    EXPECT_EQ(Prefs().GetInt(keys::kUnlockedLevel1), c.countAfter);
    EXPECT_EQ(unlockAllButton->IsShownSelf(), c.unlockAllShown);
}

// With a stored count of 2 and the flag at 1, the count rises to 10, the ten overlays go and the
// unlock-all button hides. With the flag at 2 the count stays 2 and the button stays. The printed
// text of a case becomes part of its test name, so it must be unique and made of letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(Counts, LevelSelectionUnlock,
                         ::testing::Values(UnlockCase{"ThreeUnlocked", 3, 0, {1, 2, 3}, 3, true},
                                           UnlockCase{"ElevenWithTenButtons", 11, 0, Range(1, 10), 11, true},
                                           UnlockCase{"UnlockAllFromHome", 2, 1, Range(1, 10), 10, false},
                                           // After the last mission the count is one more than the buttons; unlock-all
                                           // must not lower it.
                                           UnlockCase{"UnlockAllKeepsAHigherCount", 11, 1, Range(1, 10), 11, false},
                                           UnlockCase{"LUnlockOtherThanOneIsIgnored", 2, 2, {1, 2}, 2, true}),
                         ::testing::PrintToStringParamName());

// The stored level is 1-based and the index 0-based: pressing 3 stores level 3 and index 2. A
// second press during the wait replaces both but does not restart the wait.
TEST_F(LevelSelectionTest, StartsTheMissionAfterTheWaitWithTheIndexOfTheLastPress) {
    Prefs().SetInt(keys::kUnlockedLevel1, 4);
    LevelSelection& selection = Open();
    selection.LoadLevel(3);
    EXPECT_TRUE(loadingPanel->IsShownSelf());
    EXPECT_EQ(Prefs().GetInt(keys::kLevel), 3);
    EXPECT_EQ(LevelManges::LevelindexS, 2);

    engine.RunFrames(60); // one second later a second mission is pressed
    selection.LoadLevel(4);
    EXPECT_EQ(LevelManges::LevelindexS, 3);
    EXPECT_EQ(Prefs().GetInt(keys::kLevel), 4);

    // At 60 frames a second 3.9 s is 234 frames. Taking off the 60 already run and one more stops
    // a frame short of the change, so the single step below must bring it. A wait restarted by the
    // second press would still be running then.
    engine.RunFrames(FramesFor(3.9) - 60 - 1);
    EXPECT_EQ(ActiveScene(), "Unnamed") << "the mission scene waits 3.9 s from the first press";
    engine.Step();
    EXPECT_EQ(ActiveScene(), "GamePlay");
    EXPECT_EQ(LevelManges::LevelindexS, 3);
}

TEST_F(LevelSelectionTest, TheWaitStandsStillWhileTheGameIsFrozen) {
    LevelSelection& selection = Open();
    // Start has to run before the freeze below; run later, it would set the scale back to 1 and
    // end the freeze.
    engine.Step(); // Start sets the time scale to 1
    selection.LoadLevel(1);
    engine.GetTime().SetTimeScale(0.0f);
    // Ten seconds of frames is far beyond the 3.9 s wait, so a wait counted in real time would
    // have ended here.
    engine.RunFrames(FramesFor(10.0));
    EXPECT_NE(ActiveScene(), "GamePlay");
    engine.GetTime().SetTimeScale(1.0f);
    // No game time passed during the freeze, so the full wait is still ahead; the extra frame is a
    // margin.
    engine.RunFrames(FramesFor(3.9) + 1);
    EXPECT_EQ(ActiveScene(), "GamePlay");
}

TEST_F(LevelSelectionTest, StartSetsNormalSpeed) {
    Open();
    // Open wakes the screen but does not run its Start, so a scale set here is still overwritten
    // by the step that follows.
    engine.GetTime().SetTimeScale(0.0f); // left frozen by a paused mission
    engine.Step();
    EXPECT_EQ(engine.GetTime().GetTimeScale(), 1.0f);
}

TEST_F(LevelSelectionTest, MissionNumbersWithoutAButtonAreRefused) {
    // With a count of 11, mission 11 is not locked, so what refuses it is the missing button and
    // not the lock.
    Prefs().SetInt(keys::kUnlockedLevel1, 11);
    LevelSelection& selection = Open();
    // Covers both sides of the valid range 1 to 10: zero and a negative number below it, and the
    // first number above it.
    for (int levelNum : {0, -3, 11}) {
        selection.LoadLevel(levelNum);
        EXPECT_EQ(LevelManges::LevelindexS, LevelManges::kStartIndex) << levelNum;
        EXPECT_FALSE(loadingPanel->IsShownSelf()) << levelNum;
    }
    EXPECT_TRUE(engine.GetLog().Contains(
        "LevelSelection on \"LevelSelection\": LoadLevel(11) names no mission button (1 to 10)"));
    // The refusals leave the screen usable: the last button still starts its mission, and number
    // 10 becomes index 9.
    selection.LoadLevel(10);
    EXPECT_EQ(LevelManges::LevelindexS, 9);
}

TEST_F(LevelSelectionTest, UnlockAllOpensEveryMission) {
    LevelSelection& selection = Open();
    // Works on the open screen at once, with no step or reopening. The flag it stores as 1 is the
    // value that makes a later opening unlock the missions too.
    selection.UnlockAllLevels();
    EXPECT_EQ(UnlockedButtons(), Range(1, 10));
    EXPECT_EQ(Prefs().GetInt(keys::kUnlockedLevel1), kMissions);
    EXPECT_EQ(Prefs().GetInt(keys::kLUnlock), 1);
    EXPECT_FALSE(unlockAllButton->IsShownSelf());
    selection.LoadLevel(7);
    EXPECT_EQ(LevelManges::LevelindexS, 6);
}

TEST_F(LevelSelectionTest, RemoveAdsStoresTheFlagAndHidesItsButton) {
    LevelSelection& selection = Open();
    // Checked without an engine step, so both the stored flag and the hidden button must be done
    // when the call returns.
    selection.RemoveAllAds();
    EXPECT_EQ(Prefs().GetInt(keys::kRemoveAds), 1);
    EXPECT_FALSE(removeAdsButton->IsShownSelf());
}

TEST_F(LevelSelectionTest, MissingButtonsAndOverlaysAreSkipped) {
    // Asks for unlock-all, so that waking the screen has to deal with the incomplete slots too.
    Prefs().SetInt(keys::kLUnlock, 1);
    platform::SceneObject& screen = engine.CreateObject("LevelSelection");
    screen.SetShown(false);
    auto& selection = screen.AddComponent<LevelSelection>();
    selection.levelsHolder.resize(2); // two empty slots
    platform::SceneObject& bare = engine.CreateObject("LoadLevel3", &screen.GetTransform());
    selection.levelsHolder.emplace_back(&bare.AddComponent<platform::Button>()); // no overlay child
    screen.SetShown(true);
    // The count becomes the number of slots, empty ones included: two empty and one bare button
    // give 3. Getting here also shows that waking did not fail on them.
    EXPECT_EQ(Prefs().GetInt(keys::kUnlockedLevel1), 3);
}

} // namespace
} // namespace kestrel::game
