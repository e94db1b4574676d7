#pragma once
// MoveInputs: the two conventions every moving action follows — a Speed input read as a movement
// magnitude, and a Facing input that turns the character along a direction while it moves.

#include "ai/model/Value.h"
#include "ai/world/Actor.h"

#include <glm/vec3.hpp>

namespace kestrel::ai {

class State;

class MoveInputs {
public:
    // Movement magnitudes of the three speeds.
    static constexpr float kWalk = 0.5f;
    static constexpr float kRun = 1.0f;
    static constexpr float kSprint = 2.0f;
    // How far along the facing direction the character looks.
    static constexpr float kFacingReach = 100.0f;

    MoveInputs() = delete;

    // 0.5 for Walk, 2 for Sprint, 1 for anything else.
    [[nodiscard]] static float Speed(State& state, const Value& speed);
    // When facing yields a direction (forward being the action's own movement direction), makes
    // the character look along it; otherwise leaves its look alone.
    static void Face(State& state, Actor& actor, const Value& facing, glm::vec3 forward);
    // The unit vector from from to to; zero when they lie within 0.00001.
    [[nodiscard]] static glm::vec3 Direction(glm::vec3 from, glm::vec3 to);
    // The point is reached: heights within 1 and closer than 0.3 horizontally.
    [[nodiscard]] static bool IsAt(glm::vec3 position, glm::vec3 point);
};

} // namespace kestrel::ai
