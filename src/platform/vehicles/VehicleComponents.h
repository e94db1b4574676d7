#pragma once
// Registers the car kit's components for scene data.

namespace kestrel::platform {

class ComponentRegistry;

void RegisterVehicleComponents(ComponentRegistry& registry);

} // namespace kestrel::platform
