#pragma once
// Registers the engine's own component types (UI, audio, rendering stand-ins) with their scene
// data fields and button handlers. The program calls it once at start-up, before loading scenes.

namespace kestrel::platform {

class ComponentRegistry;

void RegisterPlatformComponents(ComponentRegistry& registry);

} // namespace kestrel::platform
