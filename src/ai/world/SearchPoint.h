#pragma once
// SearchPoint: one place the search behaviour checks — a cover corner or another spot where a lost
// enemy could hide. A plain record of the kit's search cache (header-only).

#include <glm/vec3.hpp>

namespace kestrel::ai {

struct SearchPoint {
    glm::vec3 Position{0.0f};
    // Points to the side from which the point is open (valid with HasNormal).
    glm::vec3 Normal{0.0f};
    // Where a character on the closed side walks first.
    glm::vec3 ApproachPosition{0.0f};
    bool HasNormal = false;
    // The distance from which the point can be verified.
    float Visibility = 9999999.0f;
    // Indices of the neighbouring points; -1: none.
    int Left = -1;
    int Right = -1;
    // The point counts as investigated only within 0.5 of it.
    bool RequiresReaching = false;

    SearchPoint() = default;
    // A point without a normal, approached at itself.
    SearchPoint(glm::vec3 position, bool requiresReaching)
        : Position(position), ApproachPosition(position), RequiresReaching(requiresReaching) {}
};

// A visited place and the level time (seconds since the level loaded) of the visit.
struct InvestigatedPoint {
    glm::vec3 Position{0.0f};
    float Time = 0.0f;
};

} // namespace kestrel::ai
