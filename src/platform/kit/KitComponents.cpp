/*
 * Makes the kit's components known to a registry by tying text names to their members: Field binds
 * a name to a data member, and Handler binds one to a method. The strings are separate from the
 * C++ identifiers, so renaming a member leaves its text name as it was, while changing a string
 * breaks whatever still uses the old one. Their capitalization follows the members and differs
 * between components.
 */
#include "platform/kit/KitComponents.h"

#include "platform/core/ComponentRegistry.h"
#include "platform/kit/CharacterHealth.h"
#include "platform/kit/CharacterInventory.h"
#include "platform/kit/CharacterMotor.h"
#include "platform/kit/Grenade.h"
#include "platform/kit/Gun.h"
#include "platform/kit/Melee.h"
#include "platform/kit/ThirdPersonCamera.h"
#include "platform/kit/ThirdPersonController.h"
#include "platform/kit/ViewZone.h"
#include "platform/kit/Waypoints.h"

namespace kestrel::platform {

void RegisterKitComponents(ComponentRegistry& registry) {
    // The motor offers fields only; its Input methods have no handler here and are reached from
    // code.
    registry.Register<CharacterMotor>()
        .Field("speed", &CharacterMotor::speed)
        .Field("turnSpeed", &CharacterMotor::turnSpeed)
        .Field("standingHeight", &CharacterMotor::standingHeight)
        .Field("crouchHeight", &CharacterMotor::crouchHeight)
        .Field("crouchSpeed", &CharacterMotor::crouchSpeed)
        .Field("repathDistance", &CharacterMotor::repathDistance)
        .Field("rollDistance", &CharacterMotor::rollDistance)
        .Field("rollDuration", &CharacterMotor::rollDuration)
        .Field("equipDuration", &CharacterMotor::equipDuration)
        .Field("meleeDuration", &CharacterMotor::meleeDuration)
        .Field("customActionDuration", &CharacterMotor::customActionDuration)
        .Field("throwDelay", &CharacterMotor::throwDelay)
        .Field("throwVelocity", &CharacterMotor::throwVelocity)
        .Field("grenadeCount", &CharacterMotor::grenadeCount)
        .Field("grenadeTemplate", &CharacterMotor::grenadeTemplate)
        .Field("alertedViewFactor", &CharacterMotor::alertedViewFactor)
        .Field("startWeapon", &CharacterMotor::startWeapon)
        .Field("startArmed", &CharacterMotor::startArmed);
    // Health and MaxHealth are plain members here, so binding them adds no check that one stays
    // within the other.
    registry.Register<CharacterHealth>()
        .Field("Health", &CharacterHealth::Health)
        .Field("MaxHealth", &CharacterHealth::MaxHealth)
        .Handler("Kill", &CharacterHealth::Kill)
        .Handler("TakeDamage", &CharacterHealth::TakeDamage)
        .Handler("Heal", &CharacterHealth::Heal);
    registry.Register<CharacterInventory>().Field("Weapons", &CharacterInventory::Weapons);
    // No limits are attached to these fields; Gun::AtCreation corrects values that are out of
    // range. The loaded and total counts are also the gun's running ammunition, not just its
    // starting figures.
    registry.Register<Gun>()
        .Field("type", &Gun::type)
        .Field("magazineSize", &Gun::magazineSize)
        .Field("loadedBullets", &Gun::loadedBullets)
        .Field("totalBullets", &Gun::totalBullets)
        .Field("reloadTime", &Gun::reloadTime)
        .Field("fireRate", &Gun::fireRate)
        .Field("damage", &Gun::damage)
        .Field("spread", &Gun::spread)
        .Field("range", &Gun::range)
        .Field("pellets", &Gun::pellets);
    registry.Register<Melee>()
        .Field("type", &Melee::type)
        .Field("damage", &Melee::damage)
        .Field("range", &Melee::range);
    // Activate has no handler, so a grenade blown up by name may never have been thrown; Explode
    // allows for that by setting the activated flag itself.
    registry.Register<Grenade>()
        .Field("Fuse", &Grenade::Fuse)
        .Field("ExplosionRadius", &Grenade::ExplosionRadius)
        .Field("Damage", &Grenade::Damage)
        .Field("Gravity", &Grenade::Gravity)
        .Handler("Explode", &Grenade::Explode);
    registry.Register<Waypoints>().Field("Points", &Waypoints::Points);
    registry.Register<ViewZone>().Field("Kind", &ViewZone::Kind).Field("Factor", &ViewZone::Factor);
    // The handlers take the member functions as they are, so a change to a signature there also
    // changes what a caller by name has to supply.
    registry.Register<ThirdPersonController>()
        .Field("moveMagnitude", &ThirdPersonController::moveMagnitude)
        .Field("cameraYaw", &ThirdPersonController::cameraYaw)
        .Handler("MoveTo", &ThirdPersonController::MoveTo)
        .Handler("AimAt", &ThirdPersonController::AimAt)
        .Handler("Fire", &ThirdPersonController::Fire)
        .Handler("Equip", &ThirdPersonController::Equip)
        .Handler("Stop", &ThirdPersonController::Stop);
    // The camera keeps its bindings in its own static function, so a new camera field is added
    // there and not in this list.
    ThirdPersonCamera::Register(registry);
}

} // namespace kestrel::platform
