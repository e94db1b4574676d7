/*
 * Resolves a melee strike in one call: it gathers character colliders around the wielder, maps
 * each to its character, keeps the nearest one inside the forward cone and delivers a hit to it.
 * Directions and distances are compared on the horizontal plane, so a height difference matters
 * only to the sphere query.
 */
#include "platform/kit/Melee.h"

#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/kit/CharacterMotor.h"
#include "platform/kit/KitLayers.h"
#include "platform/kit/KitQueries.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsSystem.h"

#include <array>
#include <cmath>
#include <glm/geometric.hpp>

namespace kestrel::platform {

namespace {

constexpr std::size_t kMaxCandidates = 64;
// cos(60°): how far to the side of the wielder's forward a strike reaches.
constexpr float kStrikeCone = 0.5f;

} // namespace

bool Melee::Strike(SceneObject& wielder) {
    PhysicsSystem* physics = GetEngine().GetSystem<PhysicsSystem>();
    if (physics == nullptr) {
        return false;
    }
    const Transform& placement = wielder.GetTransform();
    const glm::vec3 origin = placement.GetPosition();
    glm::vec3 forward = placement.Forward();
    forward.y = 0.0f;
    // A wielder facing straight up or down has no horizontal direction, and normalizing a zero
    // vector would give NaN.
    if (glm::length(forward) < 1e-5f) {
        return false;
    }
    forward = glm::normalize(forward);

    std::array<Collider*, kMaxCandidates> colliders{};
    const std::size_t found = physics->OverlapSphere(origin, range, KitLayers::kCharacters, false, colliders);
    SceneObject* best = nullptr;
    float bestDistance = 0.0f;
    for (std::size_t i = 0; i < found; ++i) {
        SceneObject* character = detail::CharacterRoot(colliders[i]->GetSceneObject());
        // The wielder's own capsule is on the character layer too, so the query can return it.
        if (character == nullptr || character == &wielder) {
            continue;
        }
        glm::vec3 toward = character->GetTransform().GetPosition() - origin;
        toward.y = 0.0f;
        const float distance = glm::length(toward);
        // Forward (0, 0, 1) and a target at (1, 0, 1) give 0.71, which passes; (2, 0, 1) gives
        // 0.45 and is skipped. A target at the same horizontal spot has no direction and skips the
        // test.
        if (distance > 1e-5f && glm::dot(toward / distance, forward) < kStrikeCone) {
            continue;
        }
        if (best == nullptr || distance < bestDistance) {
            best = character;
            bestDistance = distance;
        }
    }
    if (best == nullptr) {
        return false;
    }
    // Blocking is tested after the choice, so a blocking nearest character stops the strike and no
    // farther one is tried.
    if (const auto* motor = best->FindComponent<CharacterMotor>(); motor != nullptr && motor->IsBlocking()) {
        return false;
    }
    Hit hit;
    hit.Position = best->GetTransform().GetPosition();
    hit.Normal = -forward;
    hit.Attacker = &wielder;
    hit.Damage = damage;
    detail::DeliverHit(*best, hit);
    return true;
}

} // namespace kestrel::platform
