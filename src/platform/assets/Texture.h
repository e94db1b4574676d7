#pragma once
// An image asset; headless only its size is known.

#include "platform/assets/Asset.h"

namespace kestrel::platform {

class Texture final : public Asset {
public:
    static constexpr AssetType kAssetType = AssetType::Texture;

    Texture(std::string path, int width, int height)
        : Asset(ObjectKind::Asset, std::move(path)), m_width(width), m_height(height) {}

    [[nodiscard]] int GetWidth() const noexcept { return m_width; }
    [[nodiscard]] int GetHeight() const noexcept { return m_height; }

private:
    int m_width;
    int m_height;
};

} // namespace kestrel::platform
