#pragma once
// The sample scene's components: a small, readable example of a scene driving code through
// fields, a routine, a delayed call, a button binding and the progress store. Not part of the game.

namespace kestrel::platform {
class ComponentRegistry;
}

namespace kestrel::app {

void RegisterSampleComponents(platform::ComponentRegistry& registry);

} // namespace kestrel::app
