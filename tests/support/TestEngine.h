#pragma once
// An engine for tests: quiet log, fixed date and seed, in-memory progress store.

#include "platform/core/Engine.h"

namespace kestrel::testing {

inline platform::EngineSettings QuietSettings(double framesPerSecond = 60.0) {
    platform::EngineSettings settings;
    settings.FramesPerSecond = framesPerSecond;
    settings.Seed = 1;
    settings.StartDate = platform::DateTime{2026, 12, 23, 12, 0, 0};
    settings.EchoLogToStderr = false;
    return settings;
}

} // namespace kestrel::testing
