#pragma once
// Registers the ads components with the fields scene data may set and the handlers buttons and
// scenarios may call.

namespace kestrel::platform {
class ComponentRegistry;
} // namespace kestrel::platform

namespace kestrel::ads {

void RegisterAdsComponents(platform::ComponentRegistry& registry);

} // namespace kestrel::ads
