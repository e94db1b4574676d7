#pragma once
// GunListener: what a gun tells the other components of its own object (muzzle flashes, shell
// casings, the click of an empty gun). A component that wants it derives from GunListener as well
// as Component; every notification has an empty default.

#include <glm/vec3.hpp>

namespace kestrel::platform {

class SceneObject;

class GunListener {
public:
    virtual ~GunListener() = default;

    // A shot left the gun from origin along direction (unit length).
    virtual void OnGunFired(glm::vec3 /*origin*/, glm::vec3 /*direction*/) {}
    // The spent case of that shot is thrown out.
    virtual void OnGunEjected() {}
    // The trigger was pulled on an empty magazine.
    virtual void OnGunFiredEmpty() {}

protected:
    GunListener() = default;
    GunListener(const GunListener&) = default;
    GunListener& operator=(const GunListener&) = default;
};

} // namespace kestrel::platform
