#pragma once
// CharacterHealth: the health of a character (or of any destructible object). Scene data:
// "Health", "MaxHealth".
//
// Reaching zero is a death: every CharacterListener of the object hears OnDead once, and a death
// alert is broadcast from the object. Rising above zero again (Resurrect, or Heal of a dead
// character) is a resurrection, heard once as OnResurrect. Damage to a dead character is ignored.

#include "platform/core/Component.h"
#include "platform/kit/Hit.h"

#include <string_view>

namespace kestrel::platform {

class CharacterHealth final : public Component {
public:
    static constexpr std::string_view kTypeName = "CharacterHealth";

    float Health = 100.0f;
    float MaxHealth = 100.0f;

    [[nodiscard]] bool IsDead() const noexcept { return m_isDead; }
    // Takes hit.Damage (a negative damage is ignored), tells the object's listeners about the hit
    // and, when this ends the character's life, about its death.
    void Deal(const Hit& hit);
    // Damage without a hit record (scripts, hazards); the listeners hear a hit at the object's position.
    void TakeDamage(float damage);
    // Adds health up to MaxHealth; resurrects a dead character when the result is above zero.
    void Heal(float amount);
    // Brings a dead character back with health (MaxHealth when 0 or less).
    void Resurrect(float health = 0.0f);
    void Kill();

protected:
    void AtCreation() override;

private:
    // Reports a death or resurrection when Health crossed zero since the last report.
    void ReportChange();

    bool m_isDead = false;
};

} // namespace kestrel::platform
