// What the screens see of the ads manager: banners, the full-screen show routines on real time,
// the rewarded kinds, "RemoveAds", the not-ready fallbacks and load failures.

#include "AdsFixture.h"
#include "platform/core/ComponentRegistry.h"
#include "support/CaseNames.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace kestrel::ads {
namespace {

using kestrel::testing::PrintTo;
using testing::AdsFixture;
using testing::FastServices;

class GoogleAdsFormatsTest : public AdsFixture {};

// --- Banners -------------------------------------------------------------------------------------

TEST_F(GoogleAdsFormatsTest, FirstShowBannerOnlyRequestsAHiddenViewTheNextShowsIt) {
    // No frame has run when ShowBanner is called, so the call has to create the view itself. The
    // request ends by hiding that view, hence a Hide line and no Show line.
    CreateManager();
    ads->ShowBanner(); // before the start-up chain: no view yet
    EXPECT_TRUE(ads->HasBannerView());
    EXPECT_TRUE(GetLog().Contains("Requesting Adaptive Banner ad."));
    EXPECT_TRUE(GetLog().Contains("Hide Adaptive Banner"));
    EXPECT_FALSE(GetLog().Contains("Show Adaptive Banner"));

    RunSeconds(1.0);
    ads->ShowBanner();
    EXPECT_EQ(LinesSince().back(), "Show Adaptive Banner");
    // Six frames give the service time to report the impression and the payment, which do not have
    // to arrive within ShowBanner.
    RunSeconds(0.1);
    EXPECT_TRUE(GetLog().Contains("Adaptive Banner ad recorded an impression."));
    EXPECT_TRUE(GetLog().Contains("Adaptive Banner ad received a paid event: USD - 1200"));

    ads->HideBanner();
    EXPECT_EQ(LinesSince().back(), "Hide Adaptive Banner");
}

TEST_F(GoogleAdsFormatsTest, BannerRequestEndsHiddenEvenWhenShown) {
    // Both banners are on screen before the requests, so the Hide lines come from requesting
    // again. The log is read without stepping a frame, so no load result can mix into the exact
    // list.
    StartedManager();
    ads->ShowBanner();
    ads->ShowBigBanner();
    GetLog().Clear();
    ads->RequestBannerAd();
    ads->RequestBigBannerAd();
    EXPECT_THAT(LinesSince(), ::testing::ElementsAre("Requesting Adaptive Banner ad.", "Hide Adaptive Banner",
                                                     "Requesting Big Banner ad.", "HideBigBanner"));
}

TEST_F(GoogleAdsFormatsTest, HideWithoutViewAndDestroyLogNothing) {
    CreateManager();
    ads->HideBanner();
    ads->HideBigBanner();
    // Checked before any frame runs, because the start-up chain logs lines of its own. The destroy
    // half below tests just that the views are gone.
    EXPECT_TRUE(GetLog().Lines().empty());
    RunSeconds(1.0);
    ads->DestroyBanner();
    ads->DestroyBigBanner();
    EXPECT_FALSE(ads->HasBannerView() || ads->HasBigBannerView());
}

// --- Full-screen ads on real time -----------------------------------------------------------------

TEST_F(GoogleAdsFormatsTest, InterstitialRequestedWhileFrozenShowsTwoRealSecondsLater) {
    StartedManager();
    // Game time stands still at scale 0, so a wait counted in game time would not end and the ad
    // would not appear.
    engine.GetTime().SetTimeScale(0.0f); // paused mission
    ads->ShowInterstitialAd();
    EXPECT_TRUE(adLoadingPanel->IsShownSelf());

    // Frames are a sixtieth of a second, so 119 stop just short of two seconds and the single step
    // after them completes the 120. This pins the change from cover to ad to one frame.
    engine.RunFrames(119);
    EXPECT_EQ(services->Overlay(), "");
    EXPECT_TRUE(adLoadingPanel->IsShownSelf());
    engine.Step();
    EXPECT_EQ(services->Overlay(), "interstitial");
    EXPECT_FALSE(adLoadingPanel->IsShownSelf());

    // These 66 frames cover the overlay's one second and the 0.1 s load of the replacement, which
    // the last expectation relies on.
    RunSeconds(1.1); // the overlay's configured second, then it closes
    EXPECT_EQ(services->Overlay(), "");
    EXPECT_THAT(LinesSince("Interstitial ad opened."),
                ::testing::IsSupersetOf({"Interstitial ad recorded an impression.",
                                         "Interstitial ad received a paid event: USD - 1200", "Interstitial ad closed.",
                                         "Requesting Interstitial ad.", "Interstitial ad loaded successfully."}));
    // The superset check above ignores order, so the line right after the close is tested
    // separately: the next ad is requested at once.
    const auto closed = LinesSince("Interstitial ad closed.");
    ASSERT_GE(closed.size(), 2U);
    EXPECT_EQ(closed[1], "Requesting Interstitial ad.");
    EXPECT_TRUE(ads->HasInterstitialAd());
}

// CoinsAfter is counted from a balance of 50. Kind 0 pays 200 and ends at 250; kind 1 plays the ad
// but pays no coins; the other kinds show no ad and leave the 50 alone.
struct RewardCase {
    const char* Name;
    int Kind;
    int CoinsAfter;
    bool AdShown;
};

class GoogleAdsRewardTest : public AdsFixture, public ::testing::WithParamInterface<RewardCase> {};

TEST_P(GoogleAdsRewardTest, PaysByKind) {
    const RewardCase& reward = GetParam();
    StartedManager();
    Prefs().SetInt("coin", 50);
    ads->ShowRewardedAd(reward.Kind);
    // The cover comes up for unknown kinds as well; whether an ad follows shows two seconds later.
    EXPECT_TRUE(adLoadingPanel->IsShownSelf());
    RunSeconds(2.0);
    EXPECT_FALSE(adLoadingPanel->IsShownSelf());
    EXPECT_EQ(services->Overlay(), reward.AdShown ? "rewarded" : "");
    // Long enough for the one-second overlay to close and a replacement to load.
    RunSeconds(1.5);

    EXPECT_EQ(Prefs().GetInt("coin"), reward.CoinsAfter);
    EXPECT_EQ(GetLog().Contains("Reward earned: coins, amount: 1"), reward.AdShown);
    EXPECT_EQ(GetLog().Contains("Rewarded ad closed."), reward.AdShown);
    EXPECT_TRUE(ads->HasRewardedAd());                   // held, or already replaced after the close
    EXPECT_FALSE(GetLog().Contains("skipcutsceneeeee")); // no mission controller here
}

// The printed form of a case becomes part of its test's name, so it must be unique and made of
// letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Kinds, GoogleAdsRewardTest,
                         ::testing::Values(RewardCase{"Coins", 0, 250, true},
                                           RewardCase{"SkipWithoutMission", 1, 50, true},
                                           RewardCase{"Unknown", 5, 50, false}, RewardCase{"Negative", -1, 50, false}),
                         ::testing::PrintToStringParamName());

