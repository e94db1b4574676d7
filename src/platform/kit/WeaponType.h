#pragma once
// WeaponType: what kind of weapon a gun or melee weapon is. The numbers are stored in scene data
// and match the AI's own weapon type, so an adapter converts by number.

#include <cstdint>

namespace kestrel::platform {

enum class WeaponType : std::int32_t { Pistol = 0, Rifle = 1, Shotgun = 2, Sniper = 3, Fist = 4, Machete = 5 };

} // namespace kestrel::platform
