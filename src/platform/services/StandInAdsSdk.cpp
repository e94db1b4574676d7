// The ads SDK stand-in: banner views that load after a delay, and full-screen ads shown as an
// overlay that closes by itself after the configured time.

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/services/OutsideServices.h"
#include "platform/services/detail/StandIns.h"

#include <string>

namespace kestrel::platform::detail {

namespace {

// Runs an event handler through a copy: the handler may destroy the object that holds it.
template <class F, class... A> void Fire(const F& handler, const A&... args) {
    // An unset handler is skipped, so a caller may subscribe to as few events as it likes.
    if (handler) {
        F copy = handler;
        copy(args...);
    }
}

// The behaviour of one load, captured when it starts.
ServiceError LoadError(const AdFormatBehaviour& format, std::string_view unitId) {
    // An empty unit ID takes precedence over the configured error text. The error is built for a
    // load that will fill too, and then goes unused.
    if (unitId.empty()) {
        return ServiceError{"Ad unit ID is empty."};
    }
    return ServiceError{format.Error};
}

// Loading and visibility are independent here. An impression needs both, so whichever of the load
// callback and Show comes second records it.
class StandInBannerView final : public BannerView {
public:
    // Each After call of this view passes the owner ID taken here, which is what lets the
    // destructor cancel them as a group.
    StandInBannerView(OutsideServices& services, std::string unitId, bool big)
        : m_services(&services), m_owner(services.NewOwner()), m_unitId(std::move(unitId)), m_big(big) {}
    // The scheduled callbacks hold a raw this, so none of them may run once the view is gone.
    ~StandInBannerView() override { m_services->Cancel(m_owner); }

    void LoadAd(const AdRequest& /*request*/) override {
        const auto& config = m_services->Config();
        const AdFormatBehaviour& format = m_big ? config.BigBanner : config.Banner;
        // Decided now rather than when the delay ends: with Fills true and an empty unit ID, fills
        // is false and the error reads "Ad unit ID is empty."
        const bool fills = format.Fills && !m_unitId.empty();
        m_services->After(format.LoadSeconds, m_owner, [this, fills, error = LoadError(format, m_unitId)] {
            // A failed load also clears the flag of a view that had loaded before.
            m_loaded = fills;
            if (!fills) {
                Fire(OnBannerAdLoadFailed, error);
                return;
            }
            // Schedule first: the loaded handler may destroy this view.
            if (m_visible) {
                RecordImpression();
            }
            Fire(OnBannerAdLoaded);
        });
    }

    void Show() override {
        // Before the load completes this only sets the flag, and the load callback records the
        // impression later.
        m_visible = true;
        if (m_loaded) {
            RecordImpression();
        }
    }
    // Hiding does not stop a running load. If the banner is still hidden when the load completes,
    // the impression waits for the next Show.
    void Hide() override { m_visible = false; }
    [[nodiscard]] bool IsVisible() const noexcept override { return m_visible; }
    [[nodiscard]] bool IsLoaded() const noexcept override { return m_loaded; }

private:
    // The first time a loaded banner is on screen it counts as seen and earns.
    void RecordImpression() {
        // The flag is never reset, so a view earns at most once, however often it is reloaded,
        // hidden or shown again.
        if (m_impressed) {
            return;
        }
        m_impressed = true;
        const auto& config = m_services->Config();
        const AdValue paid{config.PaidCurrency, config.PaidMicros};
        // Two separate callbacks rather than one: if the first handler destroys the view, the
        // destructor cancels the second.
        m_services->After(0.0, m_owner, [this] { Fire(OnAdImpressionRecorded); });
        m_services->After(0.0, m_owner, [this, paid] { Fire(OnAdPaid, paid); });
    }

    OutsideServices* m_services;
    OutsideServices::OwnerId m_owner;
    std::string m_unitId;
    bool m_big;
    // Starts visible, so a banner records its impression on loading even if Show was never called.
    bool m_visible = true;
    bool m_loaded = false;
    bool m_impressed = false;
};

// One stand-in for the three full-screen formats; Base is the interface the caller holds.
template <class Base> class StandInFullScreenAd : public Base {
public:
    StandInFullScreenAd(OutsideServices& services, std::string label, std::string unitId)
        : m_services(&services), m_owner(services.NewOwner()), m_label(std::move(label)), m_unitId(std::move(unitId)) {}
    ~StandInFullScreenAd() override {
        m_services->Cancel(m_owner);
        // The callback that would clear the overlay has just been cancelled, so an ad destroyed
        // while showing must clear it itself. The check keeps an idle ad from wiping an overlay
        // that belongs to another one.
        if (m_showing) {
            m_services->SetOverlay({});
        }
    }

    // The empty function means no reward callback is scheduled.
    void Show() override { Present({}); }
    using Base::Show;
    [[nodiscard]] bool IsShowing() const noexcept override { return m_showing; }

protected:
    // Opens the overlay; after the configured time, pays through reward (when given) and closes.
    void Present(std::function<void(const Reward&)> reward) {
        // A second call while the ad is up does nothing, and its reward function is dropped
        // uncalled. After the close the same object can be shown again.
        if (m_showing) {
            return;
        }
        const auto& config = m_services->Config();
        m_showing = true;
        m_services->SetOverlay(m_label);
        m_services->GetEngine().GetLog().Debug("Ads SDK: showing " + m_label + " ad " + m_unitId);
        const AdValue paid{config.PaidCurrency, config.PaidMicros};
        // With FullScreenSeconds at 5, the opened, impression and paid events are scheduled with
        // delay 0, and the reward and the close both with delay 5. They all use this ad's owner,
        // so destroying the ad cancels those still waiting.
        m_services->After(0.0, m_owner, [this] { Fire(this->OnAdFullScreenContentOpened); });
        m_services->After(0.0, m_owner, [this] { Fire(this->OnAdImpressionRecorded); });
        m_services->After(0.0, m_owner, [this, paid] { Fire(this->OnAdPaid, paid); });
        if (reward) {
            // The reward is fixed when the ad opens, so a setting changed while it is showing does
            // not alter what is paid.
            const Reward earned{config.RewardType, config.RewardAmount};
            m_services->After(config.FullScreenSeconds, m_owner,
                              [reward = std::move(reward), earned] { reward(earned); });
        }
        m_services->After(config.FullScreenSeconds, m_owner, [this] {
            // The flag and the overlay are reset before the closed handler runs. A handler that
            // calls Show again would otherwise be turned away by the m_showing check, or have its
            // new overlay wiped.
            m_showing = false;
            m_services->SetOverlay({});
            m_services->GetEngine().GetLog().Debug("Ads SDK: " + m_label + " ad closed");
            // This stays last because the handler may destroy the ad, after which no member can be
            // touched.
            Fire(this->OnAdFullScreenContentClosed);
        });
    }

private:
    OutsideServices* m_services;
    OutsideServices::OwnerId m_owner;
    std::string m_label;
    std::string m_unitId;
    bool m_showing = false;
};

using StandInInterstitialAd = StandInFullScreenAd<InterstitialAd>;
using StandInAppOpenAd = StandInFullScreenAd<AppOpenAd>;

class StandInRewardedAd final : public StandInFullScreenAd<RewardedAd> {
public:
    using StandInFullScreenAd<RewardedAd>::StandInFullScreenAd;

