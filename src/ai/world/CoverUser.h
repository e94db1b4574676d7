#pragma once
// CoverUser: one character registered on a cover with the point it claims. A plain record of the
// cover interface (header-only; see KitRef.h).

#include "ai/world/KitRef.h"

#include <glm/vec3.hpp>

namespace kestrel::ai {

class IBaseActor;

struct CoverUser {
    KitRef<IBaseActor> Actor;
    glm::vec3 Position{0.0f};
};

} // namespace kestrel::ai
