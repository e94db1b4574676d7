#pragma once
// Registers the engine's own component types (UI, audio and rendering stand-ins, physics,
// navigation, the character kit) with their scene data fields and button handlers. The program
// calls it once at start-up, before loading scenes. It sits above every platform library, which
// is why it has a folder of its own.

namespace kestrel::platform {

class ComponentRegistry;

void RegisterPlatformComponents(ComponentRegistry& registry);

} // namespace kestrel::platform
