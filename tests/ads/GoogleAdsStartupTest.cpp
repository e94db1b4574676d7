// The ads manager's start-up chain: registration, the remote keys, the fallbacks when a step
// fails, consent and push messaging.

#include "AdsFixture.h"
#include "support/CaseNames.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace kestrel::ads {
namespace {

using kestrel::testing::PrintTo;
using testing::AdsFixture;
using ::testing::ElementsAre;
using testing::FastServices;
using ::testing::IsSupersetOf;

class GoogleAdsStartupTest : public AdsFixture {};

// Nothing is made to fail here. The identifiers checked at the end have to be the remote ones, so
// a run that quietly used the defaults would not pass.
TEST_F(GoogleAdsStartupTest, FullChainReadsRemoteIdentifiersThenRequestsEveryFormat) {
    StartedManager();

    const auto lines = LinesSince();
    // The range below reads fourteen elements from begin(), so a shorter log has to stop the test
    // here instead of running past the end of the vector.
    ASSERT_GE(lines.size(), 14U);
    // These lines are compared one by one, in order: the configuration is read before the SDK
    // starts, and the SDK starts before the first request. "Ads initialize" closes the list, after
    // all five formats have been requested.
    EXPECT_THAT(std::vector<std::string>(lines.begin(), lines.begin() + 14),
                ElementsAre("Log-Debug Firebase Initializing", "Log-Debug RemoteConfig Call",
                            "Log-Debug RemoteConfig Fetch Call",
                            "Log-Debugca-app-pub-2222222222222222~2000000000 ca-app-pub-2222222222222222/2000000001",
                            "Log-Debug Ads intializing", "Ads SDK: started for application build-app",
                            "Requesting Adaptive Banner ad.", "Hide Adaptive Banner", "Requesting Big Banner ad.",
                            "HideBigBanner", "Requesting Interstitial ad.", "Requesting Rewarded ad.",
                            "Requesting App Open Ad.", "Log-Debug Ads initialize"));
    // IsSupersetOf accepts the five load results in any order and among other lines, so the check
    // does not depend on which request is answered first.
    EXPECT_THAT(lines, IsSupersetOf({"Adaptive Banner ad loaded.", "Big Banner ad loaded.",
                                     "Interstitial ad loaded successfully.", "Rewarded ad loaded successfully.",
                                     "App Open Ad loaded successfully."}));
    EXPECT_EQ(ads->interstitialId, "ca-app-pub-2222222222222222/2000000003");
    EXPECT_EQ(ads->appOpenId, "ca-app-pub-2222222222222222/2000000005");
    EXPECT_TRUE(ads->HasInterstitialAd() && ads->HasRewardedAd() && ads->HasAppOpenAd());
    EXPECT_TRUE(ads->HasBannerView() && ads->HasBigBannerView());
    // The failed-step cases below expect this line on the fallback path, so its absence shows that
    // the path was not taken.
    EXPECT_FALSE(engine.GetLog().Contains("Log-Debug RemoteConfig Set Defaults"));
}

TEST_F(GoogleAdsStartupTest, StartSetsTimeScaleToOne) {
    // Starting from 0 means that the 1 read after a single step was written during start-up and is
    // not just a default.
    engine.GetTime().SetTimeScale(0.0f);
    CreateManager();
    engine.Step();
    EXPECT_EQ(engine.GetTime().GetTimeScale(), 1.0f);
}

// Every failed step ends like success: the ads SDK starts, with the template's defaults.
struct FailedStep {
    const char* Name;
    // Key and Value form one service setting, applied before the manager is created, that makes
    // the step fail.
    const char* Key;
    const char* Value;
    const char* ErrorLine;
    // Logged after the ads start line. It tells the branches apart: a failed fetch ends
    // differently from missing dependencies.
    const char* LastLine;
};

class GoogleAdsFailedStepTest : public AdsFixture, public ::testing::WithParamInterface<FailedStep> {};

// Shows the order of choice after a failure: the template's default if it has one, otherwise the
// build's value. So interstitialId becomes template-inter while bannerId becomes build-banner.
TEST_P(GoogleAdsFailedStepTest, FallsBackToDefaultIdentifiersAndKeepsSwitches) {
    const FailedStep& step = GetParam();
    InstallServices();
    Set(step.Key, step.Value);
    CreateManager();
    // Set after creation but before the engine runs, so the values are in place when the fallback
    // needs them.
    ads->defaultInterstitialId = "template-inter";
    ads->NextAd = false; // a value the template stored
    RunSeconds(1.0);

    EXPECT_TRUE(HasError(step.ErrorLine));
    // Cutting the log at the error line lets one four-line check serve every case, whatever was
    // logged before the failure.
    const auto lines = LinesSince(step.ErrorLine);
    ASSERT_GE(lines.size(), 4U);
    EXPECT_THAT(
        std::vector<std::string>(lines.begin(), lines.begin() + 4),
        ElementsAre(step.ErrorLine, "Log-Debug RemoteConfig Set Defaults", "Log-Debug Ads intializing", step.LastLine));
    EXPECT_EQ(ads->interstitialId, "template-inter");
    EXPECT_EQ(ads->bannerId, "build-banner"); // the template left it empty: the build's value
    EXPECT_EQ(ads->appId, "build-app");
    // False here and true for the switches on the next line: the fallback neither resets a stored
    // switch nor turns the others off.
    EXPECT_FALSE(ads->NextAd);
    EXPECT_TRUE(ads->PlayAd && ads->HomeAd && ads->LevelCompleteAd);
    EXPECT_TRUE(ads->HasInterstitialAd());
    EXPECT_TRUE(engine.GetLog().Contains("Log-Debug Ads initialize"));
    EXPECT_FALSE(engine.GetLog().Contains("Log-Debug RemoteConfig Fetch Call"));
}

// PrintToStringParamName uses the printed parameter as the test's name, so the printed text must
// be unique and hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Steps, GoogleAdsFailedStepTest,
    ::testing::Values(FailedStep{"NoNetwork", "network", "down", "Remote Config fetch failed.",
                                 "Log-Debug RemoteConfig Fetch else"},
                      FailedStep{"FetchCancelled", "remoteConfig.fetch", "cancelled", "Remote Config fetch failed.",
                                 "Log-Debug RemoteConfig Fetch else"},
                      FailedStep{"DependenciesMissing", "app.dependencyStatus", "UnavailableMissing",
                                 "Could not resolve all Firebase dependencies: UnavailableMissing",
                                 "Log-Debug RemoteConfig else Call"}),
    ::testing::PrintToStringParamName());

