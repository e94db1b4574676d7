#pragma once
// A direction of unit length, or the zero vector for one too short to have a direction (a zero
// impulse or beam rather than a division by nearly zero).

#include <glm/geometric.hpp>
#include <glm/vec3.hpp>

namespace kestrel::game::detail {

inline constexpr float kShortestDirection = 0.00001f;

[[nodiscard]] inline glm::vec3 SafeNormalize(const glm::vec3& direction) noexcept {
    const float length = glm::length(direction);
    return length > kShortestDirection ? direction / length : glm::vec3(0.0f);
}

} // namespace kestrel::game::detail
