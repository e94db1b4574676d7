#include "platform/render/Renderer.h"

#include <string>

#include "platform/ComponentRegistry.h"

namespace kestrel::platform {

Renderer::Renderer(const Renderer& other) : Component(other), sharedMaterial(other.sharedMaterial) {
    if (other.HasOwnMaterial()) {
        MakeOwnMaterial(other.m_ownMaterial.get());
    }
}

Renderer::~Renderer() = default;

bool Renderer::HasOwnMaterial() const noexcept {
    return m_ownMaterial != nullptr && sharedMaterial.Get() == m_ownMaterial.get();
}

Material& Renderer::GetMaterial() {
    if (!HasOwnMaterial()) {
        MakeOwnMaterial(sharedMaterial.Get());
    }
    return *m_ownMaterial;
}

void Renderer::MakeOwnMaterial(const Material* from) {
    auto own = std::make_unique<Material>(from != nullptr ? from->GetPath() + " (Instance)" : std::string("(Instance)"));
    if (from != nullptr) {
        own->SetMainTexture(from->GetMainTexture());
        own->SetColor(from->GetColor());
    }
    // Replacing an earlier own material ends it: references to it read none from here on.
    m_ownMaterial = std::move(own);
    sharedMaterial = Ref<Material>(m_ownMaterial.get());
}

void Renderer::Register(ComponentRegistry& registry) {
    registry.Register<Renderer>().Field("material", &Renderer::sharedMaterial);
}

} // namespace kestrel::platform
