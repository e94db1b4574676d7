// How the menus use the ads manager: which placements ask for an ad, the app-open ad once per
// launch, and the manager made from the splash's template. No ad is loaded in these tests, so
// every request shows up as the manager's "not ready" line.

#include "ShellFixture.h"
#include "ads/AdsComponents.h"
#include "ads/GoogleAds.h"
#include "game/HomeManager.h"
#include "game/LevelSelection.h"
#include "game/PrefKeys.h"
#include "game/SplashScene.h"
#include "platform/ui/Button.h"
#include "support/CaseNames.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <string>
#include <string_view>

namespace kestrel::game {
namespace {

using kestrel::testing::PrintTo;

// Count compares whole log lines, so both texts must match the manager's wording to the letter. A
// mismatch would leave a check for 0 passing for the wrong reason.
constexpr std::string_view kInterstitialNotReady = "Interstitial ad is not ready.";
constexpr std::string_view kAppOpenNotReady = "App Open Ad is not ready yet.";

class ShellAdsTest : public testing::ShellFixture {
protected:
    // The engine is a member of the base fixture, so it exists by now. The types are registered
    // here so that the splash test can have its manager copied from a template.
    ShellAdsTest() { ads::RegisterAdsComponents(engine.GetRegistry()); }

    ads::GoogleAds& AddManager() {
        platform::SceneObject& object = engine.CreateObject("AdsManager");
        return object.AddComponent<ads::GoogleAds>();
    }

    // Counts lines equal to text, not lines that contain it, among those held since the log was
    // last cleared.
    [[nodiscard]] long Count(std::string_view text) {
        const auto& lines = engine.GetLog().Lines();
        return std::count_if(lines.begin(), lines.end(),
                             [&](const platform::LogLine& line) { return line.Text == text; });
    }

    // Steps one frame so that the menu's Start has run before the caller uses it. A second call
    // adds another menu object beside the first.
    HomeManager& OpenHome() {
        auto& home = engine.CreateObject("HomeMenu").AddComponent<HomeManager>();
        engine.Step();
        return home;
    }

