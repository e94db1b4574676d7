/*
 * Gives a renderer a private copy of its material on demand and keeps the public slot pointing at
 * it.
 */
#include "platform/render/Renderer.h"

#include "platform/core/ComponentRegistry.h"

#include <string>

namespace kestrel::platform {

Renderer::Renderer(const Renderer& other) : Component(other), baseMaterial(other.baseMaterial) {
    // Until this runs, the copied slot still names the other renderer's own material, and
    // recolouring one would recolour both.
    if (other.HasOwnMaterial()) {
        MakeOwnMaterial(other.m_ownMaterial.get());
    }
}

Renderer::~Renderer() = default;

bool Renderer::HasOwnMaterial() const noexcept {
    // Once the slot is pointed elsewhere, GetMaterial copies afresh from there. The null test
    // keeps an empty slot from matching an own material never made.
    return m_ownMaterial != nullptr && baseMaterial.Get() == m_ownMaterial.get();
}

Material& Renderer::GetMaterial() {
    if (!HasOwnMaterial()) {
        MakeOwnMaterial(baseMaterial.Get());
    }
    return *m_ownMaterial;
}

void Renderer::MakeOwnMaterial(const Material* from) {
    auto own =
        std::make_unique<Material>(from != nullptr ? from->GetPath() + " (Instance)" : std::string("(Instance)"));
    if (from != nullptr) {
        own->SetMainTexture(from->GetMainTexture());
        own->SetColor(from->GetColor());
    }
    // Replacing an earlier own material ends it: references to it read none from here on.
    m_ownMaterial = std::move(own);
    baseMaterial = Ref<Material>(m_ownMaterial.get());
}

void Renderer::Register(ComponentRegistry& registry) {
    registry.Register<Renderer>().Field("material", &Renderer::baseMaterial);
}

} // namespace kestrel::platform
