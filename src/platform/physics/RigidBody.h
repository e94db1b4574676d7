#pragma once
// RigidBody: makes its object's collider a moving body. Scene data: "mass", "kinematic",
// "freezeRotation".
//
// The body's shape is its object's first solid collider (the first collider when all are
// triggers); the object's other colliders and those of its children follow the object as
// kinematic shapes. A dynamic body moves its object after every physics step; a kinematic one is
// moved by code and pushes dynamic bodies. kinematic can change at any time: the change takes
// effect at the next physics step, or at once when AddImpulse or SetVelocity is called.

#include "platform/core/Component.h"
#include "platform/physics/ColliderId.h"

#include <glm/vec3.hpp>
#include <string_view>

namespace kestrel::platform {

class Collider;
class PhysicsSystem;

class RigidBody final : public Component {
public:
    static constexpr std::string_view kTypeName = "RigidBody";

    // [Units: kg] [Limit: > 0]
    float mass = 1.0f;
    bool kinematic = false;
    // Keeps the body upright (characters).
    bool freezeRotation = false;

    // An instantaneous impulse: velocity += impulse / mass. Does nothing to a kinematic body.
    void AddImpulse(const glm::vec3& impulse);
    // Current velocity; zero without a body. [Units: m/s]
    [[nodiscard]] glm::vec3 GetVelocity() const;
    void SetVelocity(const glm::vec3& velocity);

    // The collider whose shape is this body, or nullptr.
    [[nodiscard]] Collider* BodyCollider() const noexcept;

protected:
    void AtCreation() override;

private:
    [[nodiscard]] PhysicsSystem* System() const noexcept;
    // The system with this body brought up to date, and the body's id; nullptr without either.
    PhysicsSystem* SyncedSystem(ColliderId& body) const;
};

} // namespace kestrel::platform
