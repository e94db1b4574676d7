#include "ai/actions/MoveInputs.h"

#include "ai/runtime/State.h"
#include "ai/world/World.h"

#include <cmath>
#include <glm/geometric.hpp>
#include <glm/vec2.hpp>

namespace kestrel::ai {

float MoveInputs::Speed(State& state, const Value& speed) {
    switch (state.Dereference(speed).Speed()) {
    case CharacterSpeed::Walk:
        return kWalk;
    case CharacterSpeed::Sprint:
        return kSprint;
    default:
        return kRun;
    }
}

void MoveInputs::Face(State& state, Actor& actor, const Value& facing, glm::vec3 forward) {
    glm::vec3 direction{0.0f};
    if (state.GetFacing(facing, forward, direction)) {
        actor.InputLook(actor.Position() + direction * kFacingReach);
    }
}

glm::vec3 MoveInputs::Direction(glm::vec3 from, glm::vec3 to) {
    const glm::vec3 offset = to - from;
    const float length = glm::length(offset);
    return length > 0.00001f ? offset / length : glm::vec3(0.0f);
}

bool MoveInputs::IsAt(glm::vec3 position, glm::vec3 point) {
    const glm::vec2 horizontal{point.x - position.x, point.z - position.z};
    return std::abs(point.y - position.y) <= 1.0f && glm::length(horizontal) < 0.3f;
}

AIResult MoveInputs::Step(State& state, ActionState& values, glm::vec3 direction, const Value& speed, float distance,
                          const Value& facing) {
    Actor& actor = *state.Actor();
    const glm::vec3 position = actor.Position();
    values.Covered += glm::dot(direction, position - values.Position);
    values.Position = position;
    Face(state, actor, facing, direction);
    actor.InputMovement({.Direction = direction, .Magnitude = Speed(state, speed)});
    return values.Covered >= distance ? AIResult::Finish() : AIResult::Hold(0.0f);
}

glm::vec3 MoveInputs::RandomPointAround(State& state, glm::vec3 origin, float minDistance, float maxDistance) {
    Util& scene = *state.World().Scene;
    const int angle = scene.RandomRange(0, 360);
    const float distance = scene.RandomRange(minDistance, maxDistance);
    return origin + Util::HorizontalVector(static_cast<float>(angle)) * distance;
}

} // namespace kestrel::ai
