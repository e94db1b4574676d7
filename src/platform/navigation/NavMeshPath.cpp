/*
 * Measures paths held in buffers of fixed size. The member functions read through Corners(), which
 * exposes just the filled front of the buffer, so stale points behind it never count.
 */
#include "platform/navigation/NavMeshPath.h"

#include <algorithm>
#include <glm/geometric.hpp>
#include <limits>

namespace kestrel::platform {

// The minimums leave room for a start and an end corner, even when zero is requested.
NavMeshPath::NavMeshPath(std::size_t cornerCapacity, std::size_t polygonCapacity)
    : m_corners(std::max<std::size_t>(cornerCapacity, 2)), m_polygons(std::max<std::size_t>(polygonCapacity, 1)) {}

float PathLength(std::span<const glm::vec3> corners, std::size_t maxCorners) noexcept {
    const std::size_t count = std::min(corners.size(), maxCorners);
    float length = 0.0f;
    for (std::size_t i = 1; i < count; ++i) {
        length += glm::distance(corners[i - 1], corners[i]);
    }
    return length;
}

float NavMeshPath::Length(std::size_t maxCorners) const noexcept {
    return PathLength(Corners(), maxCorners);
}

float NavMeshPath::RemainingLength(glm::vec3 position, std::size_t firstCorner) const noexcept {
    const auto corners = Corners();
    if (firstCorner >= corners.size()) {
        return 0.0f;
    }
    // The corner at firstCorner is still ahead: from the origin with corners (3,0,0), (3,4,0) and
    // firstCorner 0, this gives 3 + 4 = 7.
    return glm::distance(position, corners[firstCorner]) + PathLength(corners.subspan(firstCorner));
}

float NavMeshPath::DistanceTo(glm::vec3 point) const noexcept {
    const auto corners = Corners();
    if (corners.empty()) {
        return std::numeric_limits<float>::infinity();
    }
    float best = glm::distance(point, corners[0]);
    for (std::size_t i = 1; i < corners.size(); ++i) {
        const glm::vec3 a = corners[i - 1];
        const glm::vec3 ab = corners[i] - a;
        const float lengthSquared = glm::dot(ab, ab);
        // Clamping keeps the nearest point on the segment; coinciding corners take t = 0, avoiding
        // division by zero.
        const float t = lengthSquared > 0.0f ? std::clamp(glm::dot(point - a, ab) / lengthSquared, 0.0f, 1.0f) : 0.0f;
        best = std::min(best, glm::distance(point, a + ab * t));
    }
    return best;
}

void NavMeshPath::Clear() noexcept {
    // The buffers keep their size, since CornerCapacity() reports it.
    m_cornerCount = 0;
    m_status = NavMeshPathStatus::PathInvalid;
}

} // namespace kestrel::platform
