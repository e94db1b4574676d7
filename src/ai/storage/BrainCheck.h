#pragma once
// What a brain that reads well may still get wrong, for the brain tool: classes that do not
// resolve, identifiers that name nothing, action parents that loop, node triggers leading to no
// node. The game runs such brains (a missing identifier reads as a default), so these are
// findings for authors, not load errors.

#include "ai/model/Brain.h"

#include <string>
#include <vector>

namespace kestrel::ai {

// Every finding as "<place>: <what>", places like "Actions[5].Triggers"; empty for a sound brain.
[[nodiscard]] std::vector<std::string> CheckBrain(const Brain& brain);

} // namespace kestrel::ai
