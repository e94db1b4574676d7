/*
 * Logs the stored count at once, then leaves the panel to a routine that resumes after the delay.
 */
#include "app/sample/SampleIntro.h"

#include "platform/core/Engine.h"

#include <fmt/format.h>

namespace kestrel::app {

void SampleIntro::Start() {
    GetEngine().GetLog().Info(
        fmt::format("Sample started with {} stored click(s)", counter ? counter->StoredClicks() : 0));
    StartRoutine(ShowPanel());
}

platform::Routine SampleIntro::ShowPanel() {
    co_await platform::WaitGameSeconds{delay};
    platform::Engine& engine = GetEngine();
    // Tested after the wait; without a panel the badge is skipped too, yet the line below is still
    // logged.
    if (panel) {
        panel->SetShown(true);
        if (badge) {
            engine.Copy(*badge, &panel->GetTransform());
        }
    }
    engine.GetLog().Info("Sample panel shown");
}

} // namespace kestrel::app
