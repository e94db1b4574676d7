#pragma once
// Scene queries shared by the kit's weapons, grenades and alerts (not part of its interface).

#include "platform/kit/Hit.h"
#include "platform/physics/LayerMask.h"
#include "platform/physics/PhysicsHit.h"

#include <glm/vec3.hpp>
#include <optional>

namespace kestrel::platform {

class SceneObject;
class PhysicsSystem;

namespace detail {

// Compass angles: degrees clockwise from +z seen from above (a yaw of the Transform).
[[nodiscard]] float CompassAngle(glm::vec3 vector) noexcept;
// The unit horizontal vector of a compass angle.
[[nodiscard]] glm::vec3 CompassVector(float angle) noexcept;

// The character an object belongs to: the nearest of it and its ancestors with a CharacterMotor,
// else with a CharacterHealth; nullptr when there is none.
[[nodiscard]] SceneObject* CharacterRoot(const SceneObject& object) noexcept;
// Delivers hit to a struck object: through its CharacterHealth when it has one (which takes the
// damage and tells the listeners), else straight to its listeners.
void DeliverHit(SceneObject& target, const Hit& hit);
// The closest solid hit along the ray that does not belong to ignore (its colliders and those of
// its children); a ray that starts inside a collider never hits it.
[[nodiscard]] std::optional<PhysicsHit> RaycastIgnoring(PhysicsSystem& physics, glm::vec3 origin, glm::vec3 direction,
                                                        float maxDistance, LayerMask mask, const SceneObject* ignore);

} // namespace detail
} // namespace kestrel::platform
