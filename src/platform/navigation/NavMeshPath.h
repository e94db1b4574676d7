#pragma once
// NavMeshPath: a path found on a NavMesh, as corner points, with reusable buffers.
//
// The buffers are sized once at construction; filling a path again never allocates. A path whose
// corners do not fit keeps the first CornerCapacity() of them.

#include <cstddef>
#include <cstdint>
#include <glm/vec3.hpp>
#include <span>
#include <vector>

namespace kestrel::platform {

enum class NavMeshPathStatus : std::uint8_t {
    // From the start to the end.
    PathComplete = 0,
    // The end is unreachable; the path leads to the reachable point nearest to it.
    PathPartial = 1,
    // No path: no mesh, or the start or end is not near the mesh.
    PathInvalid = 2,
};

class NavMeshPath {
public:
    static constexpr std::size_t kDefaultCornerCapacity = 256;
    static constexpr std::size_t kDefaultPolygonCapacity = 2048;

    explicit NavMeshPath(std::size_t cornerCapacity = kDefaultCornerCapacity,
                         std::size_t polygonCapacity = kDefaultPolygonCapacity);

    [[nodiscard]] NavMeshPathStatus Status() const noexcept { return m_status; }
    // Start, turning points and end, in order; empty for an invalid path.
    [[nodiscard]] std::span<const glm::vec3> Corners() const noexcept { return {m_corners.data(), m_cornerCount}; }
    [[nodiscard]] std::size_t CornerCapacity() const noexcept { return m_corners.size(); }

    // Length along the first maxCorners corners; 0 with fewer than two. [Units: m]
    [[nodiscard]] float Length(std::size_t maxCorners = static_cast<std::size_t>(-1)) const noexcept;
    // Length from a point through the corners after firstCorner to the end (what is left to walk
    // for an agent at position that has passed the corners before firstCorner).
    [[nodiscard]] float RemainingLength(glm::vec3 position, std::size_t firstCorner) const noexcept;
    // The least distance from point to any segment of the path; infinity for an empty path.
    [[nodiscard]] float DistanceTo(glm::vec3 point) const noexcept;

    void Clear() noexcept;

private:
    friend class NavMesh;

    std::vector<glm::vec3> m_corners;
    std::vector<std::uint32_t> m_polygons;
    std::size_t m_cornerCount = 0;
    NavMeshPathStatus m_status = NavMeshPathStatus::PathInvalid;
};

// The length along corners, reading at most maxCorners of them; 0 with fewer than two.
[[nodiscard]] float PathLength(std::span<const glm::vec3> corners,
                               std::size_t maxCorners = static_cast<std::size_t>(-1)) noexcept;

} // namespace kestrel::platform