    void Show(std::function<void(const Reward&)> userEarnedReward) override {
        // An empty function is replaced by one that does nothing, so Present takes the same reward
        // path whether or not the caller wants to hear of it.
        Present(userEarnedReward ? std::move(userEarnedReward) : [](const Reward&) {});
    }
    using StandInFullScreenAd<RewardedAd>::Show;
};

class StandInAdsSdk final : public AdsSdk {
public:
    explicit StandInAdsSdk(OutsideServices& services) : m_services(&services) {}

    void Initialize(std::function<void()> ready) override {
        m_services->After(m_services->Config().InitializeSeconds, 0, [this, ready = std::move(ready)] {
            // The SDK starts with the application identifier of the build, not with anything the
            // game passes at run time.
            auto& log = m_services->GetEngine().GetLog();
            const std::string& application = m_services->Build().ApplicationId;
            // A missing identifier only warns; initialization still completes and ready is called.
            if (application.empty()) {
                log.Warning("Ads SDK: the build settings name no application identifier (config/build.json, ads)");
            } else if (!m_initialized) {
                // Logged on the first start only, while a repeated Initialize still waits and
                // calls its own ready.
                log.Debug("Ads SDK: started for application " + application);
            }
            // Set before ready runs, so IsInitialized already answers true inside it.
            m_initialized = true;
            ready();
        });
    }
    [[nodiscard]] bool IsInitialized() const noexcept override { return m_initialized; }

    [[nodiscard]] std::unique_ptr<BannerView> CreateBannerView(std::string_view unitId, AdSize size,
                                                               AdPosition /*position*/) override {
        // Only the medium rectangle uses the BigBanner behaviour; any other size follows Banner.
        return std::make_unique<StandInBannerView>(*m_services, std::string(unitId),
                                                   size.Type == AdSize::Kind::MediumRectangle);
    }

    void LoadInterstitial(std::string_view unitId, const AdRequest& /*request*/,
                          LoadDone<InterstitialAd> done) override {
        Load<StandInInterstitialAd>(m_services->Config().Interstitial, "interstitial", unitId, std::move(done));
    }
    void LoadRewarded(std::string_view unitId, const AdRequest& /*request*/, LoadDone<RewardedAd> done) override {
        Load<StandInRewardedAd>(m_services->Config().Rewarded, "rewarded", unitId, std::move(done));
    }
    void LoadAppOpen(std::string_view unitId, const AdRequest& /*request*/, LoadDone<AppOpenAd> done) override {
        Load<StandInAppOpenAd>(m_services->Config().AppOpen, "app-open", unitId, std::move(done));
    }

private:
    // The caller names Ad, and Base is deduced from done, so the new ad converts to the interface
    // pointer that done takes.
    template <class Ad, class Base>
    void Load(const AdFormatBehaviour& format, const char* label, std::string_view unitId, LoadDone<Base> done) {
        const bool fills = format.Fills && !unitId.empty();
        // The unit ID is copied because the view may not outlive this call. The label is kept as a
        // bare pointer, so it has to be a string literal or something else that lasts.
        m_services->After(format.LoadSeconds, 0,
                          [this, fills, label, unit = std::string(unitId), error = LoadError(format, unitId),
                           done = std::move(done)] {
                              if (!fills) {
                                  // Either the ad or the error is set, the other being null. The
                                  // error lives in this callback, so done must copy whatever it
                                  // wants to keep.
                                  done(nullptr, &error);
                                  return;
                              }
                              done(std::make_unique<Ad>(*m_services, label, unit), nullptr);
                          });
    }

    OutsideServices* m_services;
    bool m_initialized = false;
};

} // namespace

// The SDK and each ad it makes keep a plain pointer to services, so services must outlive them
// all.
std::unique_ptr<AdsSdk> MakeStandInAdsSdk(OutsideServices& services) {
    return std::make_unique<StandInAdsSdk>(services);
}

} // namespace kestrel::platform::detail