    // Builds the screen hidden so that the component wakes only after levelsHolder is filled.
    // Button n sits at index n - 1, and no frame is stepped before returning.
    LevelSelection& OpenSelection() {
        platform::SceneObject& screen = engine.CreateObject("LevelSelection");
        screen.SetShown(false);
        auto& selection = screen.AddComponent<LevelSelection>();
        for (int n = 1; n <= 2; ++n) {
            platform::SceneObject& button =
                engine.CreateObject("LoadLevel" + std::to_string(n), &screen.GetTransform());
            selection.levelsHolder.emplace_back(&button.AddComponent<platform::Button>());
        }
        screen.SetShown(true);
        return selection;
    }
};

TEST_F(ShellAdsTest, SplashCreatesTheManagerFromItsTemplateAndAsksForTheBanner) {
    platform::SceneObject& templates = engine.CreateObject("Templates");
    // Hides the parent, not the template. A copy keeps the template's own shown flag, so hiding
    // the template itself would give a manager that is hidden too.
    templates.SetShown(false);
    platform::SceneObject& adsTemplate = engine.CreateObject("AdsManager", &templates.GetTransform());
    adsTemplate.AddComponent<ads::GoogleAds>();
    ASSERT_EQ(ads::GoogleAds::Instance(), nullptr) << "a template never runs";

    auto& splash = engine.CreateObject("Splash").AddComponent<SplashScene>();
    // AddComponent has already woken the splash on its shown object, so the template must be in
    // place before the first Step, after which the manager is expected.
    splash.Ads_Android = &adsTemplate;
    engine.Step();
    ads::GoogleAds* manager = ads::GoogleAds::Instance();
    ASSERT_NE(manager, nullptr);
    EXPECT_NE(&manager->GetSceneObject(), &adsTemplate);
    EXPECT_EQ(&manager->GetSceneObject().GetScene(), &engine.GetPersistentScene()) << "it outlives the splash";
    EXPECT_TRUE(engine.GetLog().Contains("Requesting Adaptive Banner ad."));

    // The Step above has already used one frame, so the total comes to one frame more than the
    // delay.
    engine.RunFrames(FramesFor(SplashScene::kMenuDelaySeconds));
    EXPECT_EQ(ActiveScene(), "Home");
    EXPECT_EQ(ads::GoogleAds::Instance(), manager);
}

TEST_F(ShellAdsTest, TheAppOpenAdIsTriedOncePerLaunch) {
    AddManager();
    OpenHome();
    // The log is not cleared between the two visits, so a count that stays at 1 means the second
    // menu did not try again. The preference set to 1 is the mark left by the first try.
    EXPECT_EQ(Count(kAppOpenNotReady), 1);
    EXPECT_EQ(Prefs().GetInt(keys::kShowingAppOpenAd), 1);
    OpenHome(); // back in the menu from a mission
    EXPECT_EQ(Count(kAppOpenNotReady), 1);
}

TEST_F(ShellAdsTest, TheAppOpenAdIsTriedEvenWithAdsRemoved) {
    Prefs().SetInt(keys::kRemoveAds, 1);
    AddManager();
    OpenHome();
    EXPECT_EQ(Count(kAppOpenNotReady), 1);
}

struct PlacementCase {
    const char* name;
    bool switchOn;
    long interstitials;
};

class ShellAdsPlacement : public ShellAdsTest, public ::testing::WithParamInterface<PlacementCase> {};

// Opening the menu also tries the app-open ad, but that logs a different line and leaves the
// interstitial count alone.
TEST_P(ShellAdsPlacement, PlayAsksForAnInterstitialOnlyWhenItsSwitchIsOn) {
    ads::GoogleAds& manager = AddManager();
    manager.PlayAd = GetParam().switchOn;
    OpenHome().Playbtnad();
    EXPECT_EQ(Count(kInterstitialNotReady), GetParam().interstitials);
}

TEST_P(ShellAdsPlacement, StartingAMissionAsksForAnInterstitialOnlyWhenItsSwitchIsOn) {
    ads::GoogleAds& manager = AddManager();
    manager.LevelSelectionAd = GetParam().switchOn;
    LevelSelection& selection = OpenSelection();
    selection.LoadLevel(2); // locked: no ad either
    // Checked before mission 1 is started, so the final count can come only from that mission: 1
    // with the switch on, 0 with it off.
    EXPECT_EQ(Count(kInterstitialNotReady), 0);
    selection.LoadLevel(1);
    EXPECT_EQ(Count(kInterstitialNotReady), GetParam().interstitials);
}

INSTANTIATE_TEST_SUITE_P(Switch, ShellAdsPlacement,
                         ::testing::Values(PlacementCase{"On", true, 1}, PlacementCase{"Off", false, 0}),
                         ::testing::PrintToStringParamName());

TEST_F(ShellAdsTest, RemovingAdsHidesBothBannersAtOnce) {
    ads::GoogleAds& manager = AddManager();
    HomeManager& home = OpenHome();
    manager.RequestBannerAd();
    manager.RequestBigBannerAd();
    ASSERT_TRUE(manager.HasBannerView());
    ASSERT_TRUE(manager.HasBigBannerView());
    // Drops the lines of the two requests, so the counts below cover RemoveAllAds alone.
    engine.GetLog().Clear();
    home.RemoveAllAds();
    EXPECT_EQ(Count("Hide Adaptive Banner"), 1);
    EXPECT_EQ(Count("HideBigBanner"), 1);
}

// Unlike the home menu's button, this one sets the preference without logging a hide. The text is
// the same one the test above finds once.
TEST_F(ShellAdsTest, TheMissionSelectionsRemoveAdsLeavesTheBannersAlone) {
    ads::GoogleAds& manager = AddManager();
    LevelSelection& selection = OpenSelection();
    manager.RequestBannerAd();
    engine.GetLog().Clear();
    selection.RemoveAllAds();
    EXPECT_EQ(Count("Hide Adaptive Banner"), 0);
    EXPECT_EQ(Prefs().GetInt(keys::kRemoveAds), 1);
}

} // namespace
} // namespace kestrel::game
