#pragma once
// The gunner brain, built from the action catalogue until brains are stored as files: it arms a
// gun, looks for an enemy, and fires bursts at the one it sees, reloading between rounds; while it
// sees nobody it listens, and an enemy's noise turns it toward the noise to look again. Its log
// lines name the character and its target: "<name> armed a gun", "<name> spotted <target>",
// "<name> fired bursts at <target>", "<name> reloaded", "<name> heard shots".

#include "ai/model/Brain.h"

#include <memory>
#include <string_view>

namespace kestrel::ai {

inline constexpr std::string_view kGunnerBrain = "Gunner";

[[nodiscard]] std::shared_ptr<ai::Brain> MakeGunnerBrain();

} // namespace kestrel::ai
