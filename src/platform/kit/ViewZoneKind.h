#pragma once
// ViewZoneKind: what a view zone does to the sight of a character standing in it.

#include <cstdint>

namespace kestrel::platform {

enum class ViewZoneKind : std::int32_t { Darkness = 0, Light = 1, Grass = 2 };

} // namespace kestrel::platform
