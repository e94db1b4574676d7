/*
 * Ties scene-data names to the members of the collider types and the rigid body, with one template
 * adding the fields inherited from Collider before each type adds its own shape fields.
 */
#include "platform/physics/PhysicsComponents.h"

#include "platform/core/ComponentRegistry.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/RigidBody.h"
#include "platform/physics/SphereCollider.h"

namespace kestrel::platform {

namespace {

// The fields every collider type shares.
template <class T> ComponentTypeBuilder<T> RegisterCollider(ComponentRegistry& registry) {
    ComponentTypeBuilder<T> builder = registry.Register<T>();
    // A pointer to an inherited member has the type of a Collider member; the cast turns it into a
    // member of T, the type being registered.
    builder.Field("isTrigger", static_cast<bool T::*>(&Collider::isTrigger))
        .Field("center", static_cast<glm::vec3 T::*>(&Collider::center));
    // Handing back the builder lets the caller chain further fields onto the same registration.
    return builder;
}

} // namespace

void RegisterPhysicsComponents(ComponentRegistry& registry) {
    RegisterCollider<BoxCollider>(registry).Field("size", &BoxCollider::size);
    RegisterCollider<SphereCollider>(registry).Field("radius", &SphereCollider::radius);
    RegisterCollider<CapsuleCollider>(registry)
        .Field("radius", &CapsuleCollider::radius)
        .Field("height", &CapsuleCollider::height);
    registry.Register<RigidBody>()
        .Field("mass", &RigidBody::mass)
        .Field("kinematic", &RigidBody::kinematic)
        .Field("freezeRotation", &RigidBody::freezeRotation);
}

} // namespace kestrel::platform