TEST_F(GoogleAdsStartupTest, SwitchesFollowTheActiveConfigurationAndMissingKeysReadOff) {
    InstallServices();
    // A removed switch and one explicitly set to false must end up the same, so the test uses one
    // of each.
    Set("remoteConfig.remove", "NextAd");
    Set("remoteConfig.values.PauseAd", "false");
    // A successful fetch does not fall back key by key: bannerId ends up empty here, whereas the
    // failed steps above leave it at build-banner.
    Set("remoteConfig.remove", "Banner");
    StartedManager();

    EXPECT_FALSE(ads->NextAd);
    EXPECT_FALSE(ads->PauseAd);
    EXPECT_TRUE(ads->PlayAd && ads->ResumeAd && ads->Rewarded_Ad && ads->ShopAd);
    // A missing identifier reads empty, as the service's empty value; the banner then fails to load.
    EXPECT_EQ(ads->bannerId, "");
    EXPECT_TRUE(HasError("Adaptive Banner ad failed to load: Ad unit ID is empty."));
}

TEST_F(GoogleAdsStartupTest, LateSecondManagerIsNotRegisteredAndStaysQuiet) {
    StartedManager();
    GoogleAds* first = ads;
    // Created through the engine directly, so the fixture's pointer still refers to the first
    // manager.
    auto& late = engine.CreateObject("AdsManager").AddComponent<GoogleAds>();
    RunSeconds(1.0);

    EXPECT_EQ(GoogleAds::Instance(), first);
    EXPECT_NE(GoogleAds::Instance(), &late);
    // Still one start line after another second of running: the late manager has not begun a chain
    // of its own.
    EXPECT_EQ(CountOf("Log-Debug Firebase Initializing"), 1);
    EXPECT_EQ(&first->GetSceneObject().GetScene(), &engine.GetPersistentScene());
}

TEST_F(GoogleAdsStartupTest, InstanceIsGoneWithTheEngine) {
    {
        // A separate engine in its own block, so that its destruction happens inside the test and
        // the instance can be checked afterwards.
        platform::Engine other{kestrel::testing::QuietSettings()};
        auto& manager = other.CreateObject("AdsManager").AddComponent<GoogleAds>();
        // Checked before any frame has run: registration happens as the component is added, not on
        // its first update.
        EXPECT_EQ(GoogleAds::Instance(), &manager);
        other.RunFrames(10); // requests on their way when the engine goes
    }
    EXPECT_EQ(GoogleAds::Instance(), nullptr);
}

