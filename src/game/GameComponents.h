#pragma once
// Registers the game shell's component types (menus, scene flow, audio settings) with their scene
// fields and button handlers, under the names scene data uses. The program calls it once at
// start-up, after the platform's own components.

namespace kestrel::platform {
class ComponentRegistry;
}

namespace kestrel::game {

void RegisterGameComponents(platform::ComponentRegistry& registry);

} // namespace kestrel::game
