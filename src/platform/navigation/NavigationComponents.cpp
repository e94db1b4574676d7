/*
 * Ties the scene-data names of a NavMeshSurface to its members, which NavigationSystem reads when
 * it makes a scene's mesh.
 */
#include "platform/navigation/NavigationComponents.h"

#include "platform/core/ComponentRegistry.h"
#include "platform/navigation/NavMeshSurface.h"

namespace kestrel::platform {

void RegisterNavigationComponents(ComponentRegistry& registry) {
    // The strings are the names used in scene data and are independent of the C++ names, so a
    // member can be renamed while its string stays.
    registry.Register<NavMeshSurface>()
        .Field("agentRadius", &NavMeshSurface::agentRadius)
        .Field("agentHeight", &NavMeshSurface::agentHeight)
        .Field("walkableSlope", &NavMeshSurface::walkableSlope)
        .Field("walkableClimb", &NavMeshSurface::walkableClimb)
        .Field("cellSize", &NavMeshSurface::cellSize)
        .Field("cellHeight", &NavMeshSurface::cellHeight)
        .Field("walkableLayers", &NavMeshSurface::walkableLayers)
        .Field("includedLayers", &NavMeshSurface::includedLayers)
        .Field("navMeshFile", &NavMeshSurface::navMeshFile);
}

} // namespace kestrel::platform
