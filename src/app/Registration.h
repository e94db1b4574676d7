#pragma once
// The one place where the program registers every component type that scene data may name.

namespace kestrel::platform {
class ComponentRegistry;
}

namespace kestrel::app {

// Calls each subsystem's registration function; run once before the first scene loads.
void RegisterAllComponents(platform::ComponentRegistry& registry);

} // namespace kestrel::app
