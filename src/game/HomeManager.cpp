/*
 * Start loads the link addresses into m_links, sets the clock running and asks for the ads; from
 * then on the class acts only when a button handler is called. Purchases are recorded as flags in
 * the preference store, and a missing ads manager just means the ad step is skipped. The link
 * buttons share OpenLink, and both purchases that remove ads share StoreRemoveAds.
 */
#include "game/HomeManager.h"

#include "ads/GoogleAds.h"
#include "game/PrefKeys.h"
#include "game/detail/GunUnlock.h"
#include "game/detail/SetShown.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/store/PrefStore.h"

namespace kestrel::game {

void HomeManager::Start() {
    platform::Engine& engine = GetEngine();
    m_links = BuildSettings::Load(engine.AssetsDir() / BuildSettings::kRelativePath, engine.GetLog());
    // The scale belongs to the engine's clock, which the mission code also slows and stops.
    engine.GetTime().SetTimeScale(1.0f);
    platform::PrefStore& prefs = engine.GetPrefs();
    ads::GoogleAds* adsManager = ads::GoogleAds::Instance();
    if (prefs.GetInt(keys::kShowingAppOpenAd, 0) == 0) {
        if (adsManager != nullptr) {
            adsManager->ShowAppOpenAd();
        }
        // Set whether or not an ad was ready: the app-open ad is tried once per launch.
        prefs.SetInt(keys::kShowingAppOpenAd, 1);
    }
    if (adsManager != nullptr) {
        adsManager->ShowBanner();
    }
}

void HomeManager::Playbtnad() {
    if (ads::GoogleAds* adsManager = ads::GoogleAds::Instance(); adsManager != nullptr && adsManager->PlayAd) {
        adsManager->ShowInterstitialAd();
    }
}

void HomeManager::PrivacyVisit() {
    OpenLink(m_links.PrivacyPolicyUrl);
}

void HomeManager::RateUs() {
    OpenLink(m_links.GameStorePageUrl);
}

void HomeManager::MoreGames() {
    OpenLink(m_links.DeveloperStorePageUrl);
}

void HomeManager::OpenLink(const std::string& url) {
    if (!url.empty()) {
        GetEngine().GetApplication().OpenWebAddress(url);
    }
}

void HomeManager::Exit() {
    GetEngine().GetApplication().Quit();
}

void HomeManager::UnlockAllGuns() {
    platform::PrefStore& prefs = GetEngine().GetPrefs();
    // The count is read on every pass, as the shop may rewrite it.
    detail::UnlockAllGuns(prefs, GetEngine().GetLog(),
                          [&prefs] { return prefs.GetInt(keys::kMaxGuns, keys::kDefaultMaxGuns); });
}

void HomeManager::UnlockAllLevels() {
    GetEngine().GetPrefs().SetInt(keys::kLUnlock, 1);
    detail::SetShown(LevelUnlockBtn, false);
}

void HomeManager::RemoveAllAds() {
    StoreRemoveAds();
}

void HomeManager::UnlockEverything() {
    // Going through StoreRemoveAds takes down banners already on screen as part of this purchase
    // too.
    StoreRemoveAds();
    platform::PrefStore& prefs = GetEngine().GetPrefs();
    prefs.SetInt(keys::kSkinsBuy, 1);
    prefs.SetInt(keys::kLUnlock, 1);
}

void HomeManager::StoreRemoveAds() {
    GetEngine().GetPrefs().SetInt(keys::kRemoveAds, 1);
    detail::SetShown(RemoveAdsBtn, false);
    // The stored flag is only a record, so banners that are already up are hidden here explicitly.
    if (ads::GoogleAds* adsManager = ads::GoogleAds::Instance()) {
        adsManager->HideBanner();
        adsManager->HideBigBanner();
    }
}

} // namespace kestrel::game
