/*
 * Runs a character's weapon work on countdown timers: one each for drawing or putting away,
 * reloading, throwing and striking. Commands are only noted when given; the frame then counts the
 * timers down, remembers the aim, updates blocking, fires and at last spends the commands.
 * RememberAim has to come before FireAsCommanded, or a shot at the aim would go to an older
 * target. When a throw's delay ends, the caller is told and has to call ReleaseGrenade itself.
 */
#include "platform/kit/WeaponActivities.h"

#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/kit/CharacterInventory.h"
#include "platform/kit/CharacterMotor.h"
#include "platform/kit/Grenade.h"
#include "platform/kit/GrenadePath.h"
#include "platform/kit/KitLayers.h"
#include "platform/kit/KitQueries.h"
#include "platform/kit/MotorMath.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsSystem.h"

#include <algorithm>
#include <array>
#include <glm/geometric.hpp>
#include <span>

// Contents: arming, commands and activities, the frame, firing, grenades.

namespace kestrel::platform {

using detail::CountDown;
using detail::kTimerSlack;
using detail::kTinyDistance;

namespace {

// The longest path a throw arc may have (points of 0.05 s: 12.8 s of flight).
constexpr std::size_t kThrowPathCapacity = 256;
constexpr float kThrowStep = 0.05f;

} // namespace

// ---------------------------------------------------------------------------------------------
// Arming

void WeaponActivities::SelectAtStart(const WeaponDescription& weapon, bool armed, float equipDuration,
                                     SceneObject& character) {
    Select(weapon, equipDuration, character);
    // Set only after Select: with m_armed still false, Select starts no drawing time and the
    // weapon is ready at once. The items are shown again because Select arranged them for the
    // unarmed state.
    m_armed = armed && !m_weapon.IsNull();
    ShowWeaponItems(character);
}

void WeaponActivities::Select(const WeaponDescription& weapon, float equipDuration, SceneObject& character) {
    m_weapon = weapon;
    // The time left belongs to the old gun; kept, it would make TickActivities load the new one.
    m_reloadLeft = 0.0f;
    if (m_armed) {
        m_equipLeft = equipDuration; // drawing the new weapon
    }
    ShowWeaponItems(character);
}

void WeaponActivities::ShowWeaponItems(SceneObject& character) {
    const CharacterInventory* inventory = character.FindComponent<CharacterInventory>();
    if (inventory == nullptr) {
        return;
    }
    // Only items carried by this character are shown or hidden; shared objects are left alone.
    const Transform& self = character.GetTransform();
    for (const WeaponDescription& entry : inventory->Weapons) {
        SceneObject* item = entry.RightItem.Get();
        if (item == nullptr || item == &character || !item->GetTransform().IsChildOf(self)) {
            continue;
        }
        // Compares the item, not the whole entry, so two entries that share one item agree on
        // whether it is shown.
        const bool shown = m_armed && entry.RightItem == m_weapon.RightItem;
        if (item->IsShownSelf() != shown) {
            item->SetShown(shown);
        }
    }
}

void WeaponActivities::Equip(float equipDuration, SceneObject& character) {
    if (m_weapon.IsNull() || m_armed) {
        return;
    }
    m_armed = true;
    m_equipLeft = equipDuration;
    ShowWeaponItems(character);
}

// If another weapon is armed, Select starts the drawing time and the last call returns early; if
// none is armed, Select starts no time and the last call arms. Naming the weapon already armed
// changes nothing.
void WeaponActivities::Equip(const WeaponDescription& weapon, float equipDuration, SceneObject& character) {
    if (weapon.IsNull()) {
        return;
    }
    if (!(weapon == m_weapon)) {
        Select(weapon, equipDuration, character);
    }
    Equip(equipDuration, character);
}

void WeaponActivities::Unequip(float equipDuration, SceneObject& character) {
    if (!m_armed) {
        return;
    }
    m_armed = false;
    m_reloadLeft = 0.0f;
    // The same timer now measures putting away: IsEquipped turns false at once, IsUnequipped turns
    // true only when the time is over.
    m_equipLeft = equipDuration;
    ShowWeaponItems(character);
}

// ---------------------------------------------------------------------------------------------
// Commands and activities

void WeaponActivities::Reload(bool rolling) {
    // ArmedGun is null while the weapon is still being drawn, so a reload cannot start before that
    // ends.
    Gun* gun = ArmedGun();
    if (gun == nullptr || IsReloading() || rolling || !gun->CanLoad()) {
        return;
    }
    m_reloadLeft = gun->reloadTime;
    if (m_reloadLeft <= kTimerSlack) {
        m_reloadLeft = 0.0f;
        gun->Load();
    }
}

void WeaponActivities::Strike(float meleeDuration, bool rolling, SceneObject& character) {
    Melee* melee = m_weapon.StrikingMelee();
    if (melee == nullptr || IsStriking() || rolling) {
        return;
    }
    // The floor keeps IsStriking true after a strike with duration 0; without it, the next call
    // could strike again at once.
    m_meleeLeft = std::max(meleeDuration, kTimerSlack * 2);
    melee->Strike(character);
}

// True means no later tick will report this throw, so the caller has to release the grenade now.
// False means that it leaves later or that another throw is under way, whose target stays
// unchanged.
bool WeaponActivities::StartThrow(glm::vec3 target, float throwDelay) noexcept {
    if (IsThrowing()) {
        return false;
    }
    m_throwTarget = target;
    m_throwLeft = throwDelay;
    if (m_throwLeft <= kTimerSlack) {
        m_throwLeft = 0.0f;
        return true;
    }
    return false;
}

// ---------------------------------------------------------------------------------------------
// The frame

bool WeaponActivities::TickActivities(float delta) {
    CountDown(m_equipLeft, delta);
    if (CountDown(m_reloadLeft, delta)) {
        // Select and Unequip clear the reload timer, so a reload that ends here belongs to the
        // selected gun. The handle is still tested, as the gun may be gone by now.
        if (Gun* gun = m_weapon.Gun.Get()) {
            gun->Load();
        }
    }
    CountDown(m_meleeLeft, delta);
    return CountDown(m_throwLeft, delta);
}

void WeaponActivities::RememberAim() noexcept {
    if (m_aimCommand.has_value()) {
        m_lastAim = m_aimCommand;
    }
}

void WeaponActivities::UpdateBlocking() noexcept {
    m_blocking = m_blockCommand && m_weapon.HasMelee();
}

void WeaponActivities::SpendCommands() noexcept {
    m_aimCommand.reset();
    m_fireCommand.reset();
    m_fireAtAim = false;
    m_blockCommand = false;
}

void WeaponActivities::Stop() noexcept {
    // The equip timer and the last aim stay. With the throw timer at 0, a pending grenade is not
    // released by a later tick.
    m_reloadLeft = m_throwLeft = m_meleeLeft = 0.0f;
    m_blocking = false;
    SpendCommands();
}

// ---------------------------------------------------------------------------------------------
// Firing

void WeaponActivities::FireAsCommanded(glm::vec3 lookTarget, glm::vec3 origin, bool rolling, SceneObject& character) {
    if (!IsFireCommanded()) {
        return;
    }
    glm::vec3 target = lookTarget;
    if (m_fireCommand.has_value()) {
        target = *m_fireCommand;
    } else if (m_lastAim.has_value()) {
        target = *m_lastAim;
    }
    Gun* gun = ArmedGun();
    if (gun == nullptr || IsReloading() || rolling || IsThrowing()) {
        return;
    }
    const double now = character.GetEngine().GetTime().GameTime();
    if (!gun->CanFire(now)) {
        return;
    }
    // Tested last because it casts a ray, which is only worth its cost once the gun could really
    // fire.
    if (FriendInLineOfFire(origin, target, character)) {
        return;
    }
    if (gun->Fire(character, origin, target - origin)) {
        ++m_shotCount;
    }
}

bool WeaponActivities::FriendInLineOfFire(glm::vec3 origin, glm::vec3 target, SceneObject& character) const {
    if (!m_isFriend) {
        return false;
    }
    PhysicsSystem* physics = character.GetEngine().GetSystem<PhysicsSystem>();
    const glm::vec3 toward = target - origin;
    // The ray ends at the target, so a friend standing behind it does not hold the shot. The
    // length test below also keeps the division by distance away from zero.
    const float distance = glm::length(toward);
    if (physics == nullptr || distance < kTinyDistance) {
        return false;
    }
    const auto hit =
        detail::RaycastIgnoring(*physics, origin, toward / distance, distance, KitLayers::kShootable, &character);
    if (!hit.has_value()) {
        return false;
    }
    // Only the hit returned by the ray counts: a friend hidden behind it does not stop the shot.
    const SceneObject* hitCharacter = detail::CharacterRoot(hit->Collider->GetSceneObject());
    return hitCharacter != nullptr && m_isFriend(*hitCharacter);
}

// ---------------------------------------------------------------------------------------------
// Grenades

void WeaponActivities::ReleaseGrenade(CharacterMotor& thrower) {
    Grenade* source = thrower.PotentialGrenade();
    if (source == nullptr || !thrower.IsAlive()) {
        return;
    }
    Engine& engine = thrower.GetEngine();
    const Transform& placement = thrower.GetTransform();
    const glm::vec3 toward = m_throwTarget - placement.GetPosition();
    // A target straight above or below gives no compass direction, so the thrower's own facing is
    // used.
    const float lookAngle = glm::length(detail::Horizontal(toward)) > kTinyDistance
                                ? detail::CompassAngle(toward)
                                : detail::CompassAngle(placement.Forward());
    const glm::vec3 origin = GrenadePath::Origin(thrower, lookAngle);
    std::array<glm::vec3, kThrowPathCapacity> points{};
    const int count =
        GrenadePath::Calculate(origin, m_throwTarget, thrower.throwVelocity, source->Description(), points, kThrowStep);

    SceneObject& copy = engine.Copy(source->GetSceneObject(), origin, glm::quat(1, 0, 0, 0));
    copy.SetShown(true);
    --thrower.grenadeCount;
    if (auto* grenade = copy.FindComponent<Grenade>()) {
        // The span views a local array and is valid only during this call. The step has to be the
        // one the path was calculated with, or the flight would run at another speed.
        grenade->Activate(&thrower.GetSceneObject(),
                          std::span<const glm::vec3>(points.data(), static_cast<std::size_t>(count)), kThrowStep);
    }
}

} // namespace kestrel::platform
