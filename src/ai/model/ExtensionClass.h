#pragma once
// ExtensionClass: which part of a character an extension drives; actions declare which classes they
// admit.

#include <cstdint>

namespace kestrel::ai {

enum class ExtensionClass : std::int32_t { Move = 0, Aim = 1, Fire = 2, AimAndFire = 3, Crouch = 4 };

} // namespace kestrel::ai
