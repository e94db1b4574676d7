#pragma once
// Registers the navigation component type (NavMeshSurface) with its scene-data fields.

namespace kestrel::platform {

class ComponentRegistry;

void RegisterNavigationComponents(ComponentRegistry& registry);

} // namespace kestrel::platform
