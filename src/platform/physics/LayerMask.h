#pragma once
// Physics layer masks: bit n selects layer n.

#include <cstdint>

namespace kestrel::platform {

using LayerMask = std::uint32_t;

inline constexpr LayerMask kAllLayers = 0xFFFFFFFFu;
inline constexpr int kLayerCount = 32;

// The mask of one layer; 0 for a layer outside 0..31.
[[nodiscard]] constexpr LayerMask LayerBit(int layer) noexcept {
    return layer >= 0 && layer < kLayerCount ? (LayerMask{1} << layer) : LayerMask{0};
}

} // namespace kestrel::platform