// --- Consent -------------------------------------------------------------------------------------

TEST_F(GoogleAdsStartupTest, ConsentNotRequiredLoadsTheFormWithoutShowingIt) {
    StartedManager();
    EXPECT_TRUE(ads->HasConsentForm());
    EXPECT_EQ(services->Consent().GetConsentStatus(), platform::ConsentStatus::NotRequired);
}

TEST_F(GoogleAdsStartupTest, RequiredConsentIsShownAndAFreshFormLoadedAfterDismissal) {
    InstallServices();
    Set("consent.required", "true");
    StartedManager();
    RunSeconds(1.0); // the user closes the form after half a second

    EXPECT_EQ(services->Consent().GetConsentStatus(), platform::ConsentStatus::Obtained);
    EXPECT_TRUE(ads->HasConsentForm());
    // Loading the fresh form must also have finished; a flow that kept requesting forms could
    // leave a call pending here.
    EXPECT_EQ(services->PendingCount(), 0U);
}

struct ConsentFailure {
    const char* Name;
    const char* Key;
    // Whether the manager holds a form at the end. Update and Load fail before one has arrived; a
    // Dismiss error comes after loading, so a form is still there.
    bool FormKept;
};

class GoogleAdsConsentFailureTest : public AdsFixture, public ::testing::WithParamInterface<ConsentFailure> {};

TEST_P(GoogleAdsConsentFailureTest, LogsTheErrorAndEndsTheFlow) {
    InstallServices();
    // The Dismiss case depends on this: when consent is not required the form is loaded but not
    // shown, so there would be no dismissal to fail.
    Set("consent.required", "true");
    Set(GetParam().Key, "consent went wrong");
    StartedManager();
    RunSeconds(1.0);

    EXPECT_TRUE(HasError("consent went wrong"));
    // One line only: the error is neither logged at several levels of the flow nor repeated by a
    // retry.
    EXPECT_EQ(CountOf("consent went wrong"), 1);
    EXPECT_EQ(ads->HasConsentForm(), GetParam().FormKept);
    EXPECT_EQ(services->PendingCount(), 0U);
}

INSTANTIATE_TEST_SUITE_P(Steps, GoogleAdsConsentFailureTest,
                         ::testing::Values(ConsentFailure{"Update", "consent.updateError", false},
                                           ConsentFailure{"Load", "consent.loadError", false},
                                           ConsentFailure{"Dismiss", "consent.dismissError", true}),
                         ::testing::PrintToStringParamName());

// --- Push messaging ------------------------------------------------------------------------------

TEST_F(GoogleAdsStartupTest, PushTokenIsAnnouncedButNeverWrittenAnywhere) {
    // Both tokens in this test contain the same marker word, so a single search for it covers the
    // first token and the renewed one.
    constexpr std::string_view kToken = "fcm-SECRET-token-7731";
    auto config = FastServices();
    config.PushToken = std::string(kToken); // given at start-up
    InstallServices(config);
    StartedManager();
    Set("push.token", "fcm-SECRET-token-7731-renewed"); // and a refreshed one later
    RunSeconds(0.5);

    // One announcement for each token. The loop below also scans these lines, so they must not
    // carry the token itself.
    EXPECT_EQ(CountOf("Firebase token: "), 2);
    for (const auto& line : GetLog().Lines()) {
        EXPECT_EQ(line.Text.find("SECRET"), std::string::npos) << line.Text;
    }
    // The log is not the only place a token could end up, so the manager's public identifier
    // strings are searched too.
    for (const std::string* field :
         {&ads->appId, &ads->bannerId, &ads->bigbannerId, &ads->interstitialId, &ads->rewardedId, &ads->appOpenId}) {
        EXPECT_EQ(field->find("SECRET"), std::string::npos);
    }
}

TEST_F(GoogleAdsStartupTest, PushMessageIsLoggedInItsTextForm) {
    StartedManager();
    // Sent once the manager is running, then given half a second to be delivered and logged.
    Set("push.message", "Double coins this weekend");
    RunSeconds(0.5);
    EXPECT_TRUE(GetLog().Contains("Message received: From: kestrel-city-server, Body: Double coins this weekend"));
}

} // namespace
} // namespace kestrel::ads
