#pragma once
// CoverPlacement: a cover as the motor needs it to take it — plain geometry, no cover object. The
// kit's cover objects live with the AI-facing side; a CoverProvider turns one into this record.

#include "platform/core/Object.h"

#include <glm/vec3.hpp>

namespace kestrel::platform {

class SceneObject;

struct CoverPlacement {
    // Where the character stands in cover (on the ground).
    glm::vec3 Position{0.0f};
    // The way the character faces in cover (horizontal, unit): toward the expected threats.
    glm::vec3 Forward{0.0f, 0.0f, 1.0f};
    // A tall cover hides a standing character; behind a low one the character crouches.
    bool IsTall = false;
    // The cover's scene object, passed back to listeners untouched; may be none.
    Ref<SceneObject> Object;
};

} // namespace kestrel::platform
