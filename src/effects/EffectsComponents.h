#pragma once
// Registers the effect components for scene data.

namespace kestrel::platform {
class ComponentRegistry;
}

namespace kestrel::effects {

void RegisterEffectsComponents(platform::ComponentRegistry& registry);

} // namespace kestrel::effects
