#pragma once
// The small value records that pass between the game and the ads SDK. They are plain data with
// no behaviour, so they share one header rather than one file each.

#include <cstdint>
#include <string>

namespace kestrel::platform {

// Banner sizes the game uses. The adaptive size takes its height from the width it is given.
struct AdSize {
    enum class Kind { AnchoredAdaptive, MediumRectangle };
    Kind Type = Kind::MediumRectangle;
    int Width = 300;  // density-independent pixels
    int Height = 250; // 0 for an adaptive size until the SDK picks one

    [[nodiscard]] static AdSize AnchoredAdaptiveFullWidth() { return AdSize{Kind::AnchoredAdaptive, -1, 0}; }
    [[nodiscard]] static AdSize MediumRectangle() { return AdSize{Kind::MediumRectangle, 300, 250}; }
};

enum class AdPosition { Top, Bottom, TopLeft, TopRight, BottomLeft, BottomRight, Center };

// Targeting of one load; the game always sends the default request.
struct AdRequest {};

// A paid event's value: an ISO currency code and micro-units of it.
struct AdValue {
    std::string CurrencyCode;
    std::int64_t Value = 0;
};

// What a rewarded ad grants when the user watched it to the end.
struct Reward {
    std::string Type;
    double Amount = 0.0;
};

} // namespace kestrel::platform
