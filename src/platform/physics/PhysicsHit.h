#pragma once
// PhysicsHit: the closest hit of a raycast in the scene, with the collider hit.

#include "platform/core/Object.h"

#include <glm/vec3.hpp>

namespace kestrel::platform {

class Collider;

struct PhysicsHit {
    glm::vec3 point{0.0f};
    // Unit surface normal at the hit, facing the ray's origin.
    glm::vec3 normal{0.0f};
    // [Units: m]
    float distance = 0.0f;
    // None once the collider is destroyed; its object is collider->GetSceneObject().
    Ref<Collider> collider;
};

} // namespace kestrel::platform
