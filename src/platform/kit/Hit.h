#pragma once
// Hit: what a character (or any object) is told when a bullet, a blow or a blast reaches it.

#include "platform/core/Object.h"

#include <glm/vec3.hpp>

namespace kestrel::platform {

class SceneObject;

struct Hit {
    // Where it struck, and the surface normal there (facing the attacker).
    glm::vec3 Position{0.0f};
    glm::vec3 Normal{0.0f};
    // The character that caused it; none for a hit without an attacker.
    Ref<SceneObject> Attacker;
    // Health taken by the hit (before clamping at zero).
    float Damage = 0.0f;
};

} // namespace kestrel::platform
