/*
 * Holds a value inside a range that can itself change. Fit computes the allowed value, and reads,
 * writes and range changes all go through it. Set and Refit compare the fitted value before and
 * after, and call Notify only when it differs.
 */
#include "platform/ui/Slider.h"

#include "platform/core/ComponentRegistry.h"

#include <algorithm>
#include <cmath>

namespace kestrel::platform {

Slider::Slider(const Slider& other)
    : Component(other), interactable(other.interactable), m_value(other.m_value), m_minValue(other.m_minValue),
      m_maxValue(other.m_maxValue), m_wholeNumbers(other.m_wholeNumbers) {}

float Slider::Fit(float value) const noexcept {
    // A range given upside down still bounds the value.
    const float low = std::min(m_minValue, m_maxValue);
    const float high = std::max(m_minValue, m_maxValue);
    // A value that is not finite falls to the low end.
    float fitted = std::isfinite(value) ? std::clamp(value, low, high) : low;
    // Whole numbers only when the range holds one.
    if (m_wholeNumbers && std::ceil(low) <= std::floor(high)) {
        // Rounding can leave the range, so the result is clamped to the whole numbers inside it:
        // in 0.5 to 2.7, 2.7 rounds to 3 and becomes 2. A range of 0.2 to 0.8 holds none and keeps
        // fractions.
        fitted = std::clamp(std::round(fitted), std::ceil(low), std::floor(high));
    }
    return fitted;
}

void Slider::Set(float value, bool notify) {
    if (!std::isfinite(value)) {
        return;
    }
    const float before = GetValue();
    m_value = Fit(value);
    if (notify && m_value != before) {
        Notify();
    }
}

void Slider::Refit(float before) {
    // The fitted value replaces the held one, so widening the range later does not bring back a
    // value that narrowing cut.
    m_value = GetValue();
    if (m_value != before) {
        Notify();
    }
}

void Slider::Notify() {
    // A copy: a listener may add or remove listeners.
    const auto listeners = m_listeners;
    // Read once, so every listener in this round gets the same number even if one moves the
    // slider.
    const float value = m_value;
    for (const auto& listener : listeners) {
        listener(value);
    }
}

void Slider::SetMinValue(float minValue) {
    if (std::isfinite(minValue)) {
        // Must be read before the bound changes, since GetValue fits to the current range.
        const float before = GetValue();
        m_minValue = minValue;
        Refit(before);
    }
}

void Slider::SetMaxValue(float maxValue) {
    if (std::isfinite(maxValue)) {
        const float before = GetValue();
        m_maxValue = maxValue;
        Refit(before);
    }
}

void Slider::SetWholeNumbers(bool wholeNumbers) {
    const float before = GetValue();
    m_wholeNumbers = wholeNumbers;
    Refit(before);
}

void Slider::AtCreation() {
    // Settles the value loaded from scene data without telling listeners.
    m_value = GetValue();
}

void Slider::Register(ComponentRegistry& registry) {
    registry.Register<Slider>()
        .Field("minValue", &Slider::m_minValue)
        .Field("maxValue", &Slider::m_maxValue)
        .Field("wholeNumbers", &Slider::m_wholeNumbers)
        .Field("value", &Slider::m_value)
        .Field("interactable", &Slider::interactable)
        .Handler("SetValue", &Slider::SetValue);
}

} // namespace kestrel::platform
