/*
 * Binds the ad components to the registry that the caller passes in, so that their members can be
 * reached by string name as well as from C++. One function does all the work and keeps no state of
 * its own: it makes one registration per type and, for GoogleAds, chains the data members first
 * and the callable methods after them.
 */
#include "ads/AdsComponents.h"

#include "ads/Bannerandappopenad.h"
#include "ads/BigBanner.h"
#include "ads/GoogleAds.h"
#include "platform/core/ComponentRegistry.h"

namespace kestrel::ads {

void RegisterAdsComponents(platform::ComponentRegistry& registry) {
    // Each entry pairs a string with a pointer to member, so no GoogleAds object is needed here,
    // but the members must be accessible from this function. The compiler checks only the pointer:
    // renaming a member breaks the build here, while a mistyped string still compiles. Every
    // string repeats its member's exact spelling, uneven capitals included, as in "bigbannerId"
    // beside "defaultBigBannerAdId".
    registry.Register<GoogleAds>()
        .Field("defaultAppId", &GoogleAds::defaultAppId)
        .Field("defaultBannerId", &GoogleAds::defaultBannerId)
        .Field("defaultBigBannerAdId", &GoogleAds::defaultBigBannerAdId)
        .Field("defaultInterstitialId", &GoogleAds::defaultInterstitialId)
        .Field("defaultRewardedId", &GoogleAds::defaultRewardedId)
        .Field("defaultAppOpenId", &GoogleAds::defaultAppOpenId)
        .Field("appId", &GoogleAds::appId)
        .Field("bannerId", &GoogleAds::bannerId)
        .Field("bigbannerId", &GoogleAds::bigbannerId)
        .Field("interstitialId", &GoogleAds::interstitialId)
        .Field("rewardedId", &GoogleAds::rewardedId)
        .Field("appOpenId", &GoogleAds::appOpenId)
        .Field("AdLoadingPanel", &GoogleAds::AdLoadingPanel)
        .Field("AppOpenLoadPanel", &GoogleAds::AppOpenLoadPanel)
        .Field("HomeAd", &GoogleAds::HomeAd)
        .Field("PlayAd", &GoogleAds::PlayAd)
        .Field("Rewarded_Ad", &GoogleAds::Rewarded_Ad)
        .Field("LevelSelectionAd", &GoogleAds::LevelSelectionAd)
        .Field("ShopAd", &GoogleAds::ShopAd)
        .Field("LevelFailedAd", &GoogleAds::LevelFailedAd)
        .Field("LetsStartAd", &GoogleAds::LetsStartAd)
        .Field("NextAd", &GoogleAds::NextAd)
        .Field("RestartAd", &GoogleAds::RestartAd)
        .Field("PauseAd", &GoogleAds::PauseAd)
        .Field("ResumeAd", &GoogleAds::ResumeAd)
        .Field("LevelCompleteAd", &GoogleAds::LevelCompleteAd)
        .Handler("RequestBannerAd", &GoogleAds::RequestBannerAd)
        .Handler("RequestBigBannerAd", &GoogleAds::RequestBigBannerAd)
        .Handler("RequestInterstitialAd", &GoogleAds::RequestInterstitialAd)
        .Handler("RequestRewardedAd", &GoogleAds::RequestRewardedAd)
        .Handler("RequestAppOpenAd", &GoogleAds::RequestAppOpenAd)
        .Handler("DestroyBanner", &GoogleAds::DestroyBanner)
        .Handler("DestroyBigBanner", &GoogleAds::DestroyBigBanner)
        .Handler("ShowBanner", &GoogleAds::ShowBanner)
        .Handler("HideBanner", &GoogleAds::HideBanner)
        .Handler("ShowBigBanner", &GoogleAds::ShowBigBanner)
        .Handler("HideBigBanner", &GoogleAds::HideBigBanner)
        .Handler("ShowInterstitialAd", &GoogleAds::ShowInterstitialAd)
        .Handler("ShowRewardedAd", &GoogleAds::ShowRewardedAd)
        .Handler("ShowAppOpenAd", &GoogleAds::ShowAppOpenAd);
    // This type and the next are registered by type alone, with no field or handler names; a
    // member that must be reachable by name needs its own entry chained here.
    registry.Register<BigBanner>();
    registry.Register<Bannerandappopenad>();
}

} // namespace kestrel::ads
