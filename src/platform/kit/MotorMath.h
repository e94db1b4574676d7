#pragma once
// Small helpers shared by the CharacterMotor and its parts (not part of the kit's interface):
// horizontal vectors and the frame timers of activities.

#include <glm/geometric.hpp>
#include <glm/vec3.hpp>

namespace kestrel::platform::detail {

// Timers count down by frame time; this much left counts as done (float sums of 1/60).
inline constexpr float kTimerSlack = 1e-5f;
// A look or aim target nearer than this gives no direction; a shorter move is no move.
inline constexpr float kTinyDistance = 1e-5f;

[[nodiscard]] inline glm::vec3 Horizontal(glm::vec3 vector) noexcept {
    return {vector.x, 0.0f, vector.z};
}

// The unit horizontal part of vector, or zero when it is too short.
[[nodiscard]] inline glm::vec3 HorizontalUnit(glm::vec3 vector) noexcept {
    const glm::vec3 flat = Horizontal(vector);
    const float length = glm::length(flat);
    return length > kTinyDistance ? flat / length : glm::vec3(0.0f);
}

// Counts timer down by delta; true in the frame it runs out (a stopped timer stays at 0).
inline bool CountDown(float& timer, float delta) noexcept {
    if (timer <= 0.0f) {
        return false;
    }
    timer -= delta;
    if (timer <= kTimerSlack) {
        timer = 0.0f;
        return true;
    }
    return false;
}

} // namespace kestrel::platform::detail
