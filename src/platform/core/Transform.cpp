/*
 * Stores placement as local values and works out world values on demand by walking m_parent up to
 * the root, so moving a parent writes nothing to its children. World setters convert into the
 * parent's space and pass through the local setters, which store the value and call Touched to
 * stamp it with a new engine epoch. SetParent and DetachFromParent keep both sides of a link,
 * m_parent and the parent's m_children, in step.
 */
#include "platform/core/Transform.h"

#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

namespace kestrel::platform {

namespace {

// fmod keeps the sign of its input, so -450 gives -90 and then 270.
float Wrap360(float degrees) noexcept {
    float wrapped = std::fmod(degrees, 360.0f);
    if (wrapped < 0.0f) {
        wrapped += 360.0f;
    }
    // fmod of a tiny negative angle can round up to exactly 360.
    return wrapped >= 360.0f ? 0.0f : wrapped;
}

} // namespace

// Copies the local placement only; parent, children and change stamp start at their defaults, so
// the copy is not linked into the hierarchy.
Transform::Transform(const Transform& other)
    : Component(other), m_localPosition(other.m_localPosition), m_localRotation(other.m_localRotation),
      m_localScale(other.m_localScale) {}

Transform::~Transform() = default;

// The rightmost factor acts first: roll, then pitch, then yaw.
glm::quat Transform::QuatFromEuler(const glm::vec3& degrees) noexcept {
    const glm::vec3 r = glm::radians(degrees);
    const glm::quat yaw = glm::angleAxis(r.y, glm::vec3(0, 1, 0));
    const glm::quat pitch = glm::angleAxis(r.x, glm::vec3(1, 0, 0));
    const glm::quat roll = glm::angleAxis(r.z, glm::vec3(0, 0, 1));
    return yaw * pitch * roll;
}

glm::vec3 Transform::EulerFromQuat(const glm::quat& rotation) noexcept {
    // Inverse of yaw * pitch * roll: read pitch from the rotated forward's height, then yaw and
    // roll from the matrix terms that do not depend on the other angle.
    const glm::mat3 m = glm::mat3_cast(glm::normalize(rotation));
    // Column-major: m[col][row]. Forward = m[2], right = m[0], up = m[1].
    const float sinPitch = std::clamp(-m[2][1], -1.0f, 1.0f);
    const float pitch = std::asin(sinPitch);
    float yaw = 0.0f;
    float roll = 0.0f;
    // 0.9999 is a pitch of about 89.2 degrees. Beyond it the cosine of the pitch nears 0, and it
    // scales both arguments of each atan2 here, so the angles would be mostly rounding noise.
    if (std::abs(sinPitch) < 0.9999f) {
        yaw = std::atan2(m[2][0], m[2][2]);
        roll = std::atan2(m[0][1], m[1][1]);
    } else {
        // Looking straight up or down: yaw and roll turn about the same axis; put it all in yaw.
        yaw = std::atan2(-m[0][2], m[0][0]);
    }
    return {Wrap360(glm::degrees(pitch)), Wrap360(glm::degrees(yaw)), Wrap360(glm::degrees(roll))};
}

glm::vec3 Transform::GetPosition() const noexcept {
    return m_parent != nullptr ? m_parent->TransformPoint(m_localPosition) : m_localPosition;
}

void Transform::SetPosition(const glm::vec3& position) noexcept {
    SetLocalPosition(m_parent != nullptr ? m_parent->InverseTransformPoint(position) : position);
}

glm::quat Transform::GetRotation() const noexcept {
    return m_parent != nullptr ? m_parent->GetRotation() * m_localRotation : m_localRotation;
}

// World rotation is parent * local, so the parent's inverse goes on the left.
void Transform::SetRotation(const glm::quat& rotation) noexcept {
    SetLocalRotation(m_parent != nullptr ? glm::inverse(m_parent->GetRotation()) * rotation : rotation);
}

glm::vec3 Transform::GetLossyScale() const noexcept {
    return m_parent != nullptr ? m_parent->GetLossyScale() * m_localScale : m_localScale;
}

void Transform::SetLocalPosition(const glm::vec3& position) noexcept {
    m_localPosition = position;
    Touched();
}

void Transform::SetLocalRotation(const glm::quat& rotation) noexcept {
    // Normalizing here keeps rounding from building up over repeated Rotate calls.
    m_localRotation = glm::normalize(rotation);
    Touched();
}

void Transform::SetLocalScale(const glm::vec3& scale) noexcept {
    m_localScale = scale;
    Touched();
}

// The engine counter is raised before it is stored, so each stamp is newer than those before it.
// Children are not stamped. Without an owner there is no engine to reach, and the stamp stays as
// it was.
void Transform::Touched() noexcept {
    if (SceneObject* owner = OwnerOrNull()) {
        m_changedAt = ++owner->GetEngine().m_transformEpoch;
    }
}

SceneObject* Transform::OwnerOrNull() const noexcept {
    return HasOwner() ? &GetSceneObject() : nullptr;
}

// Scale, then rotate, then move, once per level up to the root. With scale 2, position x = 1 and
// no rotation or parent, local x = 3 becomes 7.
glm::vec3 Transform::TransformPoint(const glm::vec3& local) const noexcept {
    const glm::vec3 inParent = m_localRotation * (m_localScale * local) + m_localPosition;
    return m_parent != nullptr ? m_parent->TransformPoint(inParent) : inParent;
}

// Undoes TransformPoint from the root downwards, with the steps reversed at each level: x = 7
// becomes (7 - 1) / 2 = 3. An axis scaled to 0 has no inverse and gives 0.
glm::vec3 Transform::InverseTransformPoint(const glm::vec3& world) const noexcept {
    const glm::vec3 inParent = m_parent != nullptr ? m_parent->InverseTransformPoint(world) : world;
    const glm::vec3 unrotated = glm::inverse(m_localRotation) * (inParent - m_localPosition);
    const auto safeDivide = [](float value, float by) { return by != 0.0f ? value / by : 0.0f; };
    return {safeDivide(unrotated.x, m_localScale.x), safeDivide(unrotated.y, m_localScale.y),
            safeDivide(unrotated.z, m_localScale.z)};
}

void Transform::LookAt(const glm::vec3& target, const glm::vec3& worldUp) noexcept {
    const glm::vec3 from = GetPosition();
    const glm::vec3 direction = target - from;
    // A target closer than about 1e-6 units gives no usable direction, so the rotation is kept.
    if (glm::dot(direction, direction) < 1e-12f) {
        return;
    }
    const glm::vec3 forward = glm::normalize(direction);
    glm::vec3 right = glm::cross(worldUp, forward);
    if (glm::dot(right, right) < 1e-12f) {
        // Looking along the up axis: any right perpendicular to it will do.
        right = glm::cross(glm::vec3(0, 0, 1), forward);
        // Reached when worldUp and forward both run along z, which leaves the second cross product
        // at zero too.
        if (glm::dot(right, right) < 1e-12f) {
            right = glm::vec3(1, 0, 0);
        }
    }
    right = glm::normalize(right);
    const glm::vec3 up = glm::cross(forward, right);
    // The columns are the images of the x, y and z axes, so they must be in the order right, up,
    // forward.
    SetRotation(glm::quat_cast(glm::mat3(right, up, forward)));
}

bool Transform::SetParent(Transform* parent, bool keepWorld) {
    if (parent == m_parent) {
        return true;
    }
    // A cycle would make the walks up m_parent endless.
    if (parent == this || (parent != nullptr && parent->IsChildOf(*this))) {
        return false;
    }
    if (parent != nullptr && &parent->GetSceneObject().GetScene() != &GetSceneObject().GetScene()) {
        return false;
    }
    // These must be read before the link changes, because the getters go through m_parent.
    const glm::vec3 worldPosition = GetPosition();
    const glm::quat worldRotation = GetRotation();
    const glm::vec3 worldScale = GetLossyScale();
    const bool wasActive = GetSceneObject().IsShownInHierarchy();

    DetachFromParent();
    m_parent = parent;
    ++GetSceneObject().GetEngine().m_parentEpoch;
    // The object becomes the last child of its new parent; a null parent makes it a root.
    if (parent != nullptr) {
        parent->m_children.push_back(this);
    }
    GetSceneObject().NoteStructureChange();
    if (keepWorld) {
        SetPosition(worldPosition);
        SetRotation(worldRotation);
        const glm::vec3 parentScale = parent != nullptr ? parent->GetLossyScale() : glm::vec3(1.0f);
        // A world scale of 6 under a parent scale of 2 becomes a local 3. Where the parent's scale
        // is 0, the old world scale is taken as the local one.
        const auto safeDivide = [](float value, float by) { return by != 0.0f ? value / by : value; };
        SetLocalScale({safeDivide(worldScale.x, parentScale.x), safeDivide(worldScale.y, parentScale.y),
                       safeDivide(worldScale.z, parentScale.z)});
    } else {
        // The local values stay the same but the world placement may not, so the change is still
        // stamped.
        Touched();
    }
    // Compared only after the new links are in place, so activation is passed on just when the
    // move changed the outcome.
    const bool isActive = GetSceneObject().IsShownInHierarchy();
    if (wasActive != isActive) {
        GetSceneObject().PropagateActivation(isActive);
    }
    return true;
}

void Transform::DetachFromParent() noexcept {
    if (m_parent != nullptr) {
        std::erase(m_parent->m_children, this);
        if (m_parent->HasOwner()) {
            m_parent->GetSceneObject().NoteStructureChange();
        }
        m_parent = nullptr;
    }
}

Transform* Transform::Find(std::string_view name) const noexcept {
    // With duplicate names the first child in sibling order wins.
    const auto found = std::find_if(m_children.begin(), m_children.end(), [name](const Transform* child) {
        return child->GetSceneObject().GetName() == name;
    });
    return found != m_children.end() ? *found : nullptr;
}

Transform* Transform::FindPath(std::string_view path) noexcept {
    Transform* at = this;
    while (at != nullptr && !path.empty()) {
        const auto slash = path.find('/');
        // "Home/Play" finds Home, then looks for Play under it. Without a slash, substr takes the
        // whole rest. "Home/" ends at Home, while "Home//Play" looks for a child with an empty
        // name.
        at = at->Find(path.substr(0, slash));
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    }
    return at;
}

Transform& Transform::Root() noexcept {
    Transform* at = this;
    while (at->m_parent != nullptr) {
        at = at->m_parent;
    }
    return *at;
}

bool Transform::IsChildOf(const Transform& ancestor) const noexcept {
    // The walk starts at this transform, so it counts as a child of itself; SetParent relies on
    // this only for real descendants.
    for (const Transform* at = this; at != nullptr; at = at->m_parent) {
        if (at == &ancestor) {
            return true;
        }
    }
    return false;
}

// A root gives 0, the same as a first child. Otherwise this is a linear search whose result shifts
// when earlier siblings leave.
std::size_t Transform::GetSiblingIndex() const noexcept {
    if (m_parent == nullptr) {
        return 0;
    }
    const auto found = std::find(m_parent->m_children.begin(), m_parent->m_children.end(), this);
    return static_cast<std::size_t>(found - m_parent->m_children.begin());
}

} // namespace kestrel::platform
