#pragma once
// The one place where the program registers every component type that scene data may name.

namespace kestrel::platform {
class ComponentRegistry;
class Engine;
} // namespace kestrel::platform

namespace kestrel::app {

// Calls each subsystem's registration function; run once before the first scene loads.
void RegisterAllComponents(platform::ComponentRegistry& registry);

// Registers every component type and AI class and installs the frame systems the game needs
// (physics, navigation, the character kit and its AI adapters), in the order they must run.
void InstallGame(platform::Engine& engine);

} // namespace kestrel::app
