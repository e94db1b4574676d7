#pragma once
// GeneratedAlert: a noise a character heard, as the AI reads it — where it was made, what kind it
// is, the object that made it and the character responsible. The AI controller host turns the
// kit's alert into this record; a plain value, header-only.

#include "ai/model/Value.h"
#include "ai/world/IBaseActor.h"
#include "ai/world/KitRef.h"

#include <cstdint>
#include <glm/vec3.hpp>

namespace kestrel::ai {

// The kinds of noise, numbered as the kit numbers them; the AI tests only for Death.
enum class AlertType : std::int32_t { Noise = 0, Shot = 1, Explosion = 2, Death = 3 };

struct GeneratedAlert {
    glm::vec3 Position{0.0f};
    AlertType Type = AlertType::Noise;
    // The object that made the noise (a gun's character, a grenade, a body); may be none.
    ObjectRef Object;
    // The registered character responsible; none when it is no character the AI knows.
    KitRef<IBaseActor> Actor;
};

} // namespace kestrel::ai
