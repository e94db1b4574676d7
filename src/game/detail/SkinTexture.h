#pragma once
// Dressing a character's model: the main texture of its renderer's own material, so the other
// characters that share the material keep theirs.

#include "platform/assets/Texture.h"
#include "platform/core/Object.h"
#include "platform/render/Renderer.h"

namespace kestrel::game::detail {

inline void SetMainTexture(platform::Renderer* renderer, const platform::Ref<platform::Texture>& texture) {
    if (renderer != nullptr) {
        renderer->GetMaterial().SetMainTexture(texture);
    }
}

} // namespace kestrel::game::detail
