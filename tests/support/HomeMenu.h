#pragma once
// The home menu as the player meets it once the first start's daily reward panel is out of the
// way: that panel opens over the menu at start (in the first frame) and hides the menu until it
// is closed, as the default session closes it. For tests that link the program's library.

#include "app/ScenarioRunner.h"
#include "platform/core/Engine.h"
#include "platform/core/Status.h"

#include <gtest/gtest.h>

namespace kestrel::testing {

inline void CloseDailyRewardPanel(platform::Engine& engine) {
    app::ScenarioRunner runner(engine);
    const platform::Status closed =
        runner.Run("frames 1\ncall DailyReward7days.offrewardpanel\nframes 1\n", "home menu");
    EXPECT_TRUE(closed.IsOk()) << closed.Message();
}

} // namespace kestrel::testing
