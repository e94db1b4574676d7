#pragma once
// TopDownHull: the convex outline of points seen from above (x/z), used to cut obstacle
// footprints from the navigation mesh and to draw colliders.

#include <cstddef>
#include <glm/vec3.hpp>
#include <span>

namespace kestrel::platform {

// Writes the hull of points (at most 16) to out counter-clockwise (x right, z up) and answers the
// corner count; points keep their heights. out needs room for points.size() corners.
std::size_t TopDownHull(std::span<const glm::vec3> points, std::span<glm::vec3> out);

} // namespace kestrel::platform
