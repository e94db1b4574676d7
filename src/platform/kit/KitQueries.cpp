/*
 * Basic queries behind the kit's weapons: they convert between compass angles and directions,
 * trace an object up to its character, deliver hits and cast rays that pass through one object's
 * own colliders. Melee, for example, resolves each overlapped collider with CharacterRoot and then
 * hands the chosen character to DeliverHit. None of these functions keeps state between calls.
 */
#include "platform/kit/KitQueries.h"

#include "platform/core/SceneObject.h"
#include "platform/kit/CharacterHealth.h"
#include "platform/kit/CharacterListener.h"
#include "platform/kit/CharacterMotor.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsSystem.h"

#include <cmath>
#include <glm/trigonometric.hpp>

namespace kestrel::platform::detail {

namespace {

// How far past a skipped hit the ray goes on, and how many own colliders it may pass.
constexpr float kSkipEpsilon = 0.001f;
constexpr int kMaxSkips = 8;

bool BelongsTo(const SceneObject& object, const SceneObject* owner) noexcept {
    return owner != nullptr && (&object == owner || object.GetTransform().IsChildOf(owner->GetTransform()));
}

} // namespace

// x comes first in atan2, so the angle starts at +z and grows towards +x: (1, 0, 0) gives 90. The
// y part is ignored.
float CompassAngle(glm::vec3 vector) noexcept {
    return glm::degrees(std::atan2(vector.x, vector.z));
}

glm::vec3 CompassVector(float angle) noexcept {
    const float radians = glm::radians(angle);
    return {std::sin(radians), 0.0f, std::cos(radians)};
}

SceneObject* CharacterRoot(const SceneObject& object) noexcept {
    if (CharacterMotor* motor = object.FindComponentAbove<CharacterMotor>()) {
        return &motor->GetSceneObject();
    }
    if (CharacterHealth* health = object.FindComponentAbove<CharacterHealth>()) {
        return &health->GetSceneObject();
    }
    return nullptr;
}

void DeliverHit(SceneObject& target, const Hit& hit) {
    if (auto* health = target.FindComponent<CharacterHealth>()) {
        health->Deal(hit);
    } else {
        DispatchToListeners(target, [&](CharacterListener& listener) { listener.OnHit(hit); });
    }
}

std::optional<PhysicsHit> RaycastIgnoring(PhysicsSystem& physics, glm::vec3 origin, glm::vec3 direction,
                                          float maxDistance, LayerMask mask, const SceneObject* ignore) {
    float travelled = 0.0f;
    for (int skip = 0; skip <= kMaxSkips; ++skip) {
        auto hit = physics.Raycast(origin, direction, maxDistance - travelled, mask, false);
        // Ownership is read from the collider, so a hit without one ends the search as a miss.
        if (!hit.has_value() || hit->Collider.IsNone()) {
            return std::nullopt;
        }
        if (!BelongsTo(hit->Collider->GetSceneObject(), ignore)) {
            // The last cast measured from the moved origin. With an own collider at 0.4 and a wall
            // 2.0 beyond the restart, the caller gets 2.401.
            hit->Distance += travelled;
            return hit;
        }
        // Distance and origin advance by the same step only if direction has unit length.
        travelled += hit->Distance + kSkipEpsilon;
        origin = hit->Point + direction * kSkipEpsilon;
        if (travelled >= maxDistance) {
            break;
        }
    }
    return std::nullopt;
}

} // namespace kestrel::platform::detail
