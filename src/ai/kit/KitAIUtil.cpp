#include "ai/kit/KitAIUtil.h"

#include "ai/kit/BaseActor.h"
#include "ai/kit/KitActors.h"
#include "ai/kit/KitNavigationPath.h"
#include "platform/core/Engine.h"
#include "platform/kit/KitLayers.h"
#include "platform/navigation/NavMesh.h"
#include "platform/navigation/NavigationSystem.h"
#include "platform/physics/PhysicsSystem.h"

#include <cmath>
#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

namespace kestrel::ai::kit {
namespace {

constexpr float kTinyLength = 0.00001f;

// The horizontal part of v, normalised; zero when it is shorter than kTinyLength.
[[nodiscard]] glm::vec3 FlatDirection(glm::vec3 v) noexcept {
    v.y = 0.0f;
    const float length = glm::length(v);
    return length < kTinyLength ? glm::vec3(0.0f) : v / length;
}

// Whether target is at most maxDistance from top (false for a NaN distance).
[[nodiscard]] bool IsWithin(glm::vec3 top, glm::vec3 target, float maxDistance) noexcept {
    return glm::length(target - top) <= maxDistance;
}

} // namespace

AIUtil::AIUtil(platform::Engine& engine, const kit::Actors& registry)
    : m_engine(&engine), m_registry(&registry), m_colliders(kCharacterColliderCapacity, nullptr) {}

platform::PhysicsSystem* AIUtil::Physics() const noexcept {
    return m_engine->GetSystem<platform::PhysicsSystem>();
}

platform::NavMesh* AIUtil::Navigation() const noexcept {
    platform::NavigationSystem* navigation = m_engine->GetSystem<platform::NavigationSystem>();
    return navigation != nullptr ? &navigation->Mesh() : nullptr;
}

int AIUtil::FindActors(glm::vec3 position, float radius, bool ignoreDead, const IBaseActor* ignore) {
    const int previous = m_count;
    m_count = 0;
    platform::PhysicsSystem* physics = Physics();
    const std::size_t found =
        physics == nullptr || !(radius >= 0.0f)
            ? 0
            : physics->OverlapSphere(position, radius, platform::KitLayers::kCharacters, true, std::span(m_colliders));
    for (std::size_t i = 0; i < found && m_count < kActorCapacity; ++i) {
        BaseActor* actor = m_registry->FindByCollider(*m_colliders[i]);
        if (actor == nullptr || static_cast<const IBaseActor*>(actor) == ignore || (ignoreDead && !actor->IsAlive())) {
            continue;
        }
        // Queries from nearby points find much the same characters in the same order: a slot
        // that already holds this one keeps it, sparing the reference's release and retain.
        KitRef<IBaseActor>& slot = m_actors[static_cast<std::size_t>(m_count++)];
        if (slot.Get() != static_cast<IBaseActor*>(actor)) {
            slot = KitRef<IBaseActor>(actor);
        }
    }
    for (int i = m_count; i < previous; ++i) {
        m_actors[static_cast<std::size_t>(i)].Reset();
    }
    return m_count;
}

bool AIUtil::IsInSight(const ai::Actor& actor, glm::vec3 target, float maxDistance, float fieldOfView,
                       float obstacleObstructionDistance) {
    // Most points the perception tests (pending spawns and deaths all over the level) are out of
    // range: the head direction, which asks the motor, is read only for those within it.
    const glm::vec3 top = actor.StandingTopPosition();
    if (!IsWithin(top, target, maxDistance)) {
        return false;
    }
    return IsInSightFrom(top, actor.HeadDirection(), target, maxDistance, fieldOfView, obstacleObstructionDistance);
}

bool AIUtil::IsInSightFrom(glm::vec3 top, glm::vec3 headDirection, glm::vec3 target, float maxDistance,
                           float fieldOfView, float obstacleObstructionDistance) {
    if (!IsWithin(top, target, maxDistance)) {
        return false;
    }
    const glm::vec3 toTarget = target - top;
    // A point straight above or below the head needs no turn: its horizontal angle counts as 0.
    const glm::vec3 head = FlatDirection(headDirection);
    const glm::vec3 flat = FlatDirection(toTarget);
    if (head != glm::vec3(0.0f) && flat != glm::vec3(0.0f)) {
        const float angle = glm::degrees(std::acos(glm::clamp(glm::dot(head, flat), -1.0f, 1.0f)));
        if (angle > fieldOfView * 0.5f) {
            return false;
        }
    }
    const float horizontal = glm::length(glm::vec3(toTarget.x, 0.0f, toTarget.z));
    return horizontal < obstacleObstructionDistance || !IsObstructed(top, target, kSightObstructionThreshold);
}

bool AIUtil::IsObstructed(glm::vec3 origin, glm::vec3 target, float threshold) {
    platform::PhysicsSystem* physics = Physics();
    const float distance = glm::distance(origin, target);
    if (physics == nullptr || distance < kTinyLength) {
        return false;
    }
    const auto hit = physics->Raycast(origin, (target - origin) / distance, distance + kObstructionOvershoot,
                                      platform::KitLayers::kGeometry, false);
    return hit && hit->Distance <= distance && distance - hit->Distance >= threshold;
}

bool AIUtil::IsNavigationBlocked(glm::vec3 origin, glm::vec3 target) {
    const platform::NavMesh* navigation = Navigation();
    // Without a mesh every line is blocked, as on an empty mesh.
    return navigation == nullptr || navigation->IsStraightLineBlocked(origin, target);
}

bool AIUtil::GetClosestStandablePosition(glm::vec3& position) {
    const platform::NavMesh* navigation = Navigation();
    if (navigation == nullptr) {
        return false;
    }
    const auto closest = navigation->ClosestPoint(position, kStandableDistance);
    if (!closest) {
        return false;
    }
    position = *closest;
    return true;
}

void AIUtil::Path(std::unique_ptr<ai::NavigationPath>& path, glm::vec3 source, glm::vec3 target) {
    if (dynamic_cast<kit::NavigationPath*>(path.get()) == nullptr) {
        path = std::make_unique<kit::NavigationPath>();
    }
    auto& kitPath = static_cast<kit::NavigationPath&>(*path);
    const platform::NavMesh* navigation = Navigation();
    if (navigation == nullptr) {
        kitPath.Path().Clear();
        return;
    }
    GetClosestStandablePosition(source);
    GetClosestStandablePosition(target);
    navigation->CalculatePath(source, target, platform::kAllNavAreas, kitPath.Path());
}

} // namespace kestrel::ai::kit
