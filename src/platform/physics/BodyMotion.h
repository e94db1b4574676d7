#pragma once
// BodyMotion: how the physics world moves a collider.

#include <cstdint>

namespace kestrel::platform {

enum class BodyMotion : std::uint8_t {
    // No rigid body: scene geometry or a trigger zone; moves only when code moves it.
    Static = 0,
    // A rigid body that code moves; pushes dynamic bodies, ignores impulses and gravity.
    Kinematic = 1,
    // A rigid body moved by gravity, contacts and impulses.
    Dynamic = 2,
};

} // namespace kestrel::platform
