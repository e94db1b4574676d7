#pragma once
// A banner placed on the screen by the ads SDK. Its events are filled in by the owner and
// called on the main thread between frames. Destroying the view removes it from the screen and
// drops every event of it still on its way.

#include "platform/services/AdTypes.h"
#include "platform/services/ServiceError.h"

#include <functional>

namespace kestrel::platform {

class BannerView {
public:
    virtual ~BannerView() = default;

    std::function<void()> OnBannerAdLoaded;
    std::function<void(const ServiceError&)> OnBannerAdLoadFailed;
    std::function<void()> OnAdImpressionRecorded;
    std::function<void()> OnAdClicked;
    std::function<void()> OnAdFullScreenContentOpened;
    std::function<void()> OnAdFullScreenContentClosed;
    std::function<void(const AdValue&)> OnAdPaid;

    // Loads an ad into the view; its outcome arrives through OnBannerAdLoaded / OnBannerAdLoadFailed.
    virtual void LoadAd(const AdRequest& request) = 0;
    virtual void Show() = 0;
    virtual void Hide() = 0;
    [[nodiscard]] virtual bool IsVisible() const noexcept = 0;
    [[nodiscard]] virtual bool IsLoaded() const noexcept = 0;
};

} // namespace kestrel::platform
