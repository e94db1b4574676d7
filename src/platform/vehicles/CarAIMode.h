#pragma once

#include <cstdint>

namespace kestrel::platform {

// What an AI-driven car does.
enum class CarAIMode : std::uint8_t {
    // Drives round its route of waypoints, in order, starting again after the last.
    FollowWaypoints,
    // Drives at the player's car along the navigation mesh (straight at it without a mesh).
    ChaseTarget,
};

} // namespace kestrel::platform
