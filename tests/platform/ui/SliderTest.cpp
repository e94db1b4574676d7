/*
 * Checks how a slider bounds its value and when it tells its listeners. The fixture attaches one
 * listener that appends each value it hears to a list, so silent and repeated changes show up as
 * missing entries.
 */
#include "platform/ui/Slider.h"

#include "platform/components/PlatformComponents.h"
#include "platform/core/Engine.h"
#include "support/TestEngine.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>
#include <vector>

namespace kestrel::platform {
namespace {

class SliderTest : public ::testing::Test {
protected:
    SliderTest() {
        slider.AddListener([this](float value) { heard.push_back(value); });
    }

    Engine engine{testing::QuietSettings()};
    Slider& slider = engine.CreateObject("Volume").AddComponent<Slider>();
    std::vector<float> heard;
};

TEST_F(SliderTest, ValueStaysInsideTheRange) {
    struct Case {
        float minValue, maxValue;
        bool wholeNumbers;
        float set, expected;
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // With whole numbers on, 3.6 becomes 4. In the last case 0.7 would round to 1, outside 0.2 to
    // 0.8, so it stays 0.7. NaN falls back to the minimum.
    const Case cases[] = {
        {0, 1, false, 0.25f, 0.25f},    {0, 1, false, 1.5f, 1.0f},   {0, 1, false, -2.0f, 0.0f},
        {0, 10, true, 3.6f, 4.0f},      {0, 10, true, 12.0f, 10.0f}, {2, 5, false, nan, 2.0f},
        {5, 2, false, 9.0f, 5.0f},      // a range given upside down still bounds the value
        {0.2f, 0.8f, true, 0.7f, 0.7f}, // no whole number inside: the range still holds
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.minValue << ".." << c.maxValue << " set " << c.set);
        // Opens the range and turns rounding off first. Otherwise the limits 5 and 2 would still
        // be in force when 0.2 is stored for the last case.
        slider.SetWholeNumbers(false);
        slider.SetMinValue(-100.0f);
        slider.SetMaxValue(100.0f);
        slider.SetValueWithoutNotify(c.minValue);
        slider.SetMinValue(c.minValue);
        slider.SetMaxValue(c.maxValue);
        slider.SetWholeNumbers(c.wholeNumbers);
        slider.SetValue(c.set);
        EXPECT_FLOAT_EQ(slider.GetValue(), c.expected);
    }
}

TEST_F(SliderTest, ListenersHearEachRealChangeOnce) {
    slider.SetValue(0.5f);
    slider.SetValue(0.5f); // unchanged
    slider.SetValue(0.7f);
    slider.SetValue(3.0f); // clamped to 1
    slider.SetValue(2.0f); // clamped to 1 again: unchanged
    slider.SetValueWithoutNotify(0.2f);
    slider.SetMaxValue(0.1f); // pushes the value down to 0.1
    slider.SetMaxValue(0.5f); // the value stays at 0.1
    // Eight calls leave four entries; the last comes from lowering the maximum, not from setting a
    // value.
    EXPECT_EQ(heard, (std::vector<float>{0.5f, 0.7f, 1.0f, 0.1f}));
    EXPECT_FLOAT_EQ(slider.GetValue(), 0.1f);
}

TEST_F(SliderTest, TemplateCopyStartsWithoutListeners) {
    RegisterPlatformComponents(engine.GetRegistry());
    // The maximum is raised first because 3 lies above the starting limit of 1.
    slider.SetMaxValue(10.0f);
    slider.SetValueWithoutNotify(3.0f);
    auto* copied = engine.Copy(slider.GetSceneObject()).FindComponent<Slider>();
    ASSERT_NE(copied, nullptr);
    EXPECT_FLOAT_EQ(copied->GetMaxValue(), 10.0f);
    EXPECT_FLOAT_EQ(copied->GetValue(), 3.0f);
    // Moving from 3 to 9 is a real change, so a listener carried over to the copy would have been
    // heard.
    copied->SetValue(9.0f);
    EXPECT_TRUE(heard.empty());
}

} // namespace
} // namespace kestrel::platform