// Stands in for the mission controller, reached by its registered name.
struct FakeLevelManager : platform::Component {
    static constexpr std::string_view kTypeName = "LevelManager";
    int skips = 0;
    void SkipCutscene1() { ++skips; }
};

TEST_F(GoogleAdsFormatsTest, SkipRewardEndsTheOpeningOfTheMissionController) {
    // The registration gives the manager a way to the handler by name, as it cannot know the
    // fake's C++ type. It comes before the component is added.
    engine.GetRegistry().Register<FakeLevelManager>().Handler("SkipCutscene1", &FakeLevelManager::SkipCutscene1);
    auto& controller = engine.CreateObject("LevelManager").AddComponent<FakeLevelManager>();
    StartedManager();
    ads->ShowRewardedAd(GoogleAds::kRewardSkipCutscene);
    // Two seconds of cover and one of overlay make 180 frames; the remaining 6 leave room for the
    // reward to arrive.
    RunSeconds(3.1);

    EXPECT_EQ(controller.skips, 1);
    const auto lines = LinesSince("Reward earned: coins, amount: 1");
    ASSERT_GE(lines.size(), 2U);
    // The skip has to follow the reward line directly, with nothing logged between them.
    EXPECT_EQ(lines[1], "skipcutsceneeeee");
}

TEST_F(GoogleAdsFormatsTest, RewardedRewardReadsCoinAtPayTime) {
    StartedManager();
    ads->ShowRewardedAd(0);
    // At 2.5 s the ad is halfway through its overlay, which runs from 2 to 3 s. The reward then
    // gives 1000 + 200 = 1200; a balance read when the ad was asked for would lose the 1000.
    RunSeconds(2.5);
    Prefs().SetInt("coin", 1000); // earned elsewhere while the ad runs
    RunSeconds(1.0);
    EXPECT_EQ(Prefs().GetInt("coin"), 1200);
}

TEST_F(GoogleAdsFormatsTest, AppOpenShowsOverItsOwnCoverAndRequestsNothingWhenClosed) {
    StartedManager();
    ads->ShowAppOpenAd();
    // The line is logged at the call, two seconds before the overlay is really up.
    EXPECT_EQ(LinesSince().back(), "App Open Ad shown.");
    EXPECT_TRUE(appOpenLoadPanel->IsShownSelf());
    EXPECT_FALSE(adLoadingPanel->IsShownSelf());
    RunSeconds(2.0);
    EXPECT_EQ(services->Overlay(), "app-open");
    RunSeconds(1.5);
    EXPECT_TRUE(GetLog().Contains("App Open Ad closed."));
    // The one request is that of the start-up chain. An interstitial would have added a second on
    // closing.
    EXPECT_EQ(CountOf("Requesting App Open Ad."), 1);
    EXPECT_TRUE(ads->HasAppOpenAd()); // stays held until the next request
}

// --- Not ready, removed, failed --------------------------------------------------------------------

