#include "platform/render/Renderer.h"

#include "platform/ComponentRegistry.h"

namespace kestrel::platform {

void Renderer::Register(ComponentRegistry& registry) {
    registry.Register<Renderer>().Field("material", &Renderer::material);
}

} // namespace kestrel::platform
