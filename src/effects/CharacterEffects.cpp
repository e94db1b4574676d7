/*
 * Turns a character's movement and life events into effect spawns. Update compares the position
 * with that of the previous frame, which Start seeds, and derives falling, landing and distance
 * walked from the difference. The listener callbacks spawn their effect directly, without touching
 * that state.
 */
#include "effects/CharacterEffects.h"

#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/kit/Hit.h"

#include <glm/geometric.hpp>

namespace kestrel::effects {

namespace {
// A vertical speed below this is standing on the ground. [Units: m/s]
constexpr float kGroundedSpeed = 0.5f;
} // namespace

void CharacterEffects::Start() {
    m_lastPosition = GetTransform().GetPosition();
}

void CharacterEffects::Update() {
    const float dt = GetEngine().GetTime().DeltaTime();
    // Guards the division below; the last position stays as it is, so the movement counts in the
    // next frame with time.
    if (dt <= 0.0f) {
        return;
    }
    const glm::vec3 now = GetTransform().GetPosition();
    const glm::vec3 moved = now - m_lastPosition;
    m_lastPosition = now;
    const float verticalSpeed = moved.y / dt;
    if (verticalSpeed < -kGroundedSpeed) {
        // Holds the speed of the latest falling frame, not the highest of the fall.
        m_fallSpeed = -verticalSpeed;
        return; // in the air: no footsteps
    }
    if (m_fallSpeed >= landingSpeed) {
        Instantiate(land, now);
    }
    m_fallSpeed = 0.0f;
    m_walked += glm::length(glm::vec2(moved.x, moved.z));
    if (stepDistance > 0.0f && m_walked >= stepDistance) {
        // Removes whole steps and keeps the rest: 1.7 m walked at 0.8 m a step leaves 0.1 m and
        // spawns one footstep, not two.
        m_walked -= stepDistance * static_cast<float>(static_cast<int>(m_walked / stepDistance));
        Instantiate(step, now);
    }
}

void CharacterEffects::OnHit(const platform::Hit& hitRecord) {
    Instantiate(hit, hitRecord.Position);
}

void CharacterEffects::OnDead() {
    Instantiate(death, GetTransform().GetPosition());
}

void CharacterEffects::OnResurrect() {
    Instantiate(resurrect, GetTransform().GetPosition());
}

void CharacterEffects::Register(platform::ComponentRegistry& registry) {
    registry.Register<CharacterEffects>()
        .Field("step", &CharacterEffects::step)
        .Field("land", &CharacterEffects::land)
        .Field("hit", &CharacterEffects::hit)
        .Field("death", &CharacterEffects::death)
        .Field("resurrect", &CharacterEffects::resurrect)
        .Field("stepDistance", &CharacterEffects::stepDistance)
        .Field("landingSpeed", &CharacterEffects::landingSpeed);
}

} // namespace kestrel::effects
