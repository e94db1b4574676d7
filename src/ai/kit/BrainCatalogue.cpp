#include "ai/kit/BrainCatalogue.h"

#include <map>
#include <string>

namespace kestrel::ai {
namespace {

// One layer with nothing but its entry: the character perceives, keeps a target and tells its
// friends (the state does that for every brain); actions come with the action catalogue.
std::shared_ptr<ai::Brain> MakeBrain() {
    auto brain = std::make_shared<ai::Brain>();
    brain->AddLayer("Base");
    return brain;
}

std::map<std::string, std::shared_ptr<const ai::Brain>, std::less<>> MakeReferenceBrains() {
    std::map<std::string, std::shared_ptr<const ai::Brain>, std::less<>> brains;
    brains.emplace(BrainCatalogue::kSentry, MakeBrain());

    std::shared_ptr<ai::Brain> bystander = MakeBrain();
    bystander->SetVisibleTargetIfNone = false;
    bystander->SetVeryCloseTargets = false;
    bystander->ReactToEnemySounds = false;
    brains.emplace(BrainCatalogue::kBystander, std::move(bystander));
    return brains;
}

} // namespace

std::shared_ptr<const ai::Brain> BrainCatalogue::Find(std::string_view name) {
    static const auto brains = MakeReferenceBrains();
    const auto found = brains.find(name);
    return found != brains.end() ? found->second : nullptr;
}

} // namespace kestrel::ai
