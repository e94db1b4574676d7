#pragma once
// GeneratedAlert: a noise heard by the characters within its hearing range (AlertBroadcast).

#include "platform/core/Object.h"
#include "platform/kit/AlertType.h"

#include <glm/vec3.hpp>

namespace kestrel::platform {

class SceneObject;

struct GeneratedAlert {
    glm::vec3 Position{0.0f};
    AlertType Type = AlertType::Noise;
    // The object that made the noise (the gun's character, the grenade, the dead body); may be none.
    Ref<SceneObject> Object;
    // The character responsible: the shooter, the thrower, the one who died; may be none.
    Ref<SceneObject> Actor;
};

} // namespace kestrel::platform
