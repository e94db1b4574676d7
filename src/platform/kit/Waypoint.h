#pragma once
// Waypoint: one point of a patrol route, as authored and as the AI reads it (Actor::Waypoints).
// Scene data: {"Position": [x, y, z], "Run": bool, "Pause": seconds}; Run and Pause are optional.

#include "platform/core/FieldCodec.h"

#include <glm/vec3.hpp>

namespace kestrel::platform {

struct Waypoint {
    glm::vec3 Position{0.0f};
    bool Run = false;
    // Seconds to wait at the point. [Limit: >= 0]
    float Pause = 0.0f;
};

bool ReadField(FieldSource& source, Waypoint& out);

} // namespace kestrel::platform
