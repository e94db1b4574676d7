#pragma once
// GrenadePath: where a throw starts and the arc it flies on. Plain arithmetic (no physics
// queries): the arc ignores what it might strike on the way.

#include "platform/kit/GrenadeDescription.h"

#include <glm/vec3.hpp>

#include <span>

namespace kestrel::platform {

class CharacterMotor;

struct GrenadePath {
    // Where a throw by motor's character starts when it looks at the compass angle lookAngle
    // (degrees clockwise from +z seen from above): above the right shoulder, a little ahead.
    [[nodiscard]] static glm::vec3 Origin(const CharacterMotor& motor, float lookAngle);
    // The initial velocity of a throw from start that comes down on target: a 45 degree lob when
    // that needs no more than maxVelocity, else the lower arc at maxVelocity; when target is beyond
    // reach, the throw at maxVelocity and 45 degrees toward it (it falls short).
    [[nodiscard]] static glm::vec3 LaunchVelocity(glm::vec3 start, glm::vec3 target, float maxVelocity,
                                                  const GrenadeDescription& description);
    // Writes the points of the arc from start toward target, one per step seconds of flight
    // (start first), into buffer, ending with the point where the arc comes down to the target's
    // height (or MaxDrop below it); answers how many were written (at most buffer.size(); 0 for
    // an empty buffer or a step that is not above 0).
    static int Calculate(glm::vec3 start, glm::vec3 target, float maxVelocity, const GrenadeDescription& description,
                         std::span<glm::vec3> buffer, float step = 0.05f);
};

} // namespace kestrel::platform
