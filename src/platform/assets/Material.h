#pragma once
// A surface description shared by every renderer that uses it: changing its main texture or
// colour changes them all. Renderer::GetMaterial gives one renderer a copy of its own to change.

#include "platform/assets/Asset.h"
#include "platform/assets/Texture.h"

#include <glm/vec4.hpp>

namespace kestrel::platform {

class Material final : public Asset {
public:
    static constexpr AssetType kAssetType = AssetType::Material;

    explicit Material(std::string path) : Asset(ObjectKind::Asset, std::move(path)) {}

    [[nodiscard]] const Ref<Texture>& GetMainTexture() const noexcept { return m_mainTexture; }
    void SetMainTexture(Ref<Texture> texture) { m_mainTexture = std::move(texture); }
    [[nodiscard]] const glm::vec4& GetColor() const noexcept { return m_color; }
    void SetColor(const glm::vec4& color) noexcept { m_color = color; }

private:
    Ref<Texture> m_mainTexture;
    glm::vec4 m_color{1.0f};
};

} // namespace kestrel::platform
