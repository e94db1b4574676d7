#pragma once
// A loaded full-screen ad (interstitial, rewarded or app-open). Showing it puts an overlay over
// the screen that closes by itself; its events are called on the main thread between frames.
// Destroying the ad drops every event of it still on its way.

#include "platform/services/AdTypes.h"
#include "platform/services/ServiceError.h"

#include <functional>

namespace kestrel::platform {

class FullScreenAd {
public:
    virtual ~FullScreenAd() = default;

    std::function<void(const AdValue&)> OnAdPaid;
    std::function<void()> OnAdImpressionRecorded;
    std::function<void()> OnAdClicked;
    std::function<void()> OnAdFullScreenContentOpened;
    std::function<void()> OnAdFullScreenContentClosed;
    std::function<void(const ServiceError&)> OnAdFullScreenContentFailed;

    // Shows the overlay; nothing when it is already showing.
    virtual void Show() = 0;
    [[nodiscard]] virtual bool IsShowing() const noexcept = 0;
};

class InterstitialAd : public FullScreenAd {};

class AppOpenAd : public FullScreenAd {};

class RewardedAd : public FullScreenAd {
public:
    // Shows the overlay; userEarnedReward runs when the user watched it to the end, before it closes.
    virtual void Show(std::function<void(const Reward&)> userEarnedReward) = 0;
    using FullScreenAd::Show;
};

} // namespace kestrel::platform
