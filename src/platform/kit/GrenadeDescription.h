#pragma once
// GrenadeDescription: the flight figures of a grenade that a throw arc is computed with.

namespace kestrel::platform {

struct GrenadeDescription {
    // Downward acceleration in flight. [Units: m/s²]
    float Gravity = 9.81f;
    // The arc ends this far below the target's height when it has not come down before. [Units: m]
    float MaxDrop = 20.0f;
};

} // namespace kestrel::platform
