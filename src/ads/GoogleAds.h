#pragma once
// GoogleAds: the game's ads manager. One object, created from its template by the splash screen,
// registers itself as the process-wide instance and survives every scene change. At start it
// brings up the outside services (app SDK, remote configuration, ads SDK, consent) in a fixed
// asynchronous chain and listens to push messaging; the screens ask it for ads through Instance()
// after consulting the placement switches.
//
// Every operation runs on the main thread, returns at once and never reports a failure to the
// caller. A full-screen ad is shown two seconds of real time after the request, over whatever
// screen is showing then, so it also appears while the game is frozen.
//
// Ownership: the manager owns the ad objects it loaded (the five format slots) and the last
// consent form. The services themselves belong to the engine (platform::OutsideServices); their
// completions reach the manager through handles, so a manager destroyed mid-request is skipped.

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/SceneObject.h"

#include <memory>
#include <string>
#include <string_view>

namespace kestrel::platform {
class BannerView;
class FullScreenAd;
class OutsideServices;
enum class DependencyStatus;
enum class FetchOutcome;
struct PushMessage;
struct Reward;
struct ServiceError;
} // namespace kestrel::platform

namespace kestrel::ads {

class GoogleAds : public platform::Component {
public:
    static constexpr std::string_view kTypeName = "GoogleAds";

    // Rewarded kinds that pay; any other kind shows only the loading cover.
    static constexpr int kRewardCoins = 0;
    static constexpr int kRewardSkipCutscene = 1;
    static constexpr int kRewardCoinAmount = 200;
    // The wait between a full-screen request and the ad, in real seconds.
    static constexpr float kPreShowWaitSeconds = 2.0f;

    GoogleAds();
    // Template copies take the designer's fields only; loaded ads and the consent form stay behind.
    GoogleAds(const GoogleAds& other);
    GoogleAds& operator=(const GoogleAds&) = delete;
    ~GoogleAds() override;

    // The one registered manager, or null when none exists (before the splash, or after it was
    // destroyed, e.g. at the end of a test engine).
    [[nodiscard]] static GoogleAds* Instance() noexcept;

    // --- Identifiers (scene data) -----------------------------------------------------------------
    // Fallbacks set on the template; used when remote configuration cannot be had.
    std::string defaultAppId;
    std::string defaultBannerId;
    std::string defaultBigBannerAdId;
    std::string defaultInterstitialId;
    std::string defaultRewardedId;
    std::string defaultAppOpenId;
    // In use; empty until start-up fills them.
    std::string appId;
    std::string bannerId;
    std::string bigbannerId;
    std::string interstitialId;
    std::string rewardedId;
    std::string appOpenId;

    // --- Loading covers (children of the manager) ---------------------------------------------------
    platform::Ref<platform::SceneObject> AdLoadingPanel;
    platform::Ref<platform::SceneObject> AppOpenLoadPanel;

    // --- Placement switches: default on; remote configuration sets them ----------------------------
    bool HomeAd = true;
    bool PlayAd = true;
    bool Rewarded_Ad = true;
    bool LevelSelectionAd = true;
    bool ShopAd = true;
    bool LevelFailedAd = true;
    bool LetsStartAd = true;
    bool NextAd = true;
    bool RestartAd = true;
    bool PauseAd = true;
    bool ResumeAd = true;
    bool LevelCompleteAd = true;

    // --- Requests: load one ad of the format, replacing the one held -------------------------------
    void RequestBannerAd();
    void RequestBigBannerAd();
    void RequestInterstitialAd();
    void RequestRewardedAd();
    void RequestAppOpenAd();
    // Not called by the game; destroy the view when there is one.
    void DestroyBanner();
    void DestroyBigBanner();

    // --- What the screens call ---------------------------------------------------------------------
    // Banners: nothing while "RemoveAds" is set; without a view, request one (it stays hidden).
    void ShowBanner();
    void HideBanner();
    void ShowBigBanner();
    void HideBigBanner();
    // Nothing while "RemoveAds" is set; without a loaded ad, log that it is not ready and request one.
    void ShowInterstitialAd();
    // kind 0 pays 200 coins, kind 1 skips the first mission's opening; other kinds show no ad.
    void ShowRewardedAd(int kind);
    // Not affected by "RemoveAds"; without a loaded ad, logs that it is not ready and requests nothing.
    void ShowAppOpenAd();

    // --- State for tests and scenarios ---------------------------------------------------------------
    [[nodiscard]] bool HasBannerView() const noexcept;
    [[nodiscard]] bool HasBigBannerView() const noexcept;
    [[nodiscard]] bool HasInterstitialAd() const noexcept;
    [[nodiscard]] bool HasRewardedAd() const noexcept;
    [[nodiscard]] bool HasAppOpenAd() const noexcept;
    [[nodiscard]] bool HasConsentForm() const noexcept;

protected:
    void AtCreation() override;
    void Start() override;
    void OnDestroy() override;

private:
    struct Slots;

    [[nodiscard]] platform::OutsideServices& Services() const;
    [[nodiscard]] bool AdsRemoved() const;

    // Start-up chain.
    void OnDependencyStatus(platform::DependencyStatus status);
    void OnFetchFinished(platform::FetchOutcome outcome);
    void OnActivated(bool changed);
    void ApplyDefaultIdentifiers();
    void InitializeAds();
    void OnAdsReady();

    // Consent flow.
    void RequestConsentInfo();
    void OnConsentInfoUpdated(const platform::ServiceError* error);
    void LoadConsentForm();
    void OnConsentFormDismissed(const platform::ServiceError* error);

    // Push messaging.
    void OnTokenReceived(std::string_view token);
    void OnMessageReceived(const platform::PushMessage& message);

    // Full-screen show routines and rewards.
    platform::Routine ShowInterstitialRoutine();
    platform::Routine ShowRewardedRoutine(int kind);
    platform::Routine ShowAppOpenRoutine();
    void OnRewardEarned(int kind, const platform::Reward& reward);

    void WireBannerEvents(platform::BannerView& view, std::string_view label);
    // requestAgain: the request to run when the ad closes (none for the app-open ad).
    void WireFullScreenEvents(platform::FullScreenAd& ad, std::string_view label, void (GoogleAds::*requestAgain)());

    std::unique_ptr<Slots> m_slots;
    bool m_registered = false;
};

} // namespace kestrel::ads
