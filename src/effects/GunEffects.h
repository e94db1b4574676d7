#pragma once
// GunEffects: the effects of a gun — a muzzle flash under the gun at "muzzle" for every shot, a
// spent case thrown out "ejectDelay" seconds later beside the gun, and a click for a pull on an
// empty magazine. Disabling it (the gun put away) switches its flashes and cases off at once.
// Scene data: "fire", "eject", "emptyFire" (templates, each may be none), "muzzle", "ejectDelay".

#include "effects/BaseEffects.h"
#include "platform/kit/GunListener.h"

namespace kestrel::platform {
class ComponentRegistry;
}

namespace kestrel::effects {

class GunEffects final : public BaseEffects, public platform::GunListener {
public:
    static constexpr std::string_view kTypeName = "GunEffects";

    platform::Ref<platform::SceneObject> fire;
    platform::Ref<platform::SceneObject> eject;
    platform::Ref<platform::SceneObject> emptyFire;
    // Where the flash shows, in the gun's own axes. [Units: m]
    glm::vec3 muzzle{0.0f, 0.0f, 0.5f};
    // [Units: s]
    float ejectDelay = 0.1f;

    void OnGunFired(glm::vec3 origin, glm::vec3 direction) override;
    void OnGunEjected() override;
    void OnGunFiredEmpty() override;

    static void Register(platform::ComponentRegistry& registry);

protected:
    void OnDisable() override;
};

} // namespace kestrel::effects
