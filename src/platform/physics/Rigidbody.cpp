/*
 * Passes the calls of a Rigidbody on to the PhysicsWorld, addressing the body by the id of the
 * collider that BodyCollider picks. The writing calls share SyncedSystem, which brings the world
 * up to date before the new value is applied.
 */
#include "platform/physics/Rigidbody.h"

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsSystem.h"

namespace kestrel::platform {

Collider* Rigidbody::BodyCollider() const noexcept {
    if (!HasOwner()) {
        return nullptr;
    }
    // Kept as a fallback: the loop must run to the end before a trigger may be returned, since a
    // later solid collider takes precedence.
    Collider* firstTrigger = nullptr;
    for (const auto& component : GetGameObject().Components()) {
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

PhysicsSystem* Rigidbody::System() const noexcept {
    return HasOwner() ? GetEngine().GetSystem<PhysicsSystem>() : nullptr;
}

PhysicsSystem* Rigidbody::SyncedSystem(ColliderId& body) const {
    Collider* collider = BodyCollider();
    PhysicsSystem* system = System();
    if (collider == nullptr || system == nullptr || !collider->Id().IsValid()) {
        return nullptr;
    }
    // A change of isKinematic or mass made this frame counts at once.
    system->Sync(*collider);
    body = collider->Id();
    return system;
}

// The vector is applied once as an impulse and is not scaled by a time step: 6 on a mass of 3 adds
// 2 m/s at any frame rate.
void Rigidbody::AddForce(const glm::vec3& impulse) {
    ColliderId body;
    if (PhysicsSystem* system = SyncedSystem(body)) {
        system->World().AddImpulse(body, impulse);
    }
}

glm::vec3 Rigidbody::GetVelocity() const {
    Collider* body = BodyCollider();
    PhysicsSystem* system = System();
    // Answers zero when there is no collider or no system.
    return body != nullptr && system != nullptr ? system->World().Velocity(body->Id()) : glm::vec3(0.0f);
}

void Rigidbody::SetVelocity(const glm::vec3& velocity) {
    ColliderId body;
    if (PhysicsSystem* system = SyncedSystem(body)) {
        system->World().SetVelocity(body, velocity);
    }
}

} // namespace kestrel::platform
