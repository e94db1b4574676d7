#pragma once
// Sample: counts clicks of its button in the progress store (so the count survives a restart)
// and echoes each click in the log a moment later through a delayed call.

#include "platform/core/Component.h"

#include <string>
#include <string_view>

namespace kestrel::app {

class SampleCounter final : public platform::Component {
public:
    static constexpr std::string_view kTypeName = "SampleCounter";

    // Store key of the count.
    std::string key = "SampleClicks";
    // Seconds of game time between a click and its echo.
    float echoDelay = 0.5f;

    [[nodiscard]] int StoredClicks() const;
    // Button handler: adds one to the stored count and logs "Sample count N", then "Sample echo N".
    void Count();
};

} // namespace kestrel::app
