/*
 * Forwards impulses and velocities to the PhysicsWorld, which holds the moving body under the
 * ColliderId of one of the object's colliders. That collider is looked up again on each call, so
 * nothing here caches it. AddImpulse and SetVelocity go through SyncedSystem, while GetVelocity
 * reads without a sync.
 */
#include "platform/physics/RigidBody.h"

#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsSystem.h"

namespace kestrel::platform {

// A solid collider wins even when a trigger comes before it in component order; only isTrigger is
// checked, not whether the collider is enabled.
Collider* RigidBody::BodyCollider() const noexcept {
    if (!HasOwner()) {
        return nullptr;
    }
    Collider* firstTrigger = nullptr;
    for (const auto& component : GetSceneObject().Components()) {
        if (auto* collider = dynamic_cast<Collider*>(component.get())) {
            if (!collider->isTrigger) {
                return collider;
            }
            if (firstTrigger == nullptr) {
                firstTrigger = collider;
            }
        }
    }
    return firstTrigger;
}

// The colliders on and below the object find their body again (once it is destroyed they notice
// by themselves).
void RigidBody::AtCreation() {
    if (PhysicsSystem* system = System()) {
        system->ForgetBodiesBelow(GetSceneObject());
    }
}

PhysicsSystem* RigidBody::System() const noexcept {
    return HasOwner() ? GetEngine().GetSystem<PhysicsSystem>() : nullptr;
}

// Writes body only on success, so callers use the id only inside their null check.
PhysicsSystem* RigidBody::SyncedSystem(ColliderId& body) const {
    Collider* collider = BodyCollider();
    PhysicsSystem* system = System();
    // Without a valid id the caller's impulse or velocity is dropped, not kept for later.
    if (collider == nullptr || system == nullptr || !collider->Id().IsValid()) {
        return nullptr;
    }
    // A change of kinematic or mass made this frame counts at once.
    system->Sync(*collider);
    body = collider->Id();
    return system;
}

void RigidBody::AddImpulse(const glm::vec3& impulse) {
    ColliderId body;
    if (PhysicsSystem* system = SyncedSystem(body)) {
        // With mass 2, an impulse of 10 adds 5 m/s.
        system->World().AddImpulse(body, impulse);
    }
}

glm::vec3 RigidBody::GetVelocity() const {
    Collider* body = BodyCollider();
    PhysicsSystem* system = System();
    return body != nullptr && system != nullptr ? system->World().Velocity(body->Id()) : glm::vec3(0.0f);
}

void RigidBody::SetVelocity(const glm::vec3& velocity) {
    ColliderId body;
    if (PhysicsSystem* system = SyncedSystem(body)) {
        system->World().SetVelocity(body, velocity);
    }
}

} // namespace kestrel::platform
