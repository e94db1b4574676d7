/*
 * Keeps the count only in the preference store, reading it afresh for each click.
 */
#include "app/sample/SampleCounter.h"

#include "platform/core/Engine.h"
#include "platform/store/PrefStore.h"

#include <fmt/format.h>

namespace kestrel::app {

int SampleCounter::StoredClicks() const {
    return GetEngine().GetPrefs().GetInt(key, 0);
}

void SampleCounter::Count() {
    platform::Engine& engine = GetEngine();
    const int count = StoredClicks() + 1;
    engine.GetPrefs().SetInt(key, count);
    engine.GetLog().Info(fmt::format("Sample count {}", count));
    // count is captured by value, so two quick clicks still echo their own numbers, such as 1 and
    // 2.
    CallLater([&engine, count] { engine.GetLog().Info(fmt::format("Sample echo {}", count)); }, echoDelay, "Echo");
}

} // namespace kestrel::app
