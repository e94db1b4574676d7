#pragma once
// AlertType: what kind of noise an alert is. Death keeps the number the AI tests for (3); each
// kind has its own hearing range (AlertSettings).

#include <cstdint>

namespace kestrel::platform {

enum class AlertType : std::int32_t {
    // A generic noise made by a script or a custom action.
    Noise = 0,
    Shot = 1,
    Explosion = 2,
    Death = 3,
};

} // namespace kestrel::platform
