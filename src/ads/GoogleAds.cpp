/*
 * Runs one ads manager for the process: it settles the ad identifiers, loads an ad per format and
 * shows them on request. Start-up is a chain of callbacks: dependency check, fetch, activation,
 * ads initialisation, then the requests; a failed check or fetch rejoins the chain with the
 * default identifiers. Loaded ads live in Slots, and an empty slot means nothing is ready; show
 * calls, load callbacks and show routines all work on that shared state. Service callbacks go
 * through Guarded, which drops answers that arrive after the manager is gone.
 */
#include "ads/GoogleAds.h"

#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/services/AdsSdk.h"
#include "platform/services/AppSdk.h"
#include "platform/services/ConsentSdk.h"
#include "platform/services/OutsideServices.h"
#include "platform/services/PushMessaging.h"
#include "platform/services/RemoteConfig.h"
#include "platform/store/PrefStore.h"

#include <array>
#include <fmt/format.h>
#include <utility>

namespace kestrel::ads {

using platform::Ref;

// The pointers sit behind m_slots so that the header gets by with forward declarations. A banner
// slot fills as soon as a view is created, before its ad has loaded; a full-screen slot fills only
// when a load succeeds.
struct GoogleAds::Slots {
    std::unique_ptr<platform::BannerView> bannerView;
    std::unique_ptr<platform::BannerView> bigBannerView;
    std::unique_ptr<platform::InterstitialAd> interstitialAd;
    std::unique_ptr<platform::RewardedAd> rewardedAd;
    std::unique_ptr<platform::AppOpenAd> appOpenAd;
    // ShowForm takes the form by reference, so this slot keeps it alive while it is on screen.
    std::unique_ptr<platform::ConsentForm> _consentForm;
};

namespace {

// Non-owning. Set in AtCreation by the first manager and cleared only by that same object, in
// OnDestroy or the destructor.
GoogleAds* g_instance = nullptr;

// A callback that reaches the manager only while it exists: services answer later, and the
// manager of a finished test engine (or a destroyed late copy) must not be touched then.
template <class F> auto Guarded(GoogleAds& ads, F body) {
    // The handle and the body are held by value, since the caller's frame may be gone when the
    // answer comes. The arguments are forwarded so that move-only ones, such as the unique_ptr of
    // a loaded ad, reach the body.
    return [self = Ref<GoogleAds>(&ads), body = std::move(body)](auto&&... args) {
        if (GoogleAds* alive = self.Get()) {
            body(*alive, std::forward<decltype(args)>(args)...);
        }
    };
}

// An unset or dead handle is skipped, so a manager without cover panels still shows its ads.
void SetShown(const Ref<platform::SceneObject>& object, bool shown) {
    if (platform::SceneObject* target = object.Get()) {
        target->SetShown(shown);
    }
}

} // namespace

GoogleAds::GoogleAds() : m_slots(std::make_unique<Slots>()) {}

// m_registered is not copied and starts false, so a copy of the registered manager does not count
// as registered. A new scene-data field has to be added to this list by hand, or copies silently
// fall back to its default.
GoogleAds::GoogleAds(const GoogleAds& other)
    : Component(other), defaultAppId(other.defaultAppId), defaultBannerId(other.defaultBannerId),
      defaultBigBannerAdId(other.defaultBigBannerAdId), defaultInterstitialId(other.defaultInterstitialId),
      defaultRewardedId(other.defaultRewardedId), defaultAppOpenId(other.defaultAppOpenId), appId(other.appId),
      bannerId(other.bannerId), bigbannerId(other.bigbannerId), interstitialId(other.interstitialId),
      rewardedId(other.rewardedId), appOpenId(other.appOpenId), AdLoadingPanel(other.AdLoadingPanel),
      AppOpenLoadPanel(other.AppOpenLoadPanel), HomeAd(other.HomeAd), PlayAd(other.PlayAd),
      Rewarded_Ad(other.Rewarded_Ad), LevelSelectionAd(other.LevelSelectionAd), ShopAd(other.ShopAd),
      LevelFailedAd(other.LevelFailedAd), LetsStartAd(other.LetsStartAd), NextAd(other.NextAd),
      RestartAd(other.RestartAd), PauseAd(other.PauseAd), ResumeAd(other.ResumeAd),
      LevelCompleteAd(other.LevelCompleteAd), m_slots(std::make_unique<Slots>()) {}

// Covers a manager destroyed without OnDestroy having run. The comparison keeps a discarded late
// copy from clearing the pointer to the real manager.
GoogleAds::~GoogleAds() {
    if (g_instance == this) {
        g_instance = nullptr;
    }
}

GoogleAds* GoogleAds::Instance() noexcept {
    return g_instance;
}

platform::OutsideServices& GoogleAds::Services() const {
    return platform::OutsideServices::Ensure(GetEngine());
}

// A preference that was never written reads as 0, so ads are on by default. The value is read anew
// at each call, and it gates the banner, interstitial and rewarded show calls, not the requests or
// the hide calls.
bool GoogleAds::AdsRemoved() const {
    return GetEngine().GetPrefs().GetInt("RemoveAds", 0) != 0;
}

bool GoogleAds::HasBannerView() const noexcept {
    return m_slots->bannerView != nullptr;
}
bool GoogleAds::HasBigBannerView() const noexcept {
    return m_slots->bigBannerView != nullptr;
}
bool GoogleAds::HasInterstitialAd() const noexcept {
    return m_slots->interstitialAd != nullptr;
}
bool GoogleAds::HasRewardedAd() const noexcept {
    return m_slots->rewardedAd != nullptr;
}
bool GoogleAds::HasAppOpenAd() const noexcept {
    return m_slots->appOpenAd != nullptr;
}
bool GoogleAds::HasConsentForm() const noexcept {
    return m_slots->_consentForm != nullptr;
}

// --- Lifetime ------------------------------------------------------------------------------------

void GoogleAds::AtCreation() {
    if (g_instance != nullptr) {
        // A late copy (a template left in another scene, say) is never registered.
        return;
    }
    g_instance = this;
    // Start and OnDestroy test this flag, so a late copy neither starts the chain nor clears the
    // push handlers that the real manager set.
    m_registered = true;
    GetEngine().MakePersistent(GetSceneObject());

    // The template may name its fallbacks; where it leaves one empty, the build's value serves.
    const auto& build = Services().Build();
    const std::array<std::pair<std::string*, const std::string*>, 6> fallbacks{{
        {&defaultAppId, &build.ApplicationId},
        {&defaultBannerId, &build.BannerId},
        {&defaultBigBannerAdId, &build.BigBannerId},
        {&defaultInterstitialId, &build.InterstitialId},
        {&defaultRewardedId, &build.RewardedId},
        {&defaultAppOpenId, &build.AppOpenId},
    }};
    // A template that names only defaultBannerId, for example, keeps that one and takes the other
    // five from the build. Filling the gaps here lets ApplyDefaultIdentifiers copy the fields as
    // they are.
    for (const auto& [field, value] : fallbacks) {
        if (field->empty()) {
            *field = *value;
        }
    }
}

void GoogleAds::Start() {
    // Only the registered manager talks to the services: a second one would start the chain
    // again and take the push handlers away from the manager the screens use.
    if (!m_registered) {
        return;
    }
    auto& engine = GetEngine();
    auto& services = Services();
    // Only the dependency check starts here, and the rest of the chain hangs on its answer. The
    // push handlers below are set without waiting for it.
    services.App().CheckAndFixDependencies(
        Guarded(*this, [](GoogleAds& ads, platform::DependencyStatus status) { ads.OnDependencyStatus(status); }));
    engine.GetLog().Info("Log-Debug Firebase Initializing");
    services.Push().SetTokenReceivedHandler(
        Guarded(*this, [](GoogleAds& ads, std::string_view token) { ads.OnTokenReceived(token); }));
    services.Push().SetMessageReceivedHandler(
        Guarded(*this, [](GoogleAds& ads, const platform::PushMessage& message) { ads.OnMessageReceived(message); }));
    engine.GetTime().SetTimeScale(1.0f);
}

void GoogleAds::OnDestroy() {
    if (!m_registered) {
        return;
    }
    if (auto* services = GetEngine().GetSystem<platform::OutsideServices>()) {
        services->Push().SetTokenReceivedHandler({});
        services->Push().SetMessageReceivedHandler({});
    }
    // The ads go before the services: their destructors cancel what is still on its way.
    m_slots = std::make_unique<Slots>();
    // From here on Instance() gives null, even if the object itself is freed later. The slots were
    // replaced by an empty set, not by null, so a late call on this object still finds a valid
    // m_slots.
    if (g_instance == this) {
        g_instance = nullptr;
    }
}

// --- Start-up chain ------------------------------------------------------------------------------

void GoogleAds::OnDependencyStatus(platform::DependencyStatus status) {
    auto& log = GetEngine().GetLog();
    // When the dependencies are available, the ads wait for the fetch. Any other status skips
    // remote configuration altogether, so the placement switches keep the values they had.
    if (status == platform::DependencyStatus::Available) {
        Services().Remote().Fetch(
            0.0, Guarded(*this, [](GoogleAds& ads, platform::FetchOutcome outcome) { ads.OnFetchFinished(outcome); }));
        log.Info("Log-Debug RemoteConfig Call");
        return;
    }
    log.Error("Could not resolve all Firebase dependencies: " + std::string(platform::DependencyStatusName(status)));
    // The identifiers must be in place before InitializeAds, because the requests made in
    // OnAdsReady read them.
    ApplyDefaultIdentifiers();
    InitializeAds();
    log.Info("Log-Debug RemoteConfig else Call");
}

void GoogleAds::OnFetchFinished(platform::FetchOutcome outcome) {
    if (outcome == platform::FetchOutcome::Succeeded) {
        Services().Remote().Activate(Guarded(*this, [](GoogleAds& ads, bool changed) { ads.OnActivated(changed); }));
        return;
    }
    auto& log = GetEngine().GetLog();
    log.Error("Remote Config fetch failed.");
    ApplyDefaultIdentifiers();
    InitializeAds();
    log.Info("Log-Debug RemoteConfig Fetch else");
}

// The flag is ignored because the values have to be read either way: activation can report no
// change when an earlier launch already activated the same values, while this object's fields are
// still empty.
void GoogleAds::OnActivated(bool /*changed*/) {
    const auto& remote = Services().Remote();
    // The keys are the remote parameter names and do not all resemble their fields: "Inter1" fills
    // interstitialId. Whatever was in the field before is overwritten.
    const std::array<std::pair<const char*, std::string*>, 6> identifiers{{
        {"AppId", &appId},
        {"Banner", &bannerId},
        {"BigBanner", &bigbannerId},
        {"Inter1", &interstitialId},
        {"Rewarded", &rewardedId},
        {"AppOpen", &appOpenId},
    }};
    for (const auto& [key, field] : identifiers) {
        *field = remote.GetValue(key).StringValue();
    }
    // These overwrite the switches' starting values, which therefore last only when start-up takes
    // the fallback path.
    const std::array<std::pair<const char*, bool*>, 12> switches{{
        {"HomeAd", &HomeAd},
        {"PlayAd", &PlayAd},
        {"Rewarded_Ad", &Rewarded_Ad},
        {"LevelSelectionAd", &LevelSelectionAd},
        {"ShopAd", &ShopAd},
        {"LevelFailedAd", &LevelFailedAd},
        {"LetsStartAd", &LetsStartAd},
        {"NextAd", &NextAd},
        {"RestartAd", &RestartAd},
        {"PauseAd", &PauseAd},
        {"ResumeAd", &ResumeAd},
        {"LevelCompleteAd", &LevelCompleteAd},
    }};
    for (const auto& [key, field] : switches) {
        *field = remote.GetValue(key).BooleanValue();
    }
    auto& log = GetEngine().GetLog();
    log.Info("Log-Debug RemoteConfig Fetch Call");
    log.Info("Log-Debug" + appId + " " + bannerId);
    InitializeAds();
}

void GoogleAds::ApplyDefaultIdentifiers() {
    appId = defaultAppId;
    bannerId = defaultBannerId;
    bigbannerId = defaultBigBannerAdId;
    interstitialId = defaultInterstitialId;
    rewardedId = defaultRewardedId;
    appOpenId = defaultAppOpenId;
    GetEngine().GetLog().Info("Log-Debug RemoteConfig Set Defaults");
}

void GoogleAds::InitializeAds() {
    Services().Ads().Initialize(Guarded(*this, [](GoogleAds& ads) { ads.OnAdsReady(); }));
    GetEngine().GetLog().Info("Log-Debug Ads intializing");
}

// Each request returns at once and reports through its own callback, so one format failing to load
// does not hold up the others.
void GoogleAds::OnAdsReady() {
    RequestBannerAd();
    RequestBigBannerAd();
    RequestInterstitialAd();
    RequestRewardedAd();
    RequestAppOpenAd();
    RequestConsentInfo();
    GetEngine().GetLog().Info("Log-Debug Ads initialize");
}

// --- Consent -------------------------------------------------------------------------------------

void GoogleAds::RequestConsentInfo() {
    platform::ConsentRequestParameters parameters;
    parameters.TagForUnderAgeOfConsent = false;
    parameters.DebugSettings.Geography = platform::DebugGeography::EEA;
    parameters.DebugSettings.TestDeviceHashedIds.clear();
    Services().Consent().Update(parameters, Guarded(*this, [](GoogleAds& ads, const platform::ServiceError* error) {
                                    ads.OnConsentInfoUpdated(error);
                                }));
}

void GoogleAds::OnConsentInfoUpdated(const platform::ServiceError* error) {
    if (error != nullptr) {
        GetEngine().GetLog().Error(error->Message);
        return;
    }
    if (Services().Consent().IsConsentFormAvailable()) {
        LoadConsentForm();
    }
}

void GoogleAds::LoadConsentForm() {
    Services().Consent().LoadConsentForm(Guarded(
        *this, [](GoogleAds& ads, std::unique_ptr<platform::ConsentForm> form, const platform::ServiceError* error) {
            if (error != nullptr) {
                ads.GetEngine().GetLog().Error(error->Message);
                return;
            }
            ads.m_slots->_consentForm = std::move(form);
            auto& consent = ads.Services().Consent();
            // With status Required the form is shown at once; with any other status it just stays
            // in the slot. That is what ends the cycle of show, dismiss and reload: once consent
            // is no longer required, the reloaded form is only kept.
            if (ads.m_slots->_consentForm && consent.GetConsentStatus() == platform::ConsentStatus::Required) {
                consent.ShowForm(*ads.m_slots->_consentForm,
                                 Guarded(ads, [](GoogleAds& self, const platform::ServiceError* dismissError) {
                                     self.OnConsentFormDismissed(dismissError);
                                 }));
            }
        }));
}

// An error ends the cycle: no new form is loaded, and the dismissed one stays in its slot.
void GoogleAds::OnConsentFormDismissed(const platform::ServiceError* error) {
    if (error != nullptr) {
        GetEngine().GetLog().Error(error->Message);
        return;
    }
    // Have a fresh form ready for the next time one is needed.
    LoadConsentForm();
}

// --- Push messaging ------------------------------------------------------------------------------

void GoogleAds::OnTokenReceived(std::string_view /*token*/) {
    // The registration token is a secret of the device: it is neither logged nor kept.
    GetEngine().GetLog().Info("Firebase token: ");
}

void GoogleAds::OnMessageReceived(const platform::PushMessage& message) {
    GetEngine().GetLog().Info("Message received: " + message.ToString());
}

// --- Requests ------------------------------------------------------------------------------------

void GoogleAds::WireBannerEvents(platform::BannerView& view, std::string_view label) {
    // The label is a view, so it is copied into a string that each handler then captures; the
    // handlers run later, when the caller's text might be gone.
    const std::string name(label);
    view.OnBannerAdLoaded =
        Guarded(*this, [name](GoogleAds& ads) { ads.GetEngine().GetLog().Info(name + " loaded."); });
    view.OnBannerAdLoadFailed = Guarded(*this, [name](GoogleAds& ads, const platform::ServiceError& error) {
        ads.GetEngine().GetLog().Error(name + " failed to load: " + error.Message);
    });
    view.OnAdImpressionRecorded =
        Guarded(*this, [name](GoogleAds& ads) { ads.GetEngine().GetLog().Info(name + " recorded an impression."); });
    view.OnAdClicked = Guarded(*this, [name](GoogleAds& ads) { ads.GetEngine().GetLog().Info(name + " clicked."); });
    view.OnAdFullScreenContentOpened =
        Guarded(*this, [name](GoogleAds& ads) { ads.GetEngine().GetLog().Info(name + " opened."); });
    view.OnAdFullScreenContentClosed =
        Guarded(*this, [name](GoogleAds& ads) { ads.GetEngine().GetLog().Info(name + " closed."); });
    view.OnAdPaid = Guarded(*this, [name](GoogleAds& ads, const platform::AdValue& value) {
        ads.GetEngine().GetLog().Info(
            fmt::format("{} received a paid event: {} - {}", name, value.CurrencyCode, value.Value));
    });
}

void GoogleAds::WireFullScreenEvents(platform::FullScreenAd& ad, std::string_view label,
                                     void (GoogleAds::*requestAgain)()) {
    const std::string name(label);
    ad.OnAdPaid = Guarded(*this, [name](GoogleAds& ads, const platform::AdValue& value) {
        ads.GetEngine().GetLog().Info(
            fmt::format("{} received a paid event: {} - {}", name, value.CurrencyCode, value.Value));
    });
    ad.OnAdImpressionRecorded =
        Guarded(*this, [name](GoogleAds& ads) { ads.GetEngine().GetLog().Info(name + " recorded an impression."); });
    ad.OnAdClicked = Guarded(*this, [name](GoogleAds& ads) { ads.GetEngine().GetLog().Info(name + " clicked."); });
    ad.OnAdFullScreenContentOpened =
        Guarded(*this, [name](GoogleAds& ads) { ads.GetEngine().GetLog().Info(name + " opened."); });
    // A full-screen ad serves for one showing, so closing it runs the request that drops it and
    // loads the next. The app-open ad passes nullptr and is not replaced.
    ad.OnAdFullScreenContentClosed = Guarded(*this, [name, requestAgain](GoogleAds& ads) {
        ads.GetEngine().GetLog().Info(name + " closed.");
        if (requestAgain != nullptr) {
            (ads.*requestAgain)();
        }
    });
}

void GoogleAds::RequestBannerAd() {
    GetEngine().GetLog().Info("Requesting Adaptive Banner ad.");
    // Dropping the old view first means two never exist together in this slot; plain assignment
    // would destroy it only after the new one was created.
    m_slots->bannerView.reset();
    m_slots->bannerView = Services().Ads().CreateBannerView(bannerId, platform::AdSize::AnchoredAdaptiveFullWidth(),
                                                            platform::AdPosition::TopRight);
    // The handlers go on before LoadAd so that no load event can be missed.
    WireBannerEvents(*m_slots->bannerView, "Adaptive Banner ad");
    m_slots->bannerView->LoadAd(platform::AdRequest{});
    // A banner view shows itself once loaded unless it is hidden, so it is hidden right away and
    // waits for ShowBanner.
    HideBanner();
}

void GoogleAds::RequestBigBannerAd() {
    GetEngine().GetLog().Info("Requesting Big Banner ad.");
    m_slots->bigBannerView.reset();
    m_slots->bigBannerView = Services().Ads().CreateBannerView(bigbannerId, platform::AdSize::MediumRectangle(),
                                                               platform::AdPosition::BottomLeft);
    WireBannerEvents(*m_slots->bigBannerView, "Big Banner ad");
    m_slots->bigBannerView->LoadAd(platform::AdRequest{});
    HideBigBanner();
}

void GoogleAds::RequestInterstitialAd() {
    GetEngine().GetLog().Info("Requesting Interstitial ad.");
    // The slot is empty from here until a load succeeds, and a show call in between finds no ad.
    // If two requests overlap, the ad that arrives last replaces the other.
    m_slots->interstitialAd.reset();
    Services().Ads().LoadInterstitial(interstitialId, platform::AdRequest{},
                                      Guarded(*this, [](GoogleAds& ads, std::unique_ptr<platform::InterstitialAd> ad,
                                                        const platform::ServiceError* error) {
                                          // A missing ad counts as a failure even without an
                                          // error, and error may then be null, hence the test in
                                          // the message. Nothing retries here; the next
                                          // ShowInterstitialAd that finds the slot empty makes a
                                          // new request.
                                          if (error != nullptr || !ad) {
                                              ads.GetEngine().GetLog().Error("Failed to load interstitial ad: " +
                                                                             (error ? error->Message : ""));
                                              return;
                                          }
                                          ads.m_slots->interstitialAd = std::move(ad);
                                          ads.GetEngine().GetLog().Info("Interstitial ad loaded successfully.");
                                          ads.WireFullScreenEvents(*ads.m_slots->interstitialAd, "Interstitial ad",
                                                                   &GoogleAds::RequestInterstitialAd);
                                      }));
}

void GoogleAds::RequestRewardedAd() {
    GetEngine().GetLog().Info("Requesting Rewarded ad.");
    m_slots->rewardedAd.reset();
    Services().Ads().LoadRewarded(
        rewardedId, platform::AdRequest{},
        Guarded(*this,
                [](GoogleAds& ads, std::unique_ptr<platform::RewardedAd> ad, const platform::ServiceError* error) {
                    if (error != nullptr || !ad) {
                        ads.GetEngine().GetLog().Error("Failed to load rewarded ad: " + (error ? error->Message : ""));
                        return;
                    }
                    ads.m_slots->rewardedAd = std::move(ad);
                    ads.GetEngine().GetLog().Info("Rewarded ad loaded successfully.");
                    ads.WireFullScreenEvents(*ads.m_slots->rewardedAd, "Rewarded ad", &GoogleAds::RequestRewardedAd);
                }));
}

void GoogleAds::RequestAppOpenAd() {
    GetEngine().GetLog().Info("Requesting App Open Ad.");
    m_slots->appOpenAd.reset();
    Services().Ads().LoadAppOpen(appOpenId, platform::AdRequest{},
                                 Guarded(*this, [](GoogleAds& ads, std::unique_ptr<platform::AppOpenAd> ad,
                                                   const platform::ServiceError* error) {
                                     // A failed app-open load is not worth a line: the launch simply shows none.
                                     if (error != nullptr || !ad) {
                                         return;
                                     }
                                     ads.m_slots->appOpenAd = std::move(ad);
                                     ads.GetEngine().GetLog().Info("App Open Ad loaded successfully.");
                                     ads.WireFullScreenEvents(*ads.m_slots->appOpenAd, "App Open Ad", nullptr);
                                 }));
}

void GoogleAds::DestroyBanner() {
    m_slots->bannerView.reset();
}

void GoogleAds::DestroyBigBanner() {
    m_slots->bigBannerView.reset();
}

// --- Show and hide -------------------------------------------------------------------------------

void GoogleAds::ShowBanner() {
    if (AdsRemoved()) {
        return;
    }
    if (!m_slots->bannerView) {
        RequestBannerAd();
        return;
    }
    m_slots->bannerView->Show();
    GetEngine().GetLog().Info("Show Adaptive Banner");
}

// Not gated by "RemoveAds", so a banner already on screen when the preference is set can still be
// taken down.
void GoogleAds::HideBanner() {
    if (m_slots->bannerView) {
        m_slots->bannerView->Hide();
        GetEngine().GetLog().Info("Hide Adaptive Banner");
    }
}

void GoogleAds::ShowBigBanner() {
    if (AdsRemoved()) {
        return;
    }
    if (!m_slots->bigBannerView) {
        RequestBigBannerAd();
        return;
    }
    m_slots->bigBannerView->Show();
    GetEngine().GetLog().Info("ShowBigBanner");
}

void GoogleAds::HideBigBanner() {
    if (m_slots->bigBannerView) {
        m_slots->bigBannerView->Hide();
        GetEngine().GetLog().Info("HideBigBanner");
    }
}

void GoogleAds::ShowInterstitialAd() {
    if (AdsRemoved()) {
        return;
    }
    if (m_slots->interstitialAd) {
        StartRoutine(ShowInterstitialRoutine());
        return;
    }
    // The ad requested here is not shown when it arrives; it waits in the slot for the next call.
    GetEngine().GetLog().Error("Interstitial ad is not ready.");
    RequestInterstitialAd();
}

void GoogleAds::ShowRewardedAd(int kind) {
    if (AdsRemoved()) {
        return;
    }
    if (m_slots->rewardedAd) {
        StartRoutine(ShowRewardedRoutine(kind));
        return;
    }
    GetEngine().GetLog().Error("Rewarded ad is not ready.");
    RequestRewardedAd();
}

void GoogleAds::ShowAppOpenAd() {
    if (!m_slots->appOpenAd) {
        GetEngine().GetLog().Error("App Open Ad is not ready yet.");
        return;
    }
    StartRoutine(ShowAppOpenRoutine());
    GetEngine().GetLog().Info("App Open Ad shown.");
}

// The ad is looked up again after the wait: a request in between may have replaced or dropped it.
platform::Routine GoogleAds::ShowInterstitialRoutine() {
    SetShown(AdLoadingPanel, true);
    // For a request at 10.0 s the cover appears at once, the ad is shown at about 12.0 s and the
    // cover goes right after Show returns.
    co_await platform::WaitRealSeconds{kPreShowWaitSeconds};
    if (m_slots->interstitialAd) {
        m_slots->interstitialAd->Show();
    }
    // Runs whether or not an ad was left to show, so the cover does not stay up when the ad has
    // gone missing.
    SetShown(AdLoadingPanel, false);
}

platform::Routine GoogleAds::ShowRewardedRoutine(int kind) {
    SetShown(AdLoadingPanel, true);
    co_await platform::WaitRealSeconds{kPreShowWaitSeconds};
    // Kind 5, say, gets the two seconds of cover and no ad; the loaded ad stays in its slot for a
    // later request.
    if ((kind == kRewardCoins || kind == kRewardSkipCutscene) && m_slots->rewardedAd) {
        // The kind is captured by value, because the reward can arrive after this routine has
        // ended.
        m_slots->rewardedAd->Show(Guarded(
            *this, [kind](GoogleAds& ads, const platform::Reward& reward) { ads.OnRewardEarned(kind, reward); }));
    }
    SetShown(AdLoadingPanel, false);
}

platform::Routine GoogleAds::ShowAppOpenRoutine() {
    // Uses a cover of its own, so an interstitial or rewarded routine running at the same time
    // does not hide it early.
    SetShown(AppOpenLoadPanel, true);
    co_await platform::WaitRealSeconds{kPreShowWaitSeconds};
    if (m_slots->appOpenAd) {
        m_slots->appOpenAd->Show();
    }
    SetShown(AppOpenLoadPanel, false);
}

void GoogleAds::OnRewardEarned(int kind, const platform::Reward& reward) {
    auto& engine = GetEngine();
    // The service's reward type and amount are only logged; what the player gets depends on kind
    // and the constants in the header.
    engine.GetLog().Info(fmt::format("Reward earned: {}, amount: {}", reward.Type, reward.Amount));
    // Past this branch the kind can only be kRewardSkipCutscene, since ShowRewardedRoutine lets no
    // other kind through.
    if (kind == kRewardCoins) {
        auto& prefs = engine.GetPrefs();
        // A balance of 350 becomes 550; a player with no stored balance ends up with 200.
        prefs.SetInt("coin", prefs.GetInt("coin", 0) + kRewardCoinAmount);
        return;
    }
    // The mission controller lives in the game; it is reached by its registered name and handler
    // so that the ads manager does not depend on the missions.
    const platform::ComponentType* type = engine.GetRegistry().Find("LevelManager");
    // An unregistered type or handler leaves skip null: the search below still runs, but calls
    // nothing.
    const platform::ComponentHandler* skip = type != nullptr ? type->FindHandler("SkipCutscene1") : nullptr;
    // The active scene is searched before the persistent one, and the first match ends the search.
    // If neither holds a visible controller, nothing is called and no further line is logged.
    for (const platform::Scene* scene : {&engine.GetActiveScene(), &engine.GetPersistentScene()}) {
        for (const auto& object : scene->Objects()) {
            if (object->IsBeingDestroyed() || !object->IsShownInHierarchy()) {
                continue;
            }
            if (platform::Component* controller = object->FindComponentByName("LevelManager")) {
                if (skip != nullptr) {
                    if (const platform::Status called = skip->Call(*controller, {}); !called) {
                        engine.GetLog().Error("LevelManager.SkipCutscene1 " + called.Message());
                    }
                }
                engine.GetLog().Info("skipcutsceneeeee");
                // Returning at once also keeps the loops from going on over object lists that the
                // handler may have changed.
                return;
            }
        }
    }
}

} // namespace kestrel::ads
