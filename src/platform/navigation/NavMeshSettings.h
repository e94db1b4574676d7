#pragma once
// NavMeshSettings: the agent and voxel sizes a navigation mesh is built for (scene settings).

namespace kestrel::platform {

struct NavMeshSettings {
    // Voxel size across and up. Smaller is more exact and slower to build. [Units: m] [Limit: > 0]
    float CellSize = 0.3f;
    float CellHeight = 0.2f;
    // Steepest walkable slope. [Units: degrees] [Limit: 0..90]
    float WalkableSlope = 45.0f;
    // Highest step the agent climbs. [Units: m]
    float WalkableClimb = 0.4f;
    // Agent size: the mesh keeps AgentRadius away from walls and needs AgentHeight of headroom.
    float AgentRadius = 0.5f;
    float AgentHeight = 2.0f;
    // Regions smaller than this are dropped (stray patches on furniture). [Units: m²]
    float MinRegionArea = 8.0f;
    // The longest polygon edge along a border. [Units: m]
    float MaxEdgeLength = 12.0f;
};

} // namespace kestrel::platform
