/*
 * Answers a gun's events with spawns from BaseEffects: the flash follows the gun as its child,
 * while case and click are placed in the world.
 */
#include "effects/GunEffects.h"

#include "platform/core/ComponentRegistry.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"

namespace kestrel::effects {

void GunEffects::OnGunFired(glm::vec3 /*origin*/, glm::vec3 /*direction*/) {
    // The quaternion takes w first, so this is no rotation relative to the gun.
    InstantiateLocal(fire, &GetTransform(), muzzle, glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
}

void GunEffects::OnGunEjected() {
    // The case leaves the gun's right side and stays where it falls.
    InstantiateIn(ejectDelay, eject, GetTransform().TransformPoint(glm::vec3(0.1f, 0.0f, 0.0f)));
}

void GunEffects::OnGunFiredEmpty() {
    Instantiate(emptyFire, GetTransform().GetPosition());
}

void GunEffects::OnDisable() {
    // Pending cases are stopped first, then the copies already shown are switched off.
    BaseEffects::OnDisable();
    Disable(fire);
    Disable(eject);
    Disable(emptyFire);
}

void GunEffects::Register(platform::ComponentRegistry& registry) {
    registry.Register<GunEffects>()
        .Field("fire", &GunEffects::fire)
        .Field("eject", &GunEffects::eject)
        .Field("emptyFire", &GunEffects::emptyFire)
        .Field("muzzle", &GunEffects::muzzle)
        .Field("ejectDelay", &GunEffects::ejectDelay);
}

} // namespace kestrel::effects
