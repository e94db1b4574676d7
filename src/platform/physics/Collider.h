#pragma once
// Collider: base of the collider components (BoxCollider, SphereCollider, CapsuleCollider).
//
// A collider puts its object's shape into the scene's PhysicsSystem from its AtCreation until its
// destruction; it takes part in queries and contacts while it is enabled on an active object.
// The physics layer is its object's layer. A collider on an object with a RigidBody (or below one)
// moves with that body; without one it is static geometry, moved only by code.
//
// Ownership: the object owns the component; the PhysicsSystem holds a plain pointer to it from
// AtCreation to OnDestroy (or the destructor, for colliders destroyed without ever waking).

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/physics/ColliderDef.h"
#include "platform/physics/ColliderId.h"
#include "platform/physics/ColliderShape.h"

#include <cstdint>
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

namespace kestrel::platform {

class PhysicsSystem;
class RigidBody;
class Transform;

class Collider : public Component {
public:
    // World-space axis-aligned box around the collider.
    struct Bounds {
        glm::vec3 Min{0.0f};
        glm::vec3 Max{0.0f};
        [[nodiscard]] glm::vec3 Size() const noexcept { return Max - Min; }
        [[nodiscard]] glm::vec3 Center() const noexcept { return (Min + Max) * 0.5f; }
    };

    ~Collider() override;

    bool isTrigger = false;
    // Centre of the shape in the object's frame (scaled with the object).
    glm::vec3 center{0.0f};

    // The rigid body this collider moves with (on its object or an ancestor), or nullptr.
    [[nodiscard]] RigidBody* AttachedBody() const noexcept;
    [[nodiscard]] Bounds GetBounds() const noexcept;
    // GetBounds().Size().y, the same number to the bit, without turning the box's corners when the
    // collider stands upright (turned about the vertical alone): a character's height every frame.
    [[nodiscard]] float BoundsHeight() const noexcept;
    // The shape in the object's frame before scaling; the derived types fill it from their fields.
    [[nodiscard]] virtual ColliderShape LocalShape() const noexcept = 0;
    // The shape scaled by the object's world scale.
    [[nodiscard]] ColliderShape WorldShape() const noexcept;
    // Its id in the physics world; null before AtCreation or without a PhysicsSystem.
    [[nodiscard]] ColliderId Id() const noexcept { return m_id; }

protected:
    Collider() = default;
    // A copy (template instance) gets its own physics object when it wakes.
    Collider(const Collider& other) : Component(other), isTrigger(other.isTrigger), center(other.center) {}

    void AtCreation() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    friend class PhysicsSystem;

    // What the world was last told, so the system notices changes made by code.
    struct Synced {
        ColliderDef Def;
        glm::vec3 Scale{1.0f};
        // The authored shape fields last taken.
        ColliderShape Local;
        // The engine's TransformEpoch when the placement was last taken (or later: a collider
        // passed over because nothing on its way up changed may keep an older value).
        std::uint64_t PlacedAt = 0;
        // Its object's transform, kept for the every-frame polls (the same for the collider's life).
        const Transform* ObjectTransform = nullptr;
        // The rigid body it moves with, as found when the system's body epoch was BodyEpoch (0:
        // never looked for): a search up the hierarchy is made again only after a structural
        // change (a body, a collider or a trigger flag changed, or a parent).
        Ref<RigidBody> Body;
        std::uint64_t BodyEpoch = 0;
        bool HasBody = false;
        // It is its body's own collider (the body's shape).
        bool OwnsBody = false;
        // Moves with a rigid body whose own body is another collider.
        bool Follower = false;
    };

    PhysicsSystem* m_system = nullptr;
    ColliderId m_id;
    Synced m_synced;
};

} // namespace kestrel::platform
