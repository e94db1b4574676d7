#pragma once
// Waypoint: one point of the patrol route authored on a character. Plain record, header-only.

#include <glm/vec3.hpp>

namespace kestrel::ai {

struct Waypoint {
    glm::vec3 Position{0.0f};
    bool Run = false;
    // Seconds to wait at the point.
    float Pause = 0.0f;
};

} // namespace kestrel::ai
