#pragma once
// CharacterMovement: a straight movement command for one frame (InputMovement). Plain record of the
// actor interface, header-only. The AI passes direction, speed magnitude, 0 and false.

#include <glm/vec3.hpp>

namespace kestrel::ai {

struct CharacterMovement {
    glm::vec3 Direction{0.0f};
    // 0.5 walk, 1 run, 2 sprint.
    float Magnitude = 0.0f;
    float MinDuration = 0.0f;
    bool IsSlowedDown = false;
};

} // namespace kestrel::ai