TEST_F(GoogleAdsFormatsTest, NotReadyLogsAndRequestsExceptForTheAppOpenAd) {
    // With no frame run, the log holds just what the three calls write. The first two each ask for
    // a new ad after the error; the app-open call stops at the error.
    CreateManager(); // nothing loaded yet
    ads->ShowInterstitialAd();
    ads->ShowRewardedAd(0);
    ads->ShowAppOpenAd();
    EXPECT_THAT(LinesSince(), ::testing::ElementsAre("Interstitial ad is not ready.", "Requesting Interstitial ad.",
                                                     "Rewarded ad is not ready.", "Requesting Rewarded ad.",
                                                     "App Open Ad is not ready yet."));
    EXPECT_TRUE(HasError("Interstitial ad is not ready."));
    EXPECT_TRUE(HasError("App Open Ad is not ready yet."));
    EXPECT_FALSE(adLoadingPanel->IsShownSelf());
}

TEST_F(GoogleAdsFormatsTest, RemoveAdsSuppressesEverythingButTheAppOpenAd) {
    StartedManager();
    // Set after the start-up chain, when the ads are loaded, so the silence below comes from the
    // flag and not from missing ads.
    Prefs().SetInt("RemoveAds", 1);
    GetLog().Clear();
    ads->ShowBanner();
    ads->ShowBigBanner();
    ads->ShowInterstitialAd();
    ads->ShowRewardedAd(0);
    EXPECT_TRUE(GetLog().Lines().empty());
    EXPECT_FALSE(adLoadingPanel->IsShownSelf());

    ads->ShowAppOpenAd();
    RunSeconds(2.0);
    EXPECT_EQ(services->Overlay(), "app-open");
}

// Key names the service setting that makes one format fail, and also tells the test which slot to
// expect empty.
struct LoadFailure {
    const char* Name;
    const char* Key;
    const char* Line; // empty: the failure is silent
};

class GoogleAdsLoadFailureTest : public AdsFixture, public ::testing::WithParamInterface<LoadFailure> {};

TEST_P(GoogleAdsLoadFailureTest, EmptyMessageStillLogsTheLineAndLeavesTheSlotEmpty) {
    InstallServices();
    // Set before the manager exists, so that the first load of the start-up chain already meets
    // the failure.
    Set(GetParam().Key, "");
    StartedManager();
    const std::string line = GetParam().Line;
    if (!line.empty()) {
        EXPECT_TRUE(HasError(line));
    }
    // A slot is expected to be full unless the case's key is its own. The two banner keys match
    // none of the three, so there all must be full: one format's failure may not spill over to
    // another.
    EXPECT_EQ(ads->HasInterstitialAd(), std::string(GetParam().Key) != "ads.interstitial.error");
    EXPECT_EQ(ads->HasRewardedAd(), std::string(GetParam().Key) != "ads.rewarded.error");
    EXPECT_EQ(ads->HasAppOpenAd(), std::string(GetParam().Key) != "ads.appOpen.error");
    const auto& lines = GetLog().Lines();
    const auto errors = std::count_if(lines.begin(), lines.end(),
                                      [](const platform::LogLine& l) { return l.Level == platform::LogLevel::Error; });
    // Counting the errors shows that a failure is logged once and that the silent case logs none
    // at all.
    EXPECT_EQ(errors, line.empty() ? 0 : 1);
}

INSTANTIATE_TEST_SUITE_P(
    Formats, GoogleAdsLoadFailureTest,
    ::testing::Values(LoadFailure{"Interstitial", "ads.interstitial.error", "Failed to load interstitial ad: "},
                      LoadFailure{"Rewarded", "ads.rewarded.error", "Failed to load rewarded ad: "},
                      LoadFailure{"AppOpen", "ads.appOpen.error", ""},
                      LoadFailure{"Banner", "ads.banner.error", "Adaptive Banner ad failed to load: "},
                      LoadFailure{"BigBanner", "ads.bigBanner.error", "Big Banner ad failed to load: "}),
    ::testing::PrintToStringParamName());

TEST_F(GoogleAdsFormatsTest, FailedInterstitialIsAskedForAgainByTheNextShow) {
    InstallServices();
    Set("ads.interstitial.error", "No fill.");
    StartedManager();
    // Lets the next load succeed while the slot is still empty from the failed one. The show below
    // reports the ad as not ready but requests it, and 0.2 s is twice the load time.
    Set("ads.interstitial.fills", "true");
    ads->ShowInterstitialAd();
    EXPECT_TRUE(HasError("Interstitial ad is not ready."));
    RunSeconds(0.2);
    EXPECT_TRUE(ads->HasInterstitialAd());
}

TEST_F(GoogleAdsFormatsTest, ManagerDestroyedWhileAdsAreShowingAndLoading) {
    StartedManager();
    ads->ShowInterstitialAd();
    // At 2.1 s the interstitial has been up for about six frames, and the request below adds a
    // load still under way. The manager is then destroyed with both outstanding.
    RunSeconds(2.1);
    ads->RequestRewardedAd();
    engine.Destroy(ads->GetSceneObject());
    // Outlasts both the overlay and the load, so a callback reaching for the destroyed manager
    // would have come by now.
    RunSeconds(2.0);
    EXPECT_EQ(GoogleAds::Instance(), nullptr);
    EXPECT_EQ(services->Overlay(), "");
    EXPECT_EQ(services->PendingCount(), 0U);
}

} // namespace
} // namespace kestrel::ads
