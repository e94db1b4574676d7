#pragma once
// Navigation areas: polygons carry one area number 0..15; a query takes a mask of the areas it
// may cross (bit n = area n).

#include <cstdint>

namespace kestrel::platform {

using NavAreaMask = std::uint32_t;

inline constexpr int kNavAreaCount = 16;
// Area 0: ordinary walkable ground; every polygon has it unless an area volume says otherwise.
inline constexpr int kDefaultNavArea = 0;
inline constexpr NavAreaMask kAllNavAreas = 0xFFFFFFFFu;

} // namespace kestrel::platform
