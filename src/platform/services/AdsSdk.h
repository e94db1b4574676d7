#pragma once
// The mobile ads SDK: start-up, banner views and the loading of full-screen ads. Every
// completion and event arrives on the main thread between frames.

#include "platform/services/AdTypes.h"
#include "platform/services/BannerView.h"
#include "platform/services/FullScreenAd.h"
#include "platform/services/ServiceError.h"

#include <functional>
#include <memory>
#include <string_view>

namespace kestrel::platform {

class AdsSdk {
public:
    template <class Ad> using LoadDone = std::function<void(std::unique_ptr<Ad> ad, const ServiceError* error)>;

    virtual ~AdsSdk() = default;

    // Starts the SDK; ready runs once it is (the status it would carry is not needed by the game).
    virtual void Initialize(std::function<void()> ready) = 0;
    [[nodiscard]] virtual bool IsInitialized() const noexcept = 0;

    // A new view, empty and not yet loaded, shown at position.
    [[nodiscard]] virtual std::unique_ptr<BannerView> CreateBannerView(std::string_view unitId, AdSize size,
                                                                       AdPosition position) = 0;
    // Loads one ad; done gets either the ad (error null) or null and the error.
    virtual void LoadInterstitial(std::string_view unitId, const AdRequest& request, LoadDone<InterstitialAd> done) = 0;
    virtual void LoadRewarded(std::string_view unitId, const AdRequest& request, LoadDone<RewardedAd> done) = 0;
    virtual void LoadAppOpen(std::string_view unitId, const AdRequest& request, LoadDone<AppOpenAd> done) = 0;
};

} // namespace kestrel::platform
