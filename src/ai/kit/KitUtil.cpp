/*
 * Answers the AI's spatial questions from the engine's transforms and physics system, and its
 * random draws from the engine's generator. The physics system is looked up for each query, and
 * without one a line counts as unobstructed and an overlap as empty. The overlap results stay in
 * member buffers that the next overlap overwrites.
 */
#include "ai/kit/KitUtil.h"

#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/kit/KitLayers.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsSystem.h"

#include <glm/geometric.hpp>

namespace kestrel::ai::kit {
namespace {

// Steps past a skipped hit so that the next ray does not find the same surface again.
constexpr float kSkipStep = 0.01f;

// Climbs from the object through its parents, so ignoring a character's root also ignores
// colliders on its child objects. The comparison is with scene objects, so ignore has to be one to
// match.
[[nodiscard]] bool BelongsTo(const platform::SceneObject& object, const platform::Object* ignore) noexcept {
    for (const platform::Transform* at = &object.GetTransform(); at != nullptr; at = at->GetParent()) {
        if (&at->GetSceneObject() == ignore) {
            return true;
        }
    }
    return false;
}

} // namespace

platform::PhysicsSystem* Util::Physics() const noexcept {
    return m_engine->GetSystem<platform::PhysicsSystem>();
}

// Asked for every target and every pending spawn or death the perception tests: the object's kind
// picks the cast, which costs a fraction of a dynamic_cast.
glm::vec3 Util::GetPosition(const platform::Object& sceneObject) const {
    switch (sceneObject.Kind()) {
    case platform::ObjectKind::SceneObject:
        return static_cast<const platform::SceneObject&>(sceneObject).GetTransform().GetPosition();
    case platform::ObjectKind::Component:
        // The owner is checked before the transform is asked for; a component without one gets the
        // zero vector, like any other kind of object.
        if (const auto& component = static_cast<const platform::Component&>(sceneObject); component.HasOwner()) {
            return component.GetTransform().GetPosition();
        }
        break;
    default:
        break;
    }
    return glm::vec3(0.0f);
}

glm::vec3 Util::GetClosestStaticHit(glm::vec3 origin, glm::vec3 target, float minDistance, const ObjectRef& ignore) {
    platform::PhysicsSystem* physics = Physics();
    const glm::vec3 line = target - origin;
    const float length = glm::length(line);
    // A zero length must leave here, before it is used as a divisor.
    if (physics == nullptr || length <= 0.0f) {
        return target;
    }
    const glm::vec3 direction = line / length;
    const platform::Object* ignored = ignore.Get();
    float travelled = 0.0f;
    for (int skipped = 0; skipped <= kMaxSkippedHits && travelled < length; ++skipped) {
        const auto hit = physics->Raycast(origin + direction * travelled, direction, length - travelled,
                                          platform::KitLayers::kGeometry, false);
        if (!hit) {
            return target;
        }
        const platform::Collider* collider = hit->Collider.Get();
        // Measured from origin rather than from the start of this ray, so that it compares with
        // minDistance.
        const float distance = travelled + hit->Distance;
        const bool isStatic = collider != nullptr && collider->AttachedBody() == nullptr;
        const bool isIgnored =
            collider != nullptr && ignored != nullptr && BelongsTo(collider->GetSceneObject(), ignored);
        if (isStatic && !isIgnored && distance >= minDistance) {
            return origin + direction * distance;
        }
        // With minDistance 1 on a line of length 10, a hit at 0.4 is skipped and the next ray
        // starts at 0.41 with 9.59 left; a hit 3 further on is returned at 3.41.
        travelled = distance + kSkipStep;
    }
    return target;
}

int Util::OverlapCovers(glm::vec3 position, float radius) {
    // The old references are dropped before the physics check, so Colliders() is empty after a
    // call without physics and no entry past the new count keeps an old object.
    for (int i = 0; i < m_count; ++i) {
        m_objects[static_cast<std::size_t>(i)].Reset();
    }
    m_count = 0;
    platform::PhysicsSystem* physics = Physics();
    if (physics == nullptr) {
        return 0;
    }
    const std::size_t found =
        physics->OverlapSphere(position, radius, platform::KitLayers::kCover, true, std::span(m_colliders));
    for (std::size_t i = 0; i < found; ++i) {
        m_objects[i] = ObjectRef(&m_colliders[i]->GetSceneObject());
    }
    m_count = static_cast<int>(found);
    return m_count;
}

float Util::RandomRange(float min, float max) {
    return m_engine->GetRandom().Range(min, max);
}

int Util::RandomRange(int min, int maxExclusive) {
    return m_engine->GetRandom().Range(min, maxExclusive);
}

} // namespace kestrel::ai::kit
