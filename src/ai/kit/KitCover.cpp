/*
 * Turns a box in the scene into a line to stand on and keeps the claims of the actors using it.
 * The corner, closest-point and in-front queries all read Shape, which measures the box once and
 * reuses the result until the engine's transform epoch changes. Registering and unregistering both
 * drop the claims of gone actors before they touch the list.
 */
#include "ai/kit/KitCover.h"

#include "ai/world/Util.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/BoxCollider.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>

namespace kestrel::ai::kit {
namespace {

constexpr float kTinyLength = 0.00001f;
// Least dot product of the in-front test, for a fresh and for an old observer.
constexpr float kInFrontDot = 0.95f;
constexpr float kInFrontDotOld = 0.85f;

} // namespace

// The geometry cache is left out of the copy as well, so the copy measures its own box on first
// use.
Cover::Cover(const Cover& other)
    : platform::Component(other), ai::Cover(other), m_openLeft(other.m_openLeft), m_openRight(other.m_openRight),
      m_leftAdjacent(other.m_leftAdjacent), m_rightAdjacent(other.m_rightAdjacent) {}

void Cover::AtCreation() {
    if (Box() == nullptr) {
        GetEngine().GetLog().Warning("Cover on '" + GetSceneObject().GetName() +
                                     "' has no BoxCollider: it is treated as a point");
    }
}

platform::BoxCollider* Cover::Box() const noexcept {
    return HasOwner() ? GetSceneObject().FindComponentBelow<platform::BoxCollider>(true) : nullptr;
}

const Cover::Geometry& Cover::Shape() const {
    if (!HasOwner()) {
        return m_geometry;
    }
    const std::uint64_t epoch = GetEngine().TransformEpoch();
    // The flag is needed beside the epoch: m_geometryEpoch starts at 0, which could match the
    // engine's epoch before anything was measured.
    if (m_hasGeometry && epoch == m_geometryEpoch) {
        return m_geometry;
    }
    m_hasGeometry = true;
    m_geometryEpoch = epoch;

    const platform::BoxCollider* box = Box();
    const platform::Transform& transform = box != nullptr ? box->GetTransform() : GetTransform();
    glm::vec3 forward = GetTransform().Forward();
    forward.y = 0.0f;
    const float forwardLength = glm::length(forward);
    // A forward pointing straight up or down has no horizontal part, so +z stands in and the
    // division by almost zero is avoided.
    forward = forwardLength < kTinyLength ? glm::vec3(0.0f, 0.0f, 1.0f) : forward / forwardLength;
    // Forward (0, 0, 1) gives right (1, 0, 0), and forward (1, 0, 0) gives (0, 0, -1); the length
    // stays 1 because forward is horizontal.
    const glm::vec3 right(forward.z, 0.0f, -forward.x);

    glm::vec3 center = transform.GetPosition();
    glm::vec3 half(0.0f);
    float bottom = center.y;
    float top = center.y;
    if (box != nullptr) {
        center = transform.TransformPoint(box->center);
        // The absolute value keeps the half size positive under a mirrored scale: size 4 at scale
        // -1 still gives 2.
        half = glm::abs(box->size * transform.GetLossyScale()) * 0.5f;
        const platform::Collider::Bounds bounds = box->GetBounds();
        bottom = bounds.Min.y;
        top = bounds.Max.y;
    }
    // The box's own axes when it is turned like its cover object (the usual case).
    const glm::vec3 back = center - forward * half.z;
    m_geometry.forward = forward;
    m_geometry.right = right;
    // With center (0, 1, 0), half (2, 1, 0.5) and forward +z, back is (0, 1, -0.5) and the ends
    // lie at x -2 and 2 on that face.
    m_geometry.leftEnd = back - right * half.x;
    m_geometry.rightEnd = back + right * half.x;
    m_geometry.bottom = bottom;
    m_geometry.top = top;
    return m_geometry;
}

float Cover::Angle() const {
    return ai::Util::HorizontalAngle(Shape().forward);
}

KitRef<ai::Cover> Cover::LeftAdjacent() const {
    return m_leftAdjacent ? KitRef<ai::Cover>(m_leftAdjacent.Get()) : KitRef<ai::Cover>();
}

KitRef<ai::Cover> Cover::RightAdjacent() const {
    return m_rightAdjacent ? KitRef<ai::Cover>(m_rightAdjacent.Get()) : KitRef<ai::Cover>();
}

glm::vec3 Cover::LeftCorner(float y, float offset) const {
    const Geometry& shape = Shape();
    // A positive offset moves the corner outward past the end, a negative one moves it inward
    // along the line.
    glm::vec3 corner = shape.leftEnd - shape.right * offset;
    corner.y = y;
    return corner;
}

glm::vec3 Cover::RightCorner(float y, float offset) const {
    const Geometry& shape = Shape();
    glm::vec3 corner = shape.rightEnd + shape.right * offset;
    corner.y = y;
    return corner;
}

glm::vec3 Cover::ClosestPointTo(glm::vec3 point, float sideRadius, float frontRadius) const {
    const Geometry& shape = Shape();
    glm::vec3 a = shape.leftEnd;
    glm::vec3 b = shape.rightEnd;
    // An inset wider than half the cover leaves its middle.
    const float halfLength = glm::distance(a, b) * 0.5f;
    const float inset = std::min(sideRadius, halfLength);
    a += shape.right * inset;
    b -= shape.right * inset;
    // Both ends take the point's height, so a difference in height has no part in the search for
    // the closest point.
    a.y = point.y;
    b.y = point.y;
    return ai::Util::FindClosestToPath(a, b, point) - shape.forward * frontRadius;
}

bool Cover::IsInFront(glm::vec3 observer, bool isOld) const {
    const glm::vec3 toCover = ClosestPointTo(observer, 0.0f, 0.0f) - observer;
    const float length = glm::length(toCover);
    // An observer standing on the line has no direction to it, and normalizing would divide by
    // zero.
    if (length < kTinyLength) {
        return false;
    }
    // The dot product is high when the observer looks at the line along Forward, from the standing
    // side. A fresh observer must be within about 18 degrees of it and an old one within about 32,
    // so small movements near the limit don't flip the answer.
    return glm::dot(toCover / length, Shape().forward) >= (isOld ? kInFrontDotOld : kInFrontDot);
}

void Cover::RegisterUser(const KitRef<IBaseActor>& actor, glm::vec3 position) {
    SweepGoneUsers();
    if (actor.IsNone()) {
        return;
    }
    for (CoverUser& user : m_users) {
        if (user.Actor == actor) {
            // Renewing a claim only moves its point, which keeps one entry for each actor.
            user.Position = position;
            return;
        }
    }
    m_users.push_back({actor, position});
}

void Cover::UnregisterUser(const KitRef<IBaseActor>& actor) {
    SweepGoneUsers();
    std::erase_if(m_users, [&](const CoverUser& user) { return user.Actor == actor; });
}

void Cover::SweepGoneUsers() {
    std::erase_if(m_users, [](const CoverUser& user) { return user.Actor.IsNone(); });
}

} // namespace kestrel::ai::kit
