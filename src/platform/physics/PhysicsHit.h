#pragma once
// PhysicsHit: the closest hit of a raycast in the scene, with the collider hit.

#include "platform/core/Object.h"

#include <glm/vec3.hpp>

namespace kestrel::platform {

class Collider;

struct PhysicsHit {
    glm::vec3 Point{0.0f};
    // Unit surface normal at the hit, facing the ray's origin.
    glm::vec3 Normal{0.0f};
    // [Units: m]
    float Distance = 0.0f;
    // None once the collider is destroyed; its object is collider->GetSceneObject().
    Ref<platform::Collider> Collider;
};

} // namespace kestrel::platform
