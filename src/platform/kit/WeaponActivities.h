#pragma once
// WeaponActivities: what a character does with its weapons — the CharacterMotor's part for the
// selected weapon and its items, arming and disarming, aiming, firing (held while a friend is in
// the line of fire), reloading, melee strikes and blocks, and grenade throws. Owned by value by
// the motor, which passes in the character's object, its own settings and what the other parts
// know (whether the character rolls, where it looks) at each call; a throw is let go through the
// motor, whose grenade supply and pose it uses.

#include "platform/kit/WeaponDescription.h"

#include <cstdint>
#include <functional>
#include <glm/vec3.hpp>
#include <optional>

namespace kestrel::platform {

class CharacterMotor;
class SceneObject;

class WeaponActivities {
public:
    // At start: selects weapon, armed at once when armed is set and there is one.
    void SelectAtStart(const WeaponDescription& weapon, bool armed, float equipDuration, SceneObject& character);

    // --- Commands (for the current frame, or starting an activity). The motor checks that the
    // character is alive.

    void Aim(glm::vec3 position) noexcept { m_aimCommand = position; }
    void Fire() noexcept { m_fireAtAim = true; }
    void Fire(glm::vec3 position) noexcept { m_fireCommand = position; }
    void Block() noexcept { m_blockCommand = true; }
    void Reload(bool rolling);
    // Arms the selected weapon; or selects weapon first.
    void Equip(float equipDuration, SceneObject& character);
    void Equip(const WeaponDescription& weapon, float equipDuration, SceneObject& character);
    void Unequip(float equipDuration, SceneObject& character);
    // A reload under way stops (the magazine stays as it was).
    void InterruptReload() noexcept { m_reloadLeft = 0.0f; }
    void Strike(float meleeDuration, bool rolling, SceneObject& character);
    // Starts a throw at target unless one is under way; true when the grenade must leave at once.
    [[nodiscard]] bool StartThrow(glm::vec3 target, float throwDelay) noexcept;
    // Lets the grenade go toward the throw's target: a copy of thrower's potential grenade (none
    // when it has none left or is dead), launched at thrower.throwVelocity from its hand.
    void ReleaseGrenade(CharacterMotor& thrower);

    // --- The frame, in the motor's order.

    // Counts the activities down (a finished reload loads the gun); true when the throw's delay
    // ran out this frame, so the grenade is to be let go.
    [[nodiscard]] bool TickActivities(float delta);
    // This frame's aim, if any, is the last aim from now on.
    void RememberAim() noexcept;
    void UpdateBlocking() noexcept;
    // A fire command (an explicit one or at the aim) was given this frame.
    [[nodiscard]] bool IsFireCommanded() const noexcept { return m_fireCommand.has_value() || m_fireAtAim; }
    // Fires at the commanded target: the explicit one, else the last aim, else lookTarget.
    void FireAsCommanded(glm::vec3 lookTarget, glm::vec3 origin, bool rolling, SceneObject& character);
    void SpendCommands() noexcept;
    // Ends every activity but arming, for a dead character.
    void Stop() noexcept;

    // --- Queries.

    [[nodiscard]] const WeaponDescription& Weapon() const noexcept { return m_weapon; }
    [[nodiscard]] bool IsEquipped() const noexcept { return m_armed && m_equipLeft <= 0.0f && !m_weapon.IsNull(); }
    [[nodiscard]] bool IsUnequipped() const noexcept { return !m_armed && m_equipLeft <= 0.0f; }
    [[nodiscard]] bool IsReloading() const noexcept { return m_reloadLeft > 0.0f; }
    [[nodiscard]] bool IsThrowing() const noexcept { return m_throwLeft > 0.0f; }
    [[nodiscard]] bool IsStriking() const noexcept { return m_meleeLeft > 0.0f; }
    [[nodiscard]] bool IsBlocking() const noexcept { return m_blocking; }
    [[nodiscard]] std::uint64_t ShotCount() const noexcept { return m_shotCount; }
    [[nodiscard]] const std::optional<glm::vec3>& AimCommand() const noexcept { return m_aimCommand; }

    // --- Seams.

    void SetFriendTest(std::function<bool(const SceneObject&)> isFriend) { m_isFriend = std::move(isFriend); }

private:
    [[nodiscard]] Gun* ArmedGun() const noexcept { return IsEquipped() ? m_weapon.Gun.Get() : nullptr; }
    void Select(const WeaponDescription& weapon, float equipDuration, SceneObject& character);
    // Shows the armed weapon's item and hides the others the character carries.
    void ShowWeaponItems(SceneObject& character);
    [[nodiscard]] bool FriendInLineOfFire(glm::vec3 origin, glm::vec3 target, SceneObject& character) const;

    // This frame's commands.
    std::optional<glm::vec3> m_aimCommand;
    std::optional<glm::vec3> m_fireCommand; // an explicit fire target
    bool m_fireAtAim = false;
    bool m_blockCommand = false;

    WeaponDescription m_weapon;
    bool m_armed = false;
    std::optional<glm::vec3> m_lastAim;
    std::uint64_t m_shotCount = 0;
    float m_equipLeft = 0.0f;
    float m_reloadLeft = 0.0f;
    float m_throwLeft = 0.0f;
    glm::vec3 m_throwTarget{0.0f};
    float m_meleeLeft = 0.0f;
    bool m_blocking = false;

    std::function<bool(const SceneObject&)> m_isFriend;
};

} // namespace kestrel::platform
