#pragma once
// StaticBox: one box of static level geometry (ground slab, building, crate).

#include <glm/vec3.hpp>

namespace kestrel::platform {

struct StaticBox {
    glm::vec3 Center{0.0f};
    glm::vec3 HalfExtents{0.5f};
    // Turn about the vertical axis. [Units: degrees]
    float YawDegrees = 0.0f;
    // Solid for navigation: its inside and its top are cut from the mesh (buildings, crates);
    // false for surfaces the agent walks on (ground, ramps).
    bool NavObstacle = true;
};

} // namespace kestrel::platform
