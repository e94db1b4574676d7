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
    shape.Center *= GetTransform().GetLossyScale();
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
    const glm::vec3 half = shape.Type == ColliderShapeType::Box
                               ? shape.Size * 0.5f
                               : glm::vec3(shape.Radius, std::max(shape.Height * 0.5f, shape.Radius), shape.Radius);
    Bounds bounds{middle, middle};
    for (int i = 0; i < 8; ++i) {
        const glm::vec3 sign((i & 1) != 0 ? 1.0f : -1.0f, (i & 2) != 0 ? 1.0f : -1.0f, (i & 4) != 0 ? 1.0f : -1.0f);
        const glm::vec3 corner = middle + rotation * (sign * half);
        bounds.Min = glm::min(bounds.Min, corner);
        bounds.Max = glm::max(bounds.Max, corner);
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
