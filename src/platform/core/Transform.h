#pragma once
// Placement of a scene object: local position, rotation and scale relative to its parent, and the
// parent/children hierarchy. Every SceneObject has exactly one Transform, its first component.
//
// Axes: y up, +z forward, +x right. Euler angles are in degrees and applied z, then x, then y
// (roll, pitch, yaw), so a yaw of +90 turns forward (+z) to the right (+x) and a pitch of +90
// points forward down.

#include "platform/core/Component.h"

#include <cstddef>
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>
#include <string_view>
#include <vector>

namespace kestrel::platform {

class Transform final : public Component {
public:
    Transform() = default;
    ~Transform() override;

    // World placement.
    [[nodiscard]] glm::vec3 GetPosition() const noexcept;
    void SetPosition(const glm::vec3& position) noexcept;
    [[nodiscard]] glm::quat GetRotation() const noexcept;
    void SetRotation(const glm::quat& rotation) noexcept;
    [[nodiscard]] glm::vec3 GetEulerAngles() const noexcept { return EulerFromQuat(GetRotation()); }
    void SetEulerAngles(const glm::vec3& degrees) noexcept { SetRotation(QuatFromEuler(degrees)); }
    // Product of the scales up the hierarchy (ignores skew from rotated, non-uniform parents).
    [[nodiscard]] glm::vec3 GetLossyScale() const noexcept;

    // Placement relative to the parent.
    [[nodiscard]] const glm::vec3& GetLocalPosition() const noexcept { return m_localPosition; }
    void SetLocalPosition(const glm::vec3& position) noexcept;
    [[nodiscard]] const glm::quat& GetLocalRotation() const noexcept { return m_localRotation; }
    void SetLocalRotation(const glm::quat& rotation) noexcept;
    [[nodiscard]] glm::vec3 GetLocalEulerAngles() const noexcept { return EulerFromQuat(m_localRotation); }
    void SetLocalEulerAngles(const glm::vec3& degrees) noexcept { SetLocalRotation(QuatFromEuler(degrees)); }
    [[nodiscard]] const glm::vec3& GetLocalScale() const noexcept { return m_localScale; }
    void SetLocalScale(const glm::vec3& scale) noexcept;

    [[nodiscard]] glm::vec3 Forward() const noexcept { return GetRotation() * glm::vec3(0, 0, 1); }
    [[nodiscard]] glm::vec3 Right() const noexcept { return GetRotation() * glm::vec3(1, 0, 0); }
    [[nodiscard]] glm::vec3 Up() const noexcept { return GetRotation() * glm::vec3(0, 1, 0); }

    [[nodiscard]] glm::vec3 TransformPoint(const glm::vec3& local) const noexcept;
    [[nodiscard]] glm::vec3 InverseTransformPoint(const glm::vec3& world) const noexcept;
    [[nodiscard]] glm::vec3 TransformDirection(const glm::vec3& local) const noexcept { return GetRotation() * local; }
    [[nodiscard]] glm::vec3 InverseTransformDirection(const glm::vec3& world) const noexcept {
        return glm::inverse(GetRotation()) * world;
    }
    // Turns forward toward target (world), keeping up as close to worldUp as it can.
    void LookAt(const glm::vec3& target, const glm::vec3& worldUp = glm::vec3(0, 1, 0)) noexcept;
    void Translate(const glm::vec3& worldOffset) noexcept { SetPosition(GetPosition() + worldOffset); }
    // Rotates by Euler angles (degrees) about the object's own axes.
    void Rotate(const glm::vec3& degrees) noexcept { SetLocalRotation(m_localRotation * QuatFromEuler(degrees)); }

    // Hierarchy.
    [[nodiscard]] Transform* GetParent() const noexcept { return m_parent; }
    // Re-parents. With keepWorld the object stays where it is in the world and its local placement
    // changes; without it the local placement is kept and the object moves with the new parent.
    // Refuses (returns false) to parent an object to itself or to one of its descendants, or across
    // scenes.
    bool SetParent(Transform* parent, bool keepWorld = true);
    [[nodiscard]] std::size_t ChildCount() const noexcept { return m_children.size(); }
    [[nodiscard]] Transform* GetChild(std::size_t index) const noexcept {
        return index < m_children.size() ? m_children[index] : nullptr;
    }
    [[nodiscard]] const std::vector<Transform*>& Children() const noexcept { return m_children; }
    // The direct child with this name, or nullptr.
    [[nodiscard]] Transform* Find(std::string_view name) const noexcept;
    // The descendant at a path of child names ("Home/Play"); itself for an empty path; nullptr
    // when a name is missing.
    [[nodiscard]] Transform* FindPath(std::string_view path) noexcept;
    [[nodiscard]] Transform& Root() noexcept;
    [[nodiscard]] bool IsChildOf(const Transform& ancestor) const noexcept;
    [[nodiscard]] std::size_t GetSiblingIndex() const noexcept;
    // The engine's TransformEpoch at this transform's last change of its own placement (0 before
    // any): the world placement changed since epoch e when this or an ancestor changed after e.
    [[nodiscard]] std::uint64_t ChangedAt() const noexcept { return m_changedAt; }

    // Euler conversions in the engine's convention (degrees, each angle in [0, 360)).
    [[nodiscard]] static glm::quat QuatFromEuler(const glm::vec3& degrees) noexcept;
    [[nodiscard]] static glm::vec3 EulerFromQuat(const glm::quat& rotation) noexcept;

private:
    friend class Engine;
    friend class SceneObject;
    friend class Scene;

    Transform(const Transform& other);
    void DetachFromParent() noexcept;
    // Tells the engine that a placement changed (physics re-syncs from it).
    void Touched() noexcept;
    [[nodiscard]] SceneObject* OwnerOrNull() const noexcept;

    glm::vec3 m_localPosition{0.0f};
    glm::quat m_localRotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 m_localScale{1.0f};
    Transform* m_parent = nullptr;
    std::vector<Transform*> m_children;
    std::uint64_t m_changedAt = 0;
};

} // namespace kestrel::platform
