#pragma once
// ColliderDef: everything needed to create a collider in a PhysicsWorld, with usable defaults.

#include "platform/physics/BodyMotion.h"
#include "platform/physics/ColliderShape.h"

#include <cstdint>
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

namespace kestrel::platform {

struct ColliderDef {
    ColliderShape shape;
    // Pose of the owning object (the shape's centre offset is applied on top).
    glm::vec3 position{0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    // Physics layer. [Limit: 0..31]
    int layer = 0;
    // A trigger reports contacts and never pushes or blocks anything.
    bool isTrigger = false;
    BodyMotion motion = BodyMotion::Static;
    // Used by dynamic bodies (also kept for a kinematic body that later turns dynamic). [Units: kg]
    float mass = 1.0f;
    // A dynamic body that never tips over (characters).
    bool freezeRotation = false;
    // A disabled collider is outside the world: queries and contacts ignore it.
    bool enabled = true;
    // Opaque value handed back with hits and contacts (the engine stores its component here).
    void* userData = nullptr;
};

} // namespace kestrel::platform
