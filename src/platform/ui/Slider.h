#pragma once
// A slider: a value between a minimum and a maximum, and listeners told of every change.
//
// Listeners belong to the code that added them: a template copy starts without any. They run
// when the value really changes, whether code or the player moved it; SetValueWithoutNotify
// moves it quietly (for showing a stored setting without storing it again).

#include "platform/core/Component.h"

#include <functional>
#include <string_view>
#include <vector>

namespace kestrel::platform {

class ComponentRegistry;

class Slider final : public Component {
public:
    static constexpr std::string_view kTypeName = "Slider";

    Slider() = default;
    Slider(const Slider& other);

    // Whether the player can move it (code always can).
    bool interactable = true;

    // The value, always within the range (and whole when wholeNumbers is set).
    [[nodiscard]] float GetValue() const noexcept { return Fit(m_value); }
    // Sets the value (clamped to the range); the listeners run when it changed. A value that is
    // not a number is ignored.
    void SetValue(float value) { Set(value, true); }
    void SetValueWithoutNotify(float value) { Set(value, false); }

    [[nodiscard]] float GetMinValue() const noexcept { return m_minValue; }
    [[nodiscard]] float GetMaxValue() const noexcept { return m_maxValue; }
    // Changing the range re-clamps the value, which tells the listeners when it moves.
    void SetMinValue(float minValue);
    void SetMaxValue(float maxValue);
    [[nodiscard]] bool GetWholeNumbers() const noexcept { return m_wholeNumbers; }
    void SetWholeNumbers(bool wholeNumbers);

    // Called with the new value after each change.
    void AddListener(std::function<void(float)> listener) { m_listeners.push_back(std::move(listener)); }
    void RemoveAllListeners() noexcept { m_listeners.clear(); }

    static void Register(ComponentRegistry& registry);

protected:
    void AtCreation() override;

private:
    [[nodiscard]] float Fit(float value) const noexcept;
    void Set(float value, bool notify);
    // Re-fits the held value after a range change, telling the listeners when it moved.
    void Refit(float before);
    void Notify();

    // Scene data may set these in any order, so the held value is fitted when read.
    float m_value = 0.0f;
    float m_minValue = 0.0f;
    float m_maxValue = 1.0f;
    bool m_wholeNumbers = false;
    std::vector<std::function<void(float)>> m_listeners;
};

} // namespace kestrel::platform
