/*
 * Shared arithmetic for the moving actions: an arrival test, a measured straight step and a random
 * point. Step keeps its progress in ActionState, so values.Position must hold the starting place
 * before the first call.
 */
#include "ai/actions/MoveInputs.h"

#include "ai/runtime/State.h"
#include "ai/world/World.h"

#include <cmath>
#include <glm/geometric.hpp>
#include <glm/vec2.hpp>

namespace kestrel::ai {

bool MoveInputs::IsAt(glm::vec3 position, glm::vec3 point) {
    // Height is tested apart: offsets of 0.2 in x and 0.2 in z give about 0.283, which is reached.
    const glm::vec2 horizontal{point.x - position.x, point.z - position.z};
    return std::abs(point.y - position.y) <= 1.0f && glm::length(horizontal) < 0.3f;
}

AIResult MoveInputs::Step(State& state, ActionState& values, glm::vec3 direction, const Value& speed, float distance,
                          const Value& facing) {
    Actor& actor = *state.Actor();
    const glm::vec3 position = actor.Position();
    // Only movement along direction counts: for direction (1, 0, 0) a displacement of (0.5, 0,
    // 0.3) adds 0.5, and moving backward subtracts. The old values.Position is needed here, so it
    // is replaced only afterwards.
    values.Covered += glm::dot(direction, position - values.Position);
    values.Position = position;
    actions::ApplyFacing(state, actor, facing, direction);
    actor.InputMovement({.Direction = direction, .Magnitude = actions::SpeedOf(state, speed)});
    return values.Covered >= distance ? AIResult::Finish() : AIResult::Hold(0.0f);
}

glm::vec3 MoveInputs::RandomPointAround(State& state, glm::vec3 origin, float minDistance, float maxDistance) {
    Util& scene = *state.World().Scene;
    // Separate statements fix the order of the two draws; as operands of one expression their
    // order would be unspecified.
    const int angle = scene.RandomRange(0, 360);
    const float distance = scene.RandomRange(minDistance, maxDistance);
    return origin + Util::HorizontalVector(static_cast<float>(angle)) * distance;
}

} // namespace kestrel::ai
