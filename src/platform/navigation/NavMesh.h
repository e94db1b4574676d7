#pragma once
// NavMesh: the navigation mesh of one scene and the queries on it, on Recast/Detour.
//
// Built from the scene's static geometry (Build) or read from a baked file (Load). An empty mesh
// (never built, or a build that failed) answers every query with its neutral answer: no path, no
// point, and "blocked" for straight lines. Points are snapped to the mesh within
// kEndpointSearchExtents before a path or line query; a point farther away is "not on the mesh".
//
// Contents
//   building:  Build, Save, Load, IsBuilt
//   queries:   CalculatePath, HasCompletePath, ClosestPoint, IsStraightLineBlocked, MoveAlongSurface
//   drawing:   ForEachPolygon, PolygonCount, BoundsMin/Max
//
// Threads: main thread only; queries share one Detour query object (its search nodes), so they
// are const for callers but not reentrant. No query allocates heap memory.

#include "platform/core/Status.h"
#include "platform/navigation/NavAreas.h"
#include "platform/navigation/NavMeshBuildInput.h"
#include "platform/navigation/NavMeshPath.h"
#include "platform/navigation/NavMeshSettings.h"

#include <cstdint>
#include <functional>
#include <glm/vec3.hpp>
#include <memory>
#include <optional>
#include <span>
#include <string>

namespace kestrel::platform {

class NavMesh {
public:
    // Half size of the box in which a path or line end point looks for the mesh. [Units: m]
    static constexpr float kEndpointSearchHorizontal = 2.0f;
    static constexpr float kEndpointSearchVertical = 3.0f;

    NavMesh();
    ~NavMesh();
    NavMesh(const NavMesh&) = delete;
    NavMesh& operator=(const NavMesh&) = delete;

    // Replaces the mesh with one built from input. On failure the mesh is empty and the error says
    // which stage failed.
    Status Build(const NavMeshBuildInput& input, const NavMeshSettings& settings);
    // Writes the built mesh to a baked file; an error when empty or unwritable.
    Status Save(const std::string& path) const;
    // Replaces the mesh with a baked file's; on a missing, truncated or foreign file the mesh is
    // empty and the answer is an error.
    Status Load(const std::string& path);
    void Clear() noexcept;

    [[nodiscard]] bool IsBuilt() const noexcept;
    [[nodiscard]] const NavMeshSettings& Settings() const noexcept { return m_settings; }
    // Identifies the geometry and settings the mesh was built from (kept in baked files), so a
    // scene can tell whether its baked file is out of date.
    [[nodiscard]] std::uint64_t SourceHash() const noexcept { return m_sourceHash; }
    [[nodiscard]] static std::uint64_t HashOf(const NavMeshBuildInput& input, const NavMeshSettings& settings) noexcept;

    // Fills path with the path from source to target over the areas in areaMask; true when the
    // path is complete.
    bool CalculatePath(glm::vec3 source, glm::vec3 target, NavAreaMask areaMask, NavMeshPath& path) const;
    [[nodiscard]] bool HasCompletePath(glm::vec3 source, glm::vec3 target, NavAreaMask areaMask = kAllNavAreas) const;
    // The mesh point nearest to position when one lies within maxDistance of it.
    [[nodiscard]] std::optional<glm::vec3> ClosestPoint(glm::vec3 position, float maxDistance,
                                                        NavAreaMask areaMask = kAllNavAreas) const;
    // True when the straight line (seen from above) from `from` to `to` leaves the mesh or is cut
    // by its edge; also true when `from` is not on the mesh.
    [[nodiscard]] bool IsStraightLineBlocked(glm::vec3 from, glm::vec3 to, NavAreaMask areaMask = kAllNavAreas) const;
    // Slides from `from` toward `to` along the mesh surface, stopping at its edges; the point
    // reached, or none when `from` is not on the mesh. Meant for one frame's motion: over long
    // distances it may find its way around an obstacle (it searches a circle around the move).
    [[nodiscard]] std::optional<glm::vec3> MoveAlongSurface(glm::vec3 from, glm::vec3 to,
                                                            NavAreaMask areaMask = kAllNavAreas) const;

    [[nodiscard]] std::size_t PolygonCount() const noexcept;
    [[nodiscard]] glm::vec3 BoundsMin() const noexcept;
    [[nodiscard]] glm::vec3 BoundsMax() const noexcept;
    // Calls visit with each polygon's corners and area (debug drawing).
    void ForEachPolygon(const std::function<void(std::span<const glm::vec3> corners, int area)>& visit) const;

private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
    NavMeshSettings m_settings;
    std::uint64_t m_sourceHash = 0;
};

} // namespace kestrel::platform
