#pragma once
// NavMeshSurface: the navigation settings of a scene, placed on any one object of it. When a scene
// with one finishes loading, the NavigationSystem gives the scene a navigation mesh: from the baked
// file when "navMeshFile" names one that matches the scene's geometry, else built from the scene's
// static solid colliders. Without a NavMeshSurface the scene has no mesh (every navigation query
// gives its neutral answer).
//
// Every static solid collider on includedLayers counts as a closed solid: its inside is cut from the
// mesh. Its top stays walkable when it is on walkableLayers (ground, platforms, by default every
// layer); on other layers it is an obstacle whose top is cut too (buildings whose roofs should not
// be islands of the mesh).

#include "platform/core/Component.h"
#include "platform/navigation/NavMeshSettings.h"

#include <string>
#include <string_view>

namespace kestrel::platform {

class NavMeshSurface final : public Component {
public:
    static constexpr std::string_view kTypeName = "NavMeshSurface";

    float agentRadius = 0.5f;
    float agentHeight = 2.0f;
    // [Units: degrees]
    float walkableSlope = 45.0f;
    float walkableClimb = 0.4f;
    float cellSize = 0.3f;
    float cellHeight = 0.2f;
    // Layer masks (bit n = layer n).
    int walkableLayers = -1;
    int includedLayers = -1;
    // Baked mesh, relative to the assets folder; empty to always build at load.
    std::string navMeshFile;

    [[nodiscard]] NavMeshSettings Settings() const noexcept {
        NavMeshSettings settings;
        settings.AgentRadius = agentRadius;
        settings.AgentHeight = agentHeight;
        settings.WalkableSlope = walkableSlope;
        settings.WalkableClimb = walkableClimb;
        settings.CellSize = cellSize;
        settings.CellHeight = cellHeight;
        return settings;
    }
};

} // namespace kestrel::platform
