#pragma once
// NavMeshSettings: the agent and voxel sizes a navigation mesh is built for (scene settings).

namespace kestrel::platform {

struct NavMeshSettings {
    // Voxel size across and up. Smaller is more exact and slower to build. [Units: m] [Limit: > 0]
    float cellSize = 0.3f;
    float cellHeight = 0.2f;
    // Steepest walkable slope. [Units: degrees] [Limit: 0..90]
    float walkableSlope = 45.0f;
    // Highest step the agent climbs. [Units: m]
    float walkableClimb = 0.4f;
    // Agent size: the mesh keeps agentRadius away from walls and needs agentHeight of headroom.
    float agentRadius = 0.5f;
    float agentHeight = 2.0f;
    // Regions smaller than this are dropped (stray patches on furniture). [Units: m²]
    float minRegionArea = 8.0f;
    // The longest polygon edge along a border. [Units: m]
    float maxEdgeLength = 12.0f;
};

} // namespace kestrel::platform
