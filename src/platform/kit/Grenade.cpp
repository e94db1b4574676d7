/*
 * Carries a thrown grenade along a precomputed path and turns the end of its fuse into damage, an
 * alert and the removal of its object. Activate stores the path and two game times, the throw and
 * the blast; Update derives the position from the time elapsed since the throw, so the flight does
 * not depend on the frame rate, and calls Explode when the blast is due. Explode can also be
 * called directly, with or without a throw before it.
 */
#include "platform/kit/Grenade.h"

#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/kit/AlertBroadcast.h"
#include "platform/kit/KitLayers.h"
#include "platform/kit/KitQueries.h"
#include "platform/kit/KitSystem.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsSystem.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <glm/geometric.hpp>
#include <vector>

namespace kestrel::platform {

namespace {

// Counts colliders, not characters: one with several colliders takes several places in the overlap
// buffer.
constexpr std::size_t kMaxVictims = 256;
// The blast is blocked by geometry between a point just above the grenade and the victim's chest.
constexpr float kBlastLift = 0.2f;
constexpr float kChestHeight = 1.0f;

} // namespace

GrenadeDescription Grenade::Description() const noexcept {
    // MaxDrop keeps its default, as a grenade has no field for it.
    GrenadeDescription description;
    description.Gravity = Gravity;
    return description;
}

glm::vec3 Grenade::Position() const noexcept {
    return GetTransform().GetPosition();
}

float Grenade::SecondsLeft() const noexcept {
    if (!m_activated) {
        return Fuse;
    }
    if (m_exploded) {
        return 0.0f;
    }
    return static_cast<float>(std::max(0.0, m_explodeAt - GetEngine().GetTime().GameTime()));
}

void Grenade::Activate(SceneObject* thrower, std::span<const glm::vec3> path, float step) {
    // A second call changes nothing, so a burning fuse cannot be restarted or its thrower
    // replaced.
    if (m_activated) {
        return;
    }
    const double now = GetEngine().GetTime().GameTime();
    m_activated = true;
    m_thrower = thrower;
    m_thrownAt = now;
    m_explodeAt = now + static_cast<double>(std::max(Fuse, 0.0f));
    m_path.assign(path.begin(), path.end());
    // Update divides by the step, so zero, a negative value or NaN is replaced by 0.05 seconds.
    m_step = step > 0.0f ? step : 0.05f;
    if (!m_path.empty()) {
        GetTransform().SetPosition(m_path.front());
    }
}

void Grenade::OnEnable() {
    if (KitSystem* kit = KitSystem::Find(GetEngine())) {
        kit->Grenades().Add(*this);
    }
}

void Grenade::OnDisable() {
    if (KitSystem* kit = KitSystem::Find(GetEngine())) {
        kit->Grenades().Remove(*this);
    }
}

void Grenade::Update() {
    if (!m_activated || m_exploded) {
        return;
    }
    const double now = GetEngine().GetTime().GameTime();
    if (m_path.size() > 1) {
        // Elapsed time in units of path points: with a step of 0.05, 0.12 seconds after the throw
        // gives 2.4, which is 40 percent of the way from point 2 to point 3.
        const double along = (now - m_thrownAt) / static_cast<double>(m_step);
        const auto last = static_cast<double>(m_path.size() - 1);
        // Rests at the last point once the path is used up; this test also keeps index + 1 inside
        // the path below.
        if (along >= last) {
            GetTransform().SetPosition(m_path.back());
        } else {
            const auto index = static_cast<std::size_t>(along);
            const auto fraction = static_cast<float>(along - static_cast<double>(index));
            GetTransform().SetPosition(glm::mix(m_path[index], m_path[index + 1], fraction));
        }
    }
    if (now >= m_explodeAt - Time::kWaitSlack) {
        Explode();
    }
}

void Grenade::Explode() {
    if (m_exploded) {
        return;
    }
    // Set before hits and the alert go out, so a receiver that calls Explode again returns at
    // once.
    m_exploded = true;
    // SecondsLeft tests this flag first and would still answer Fuse for a grenade blown up without
    // a throw.
    m_activated = true;
    Engine& engine = GetEngine();
    const glm::vec3 center = Position();

    if (PhysicsSystem* physics = engine.GetSystem<PhysicsSystem>()) {
        std::array<Collider*, kMaxVictims> colliders{};
        const std::size_t found =
            physics->OverlapSphere(center, ExplosionRadius, KitLayers::kCharacters, false, colliders);
        std::vector<Ref<SceneObject>> victims;
        for (std::size_t i = 0; i < found; ++i) {
            SceneObject* character = detail::CharacterRoot(colliders[i]->GetSceneObject());
            // Several colliders can lead to the same character, which must take the damage only
            // once.
            if (character == nullptr || std::any_of(victims.begin(), victims.end(),
                                                    [&](const Ref<SceneObject>& v) { return v.Get() == character; })) {
                continue;
            }
            const glm::vec3 chest = character->GetTransform().GetPosition() + glm::vec3(0.0f, kChestHeight, 0.0f);
            if (physics->LineOfSight(center + glm::vec3(0.0f, kBlastLift, 0.0f), chest, KitLayers::kGeometry)) {
                victims.emplace_back(character);
            }
        }
        // Hits go out only after all victims are chosen. The references are checked again here
        // because an earlier hit may have led to the destruction of a later victim.
        for (const Ref<SceneObject>& victim : victims) {
            SceneObject* character = victim.Get();
            if (character == nullptr) {
                continue;
            }
            const glm::vec3 position = character->GetTransform().GetPosition();
            Hit hit;
            hit.Position = position;
            const glm::vec3 back = center - position;
            // Points from the victim toward the blast, or straight up when the two positions
            // coincide and there is no direction to normalize.
            hit.Normal = glm::length(back) > 1e-5f ? glm::normalize(back) : glm::vec3(0, 1, 0);
            hit.Attacker = m_thrower;
            hit.Damage = Damage;
            detail::DeliverHit(*character, hit);
        }
    }

    GeneratedAlert alert;
    alert.Position = center;
    alert.Type = AlertType::Explosion;
    alert.Object = &GetSceneObject();
    alert.Actor = m_thrower;
    AlertBroadcast::Send(engine, alert);
    engine.Destroy(GetSceneObject());
}

} // namespace kestrel::platform
