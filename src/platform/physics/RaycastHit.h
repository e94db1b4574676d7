#pragma once
// RaycastHit: the closest hit of a ray cast in a PhysicsWorld.

#include "platform/physics/ColliderId.h"

#include <glm/vec3.hpp>

namespace kestrel::platform {

struct RaycastHit {
    glm::vec3 Point{0.0f};
    // Unit surface normal at the hit, facing the ray's origin.
    glm::vec3 Normal{0.0f};
    // From the ray's origin to the point. [Units: m]
    float Distance = 0.0f;
    ColliderId Collider;
    void* UserData = nullptr;
};

} // namespace kestrel::platform
