/*
 * Keeps Health within its limits and turns crossings of zero into reports. The public methods
 * change Health and leave the reporting to ReportChange, which compares it with m_isDead, the
 * state last reported, so listeners hear each death or resurrection once. A death also goes out as
 * an alert to the characters nearby.
 */
#include "platform/kit/CharacterHealth.h"

#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/kit/AlertBroadcast.h"
#include "platform/kit/CharacterListener.h"

#include <algorithm>
#include <cmath>
#include <fmt/format.h>

namespace kestrel::platform {

void CharacterHealth::AtCreation() {
    // The negated comparison catches NaN as well; infinity needs the second test.
    if (!(MaxHealth > 0.0f) || !std::isfinite(MaxHealth)) {
        GetEngine().GetLog().Warning(fmt::format("CharacterHealth on \"{}\": MaxHealth {} is not above 0; 100 is used",
                                                 GetSceneObject().GetName(), MaxHealth));
        MaxHealth = 100.0f;
    }
    if (!std::isfinite(Health)) {
        Health = MaxHealth;
    }
    Health = std::min(Health, MaxHealth);
    // A character authored dead starts dead without a report: nothing changed.
    m_isDead = Health <= 0.0f;
}

void CharacterHealth::Deal(const Hit& hit) {
    if (m_isDead) {
        return;
    }
    // A hit with zero, negative or non-finite damage leaves Health alone but is still told to the
    // listeners below.
    if (hit.Damage > 0.0f && std::isfinite(hit.Damage)) {
        Health = std::max(0.0f, Health - hit.Damage);
    }
    // OnHit goes out before ReportChange, so on a fatal blow listeners hear the hit first and
    // OnDead after it.
    DispatchToListeners(GetSceneObject(), [&](CharacterListener& listener) { listener.OnHit(hit); });
    ReportChange();
}

void CharacterHealth::TakeDamage(float damage) {
    Hit hit;
    hit.Position = GetTransform().GetPosition();
    hit.Damage = damage;
    Deal(hit);
}

void CharacterHealth::Heal(float amount) {
    if (amount > 0.0f && std::isfinite(amount)) {
        Health = std::min(MaxHealth, Health + amount);
        ReportChange();
    }
}

void CharacterHealth::Resurrect(float health) {
    if (!m_isDead) {
        return;
    }
    // With a MaxHealth of 100, an argument of 250 gives 100, 40 gives 40, and 0 or NaN gives 100.
    Health = health > 0.0f && std::isfinite(health) ? std::min(health, MaxHealth) : MaxHealth;
    ReportChange();
}

void CharacterHealth::Kill() {
    if (!m_isDead) {
        Health = 0.0f;
        ReportChange();
    }
}

void CharacterHealth::ReportChange() {
    const bool dead = Health <= 0.0f;
    if (dead == m_isDead) {
        return;
    }
    // Set before anyone is told: a listener that calls Deal or Kill from OnDead then returns at
    // once instead of reporting a second death.
    m_isDead = dead;
    SceneObject& object = GetSceneObject();
    if (dead) {
        DispatchToListeners(object, [](CharacterListener& listener) { listener.OnDead(); });
        GeneratedAlert alert;
        alert.Position = object.GetTransform().GetPosition();
        alert.Type = AlertType::Death;
        alert.Object = &object;
        // Naming itself as the actor makes the broadcast leave this object out.
        alert.Actor = &object;
        AlertBroadcast::Send(GetEngine(), alert);
    } else {
        DispatchToListeners(object, [](CharacterListener& listener) { listener.OnResurrect(); });
    }
}

} // namespace kestrel::platform
