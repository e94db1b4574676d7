#pragma once
// The reference brains whose decisions are expressions, built in code until brains are files.

#include "ai/model/Brain.h"

#include <memory>
#include <string_view>

namespace kestrel::ai {

// Takes the targets it sees and decides about each new one by expressions, logging each decision:
// its distance ("{Self} engages {Target} at close range" within 15 m, else "{Self} keeps {Target}
// at a distance"), its ammunition ("{Self} has ammunition left" / "{Self} is out of ammunition"),
// and a coin toss ("{Self} decides to flank {Target}" / "{Self} decides to hold its position").
// Then it watches the target.
inline constexpr std::string_view kDeciderBrain = "Decider";

[[nodiscard]] std::shared_ptr<ai::Brain> MakeDeciderBrain();

} // namespace kestrel::ai
