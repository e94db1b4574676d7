// BigBanner follows its panel; Bannerandappopenad tries the app-open ad once per launch.

#include "AdsFixture.h"
#include "ads/Bannerandappopenad.h"
#include "ads/BigBanner.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace kestrel::ads {
namespace {

class BannerComponentsTest : public testing::AdsFixture {};

// No frame is stepped after the component is added or the panel hidden, so both lines must be
// logged within those calls.
TEST_F(BannerComponentsTest, BigBannerShowsWhileItsPanelIsActive) {
    StartedManager();
    auto& panel = engine.CreateObject("ShopPanel");
    panel.AddComponent<BigBanner>();
    EXPECT_EQ(LinesSince().back(), "ShowBigBanner");
    panel.SetShown(false);
    EXPECT_EQ(LinesSince().back(), "HideBigBanner");
}

TEST_F(BannerComponentsTest, WithoutAManagerNothingHappens) {
    auto& panel = engine.CreateObject("ShopPanel");
    panel.AddComponent<BigBanner>();
    panel.AddComponent<Bannerandappopenad>();
    engine.Step();
    panel.SetShown(false);
    // The try is used up even when there is no manager to show anything.
    EXPECT_EQ(Prefs().GetInt("ShowingAppOpenAd"), 1);
}

TEST_F(BannerComponentsTest, AppOpenIsTriedOncePerLaunchThenTheBanner) {
    StartedManager();
    // Clearing the flag puts the store in the state of a launch that has not tried the ad yet.
    Prefs().SetInt("ShowingAppOpenAd", 0);
    GetLog().Clear();
    engine.CreateObject("Screen").AddComponent<Bannerandappopenad>();
    engine.Step();
    EXPECT_EQ(Prefs().GetInt("ShowingAppOpenAd"), 1);
    const auto lines = LinesSince();
    ASSERT_GE(lines.size(), 2U);
    // Only the order of the first two lines is fixed here; others may follow them in the same
    // step.
    EXPECT_THAT(std::vector<std::string>(lines.begin(), lines.begin() + 2),
                ::testing::ElementsAre("App Open Ad shown.", "Show Adaptive Banner"));

    GetLog().Clear();
    engine.CreateObject("Screen").AddComponent<Bannerandappopenad>();
    engine.Step();
    // The whole log is compared this time, so a second try at the app-open ad, shown or refused,
    // would fail the test.
    EXPECT_THAT(LinesSince(), ::testing::ElementsAre("Show Adaptive Banner"));
}

TEST_F(BannerComponentsTest, AppOpenNotLoadedAtFirstTryMeansNoneThisLaunch) {
    CreateManager(); // services still starting
    engine.CreateObject("Screen").AddComponent<Bannerandappopenad>();
    engine.Step();
    // Three seconds outlast the start-up chain, so an ad that becomes ready late must still not be
    // shown.
    RunSeconds(3.0);
    EXPECT_TRUE(HasError("App Open Ad is not ready yet."));
    EXPECT_FALSE(GetLog().Contains("App Open Ad shown."));
    EXPECT_EQ(Prefs().GetInt("ShowingAppOpenAd"), 1);
}

} // namespace
} // namespace kestrel::ads
