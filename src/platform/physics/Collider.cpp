#include "platform/physics/Collider.h"

#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/physics/RigidBody.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace kestrel::platform {

namespace {

// Half the sides of the box that GetBounds turns with the collider (boxes and capsules).
glm::vec3 HalfExtents(const ColliderShape& shape) noexcept {
    return shape.Type == ColliderShapeType::Box
               ? shape.Size * 0.5f
               : glm::vec3(shape.Radius, std::max(shape.Height * 0.5f, shape.Radius), shape.Radius);
}

} // namespace

Collider::~Collider() {
    if (m_system != nullptr) {
        m_system->Detach(*this, false);
    }
}

RigidBody* Collider::AttachedBody() const noexcept {
    return HasOwner() ? GetSceneObject().FindComponentAbove<RigidBody>() : nullptr;
}

ColliderShape Collider::WorldShape() const noexcept {
    ColliderShape shape = LocalShape();
    if (!HasOwner()) {
        return shape;
    }
    const glm::vec3 lossyScale = GetTransform().GetLossyScale();
    const glm::vec3 scale = glm::abs(lossyScale);
    shape.Center *= lossyScale;
    shape.Size *= scale;
    if (shape.Type == ColliderShapeType::Sphere) {
        shape.Radius *= std::max({scale.x, scale.y, scale.z});
    } else if (shape.Type == ColliderShapeType::Capsule) {
        shape.Radius *= std::max(scale.x, scale.z);
        shape.Height *= scale.y;
    }
    return shape;
}

Collider::Bounds Collider::GetBounds() const noexcept {
    const ColliderShape shape = WorldShape();
    const glm::vec3 position = HasOwner() ? GetTransform().GetPosition() : glm::vec3(0.0f);
    const glm::quat rotation = HasOwner() ? GetTransform().GetRotation() : glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
    const glm::vec3 middle = position + rotation * shape.Center;
    if (shape.Type == ColliderShapeType::Sphere) {
        return {middle - glm::vec3(shape.Radius), middle + glm::vec3(shape.Radius)};
    }
    const glm::vec3 half = HalfExtents(shape);
    Bounds bounds{middle, middle};
    for (int i = 0; i < 8; ++i) {
        const glm::vec3 sign((i & 1) != 0 ? 1.0f : -1.0f, (i & 2) != 0 ? 1.0f : -1.0f, (i & 4) != 0 ? 1.0f : -1.0f);
        const glm::vec3 corner = middle + rotation * (sign * half);
        bounds.Min = glm::min(bounds.Min, corner);
        bounds.Max = glm::max(bounds.Max, corner);
    }
    return bounds;
}

// A rotation whose x and z parts are zero turns a vector without changing its y at all (glm's
// q * v adds to v.y only products with those parts, zeros while every number stays finite), so
// each corner of GetBounds lies at the middle's height plus or minus the half height, bit for bit,
// and the same minimum and maximum give its height. Numbers far too large to keep the products
// finite, a zero height (whose sign could differ) and any tilted collider take the full
// computation.
float Collider::BoundsHeight() const noexcept {
    if (!HasOwner()) {
        return GetBounds().Size().y;
    }
    const Transform& transform = GetTransform();
    const glm::quat rotation = transform.GetRotation();
    const ColliderShape shape = WorldShape();
    const glm::vec3 half = HalfExtents(shape);
    const float middle = transform.GetPosition().y + shape.Center.y;
    // Their sum below 1e30 keeps each of them below it (NaN and infinities fail the comparison).
    const float magnitude = std::fabs(shape.Center.x) + std::fabs(shape.Center.y) + std::fabs(shape.Center.z) +
                            std::fabs(half.x) + std::fabs(half.y) + std::fabs(half.z) + std::fabs(shape.Radius) +
                            std::fabs(middle);
    if (rotation.x != 0.0f || rotation.z != 0.0f || !(std::fabs(rotation.y) <= 2.0f) ||
        !(std::fabs(rotation.w) <= 2.0f) || !(magnitude < 1e30f)) {
        return GetBounds().Size().y;
    }
    float height = 0.0f;
    if (shape.Type == ColliderShapeType::Sphere) {
        height = (middle + shape.Radius) - (middle - shape.Radius);
    } else {
        const float low = middle - half.y;
        const float high = middle + half.y;
        height = std::max(middle, std::max(low, high)) - std::min(middle, std::min(low, high));
    }
    return height != 0.0f ? height : GetBounds().Size().y;
}

void Collider::AtCreation() {
    if (PhysicsSystem* system = GetEngine().GetSystem<PhysicsSystem>()) {
        system->Attach(*this);
    }
}

void Collider::OnEnable() {
    if (m_system != nullptr) {
        m_system->SetColliderEnabled(*this, true);
    }
}

void Collider::OnDisable() {
    if (m_system != nullptr) {
        m_system->SetColliderEnabled(*this, false);
    }
}

void Collider::OnDestroy() {
    if (m_system != nullptr) {
        m_system->Detach(*this, true);
    }
}

} // namespace kestrel::platform
