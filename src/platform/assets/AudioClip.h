#pragma once
// A sound asset. Headless there is no sound data, only what playing it needs to know.

#include "platform/assets/Asset.h"

namespace kestrel::platform {

class AudioClip final : public Asset {
public:
    static constexpr AssetType kAssetType = AssetType::AudioClip;

    AudioClip(std::string path, float length) : Asset(ObjectKind::AudioClip, std::move(path)), m_length(length) {}

    // Seconds.
    [[nodiscard]] float GetLength() const noexcept { return m_length; }

private:
    float m_length;
};

} // namespace kestrel::platform
