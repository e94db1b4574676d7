#pragma once
// BrainCatalogue: the brains scene data can name (AIController's "Brain"), by name. Until brains
// are stored as files it holds the reference brains built in code, made on first use; the files
// replace it when they exist. Process-wide and read-only once built; main thread only.

#include "ai/model/Brain.h"

#include <memory>
#include <string_view>

namespace kestrel::ai {

class BrainCatalogue {
public:
    // The reference brain that takes, keeps and reports targets with every reaction on, turns to
    // its target, and logs "<name> noticed <target>" for each new target and "<name> was told
    // about <target> by a friend" for each friend's report.
    static constexpr std::string_view kSentry = "Sentry";
    // A reference brain that notices only what it is told: no target search, no sound reactions.
    static constexpr std::string_view kBystander = "Bystander";

    // The brain of that name; nullptr when no brain has it.
    [[nodiscard]] static std::shared_ptr<const ai::Brain> Find(std::string_view name);
};

} // namespace kestrel::ai
