#include "platform/physics/Collider.h"

#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/physics/RigidBody.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace kestrel::platform {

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
    const glm::vec3 scale = glm::abs(GetTransform().GetLossyScale());
    shape.center *= GetTransform().GetLossyScale();
    shape.size *= scale;
    if (shape.type == ColliderShapeType::Sphere) {
        shape.radius *= std::max({scale.x, scale.y, scale.z});
    } else if (shape.type == ColliderShapeType::Capsule) {
        shape.radius *= std::max(scale.x, scale.z);
        shape.height *= scale.y;
    }
    return shape;
}

Collider::Bounds Collider::GetBounds() const noexcept {
    const ColliderShape shape = WorldShape();
    const glm::vec3 position = HasOwner() ? GetTransform().GetPosition() : glm::vec3(0.0f);
    const glm::quat rotation = HasOwner() ? GetTransform().GetRotation() : glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
    const glm::vec3 middle = position + rotation * shape.center;
    if (shape.type == ColliderShapeType::Sphere) {
        return {middle - glm::vec3(shape.radius), middle + glm::vec3(shape.radius)};
    }
    const glm::vec3 half = shape.type == ColliderShapeType::Box
                               ? shape.size * 0.5f
                               : glm::vec3(shape.radius, std::max(shape.height * 0.5f, shape.radius), shape.radius);
    Bounds bounds{middle, middle};
    for (int i = 0; i < 8; ++i) {
        const glm::vec3 sign((i & 1) != 0 ? 1.0f : -1.0f, (i & 2) != 0 ? 1.0f : -1.0f, (i & 4) != 0 ? 1.0f : -1.0f);
        const glm::vec3 corner = middle + rotation * (sign * half);
        bounds.min = glm::min(bounds.min, corner);
        bounds.max = glm::max(bounds.max, corner);
    }
    return bounds;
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
