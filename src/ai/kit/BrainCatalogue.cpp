#include "ai/kit/BrainCatalogue.h"

#include "ai/kit/CoverBrains.h"
#include "ai/kit/ExpressionBrains.h"
#include "ai/kit/GunnerBrains.h"
#include "ai/kit/LogMessage.h"
#include "ai/kit/LookAtTarget.h"

#include <map>
#include <string>

namespace kestrel::ai {
namespace {

// One layer with nothing but its entry: the character perceives, keeps a target and tells its
// friends (the state does that for every brain) and does nothing else.
std::shared_ptr<ai::Brain> MakeBrain() {
    auto brain = std::make_shared<ai::Brain>();
    brain->AddLayer("Base");
    return brain;
}

// A node of layer 0 whose success leads back to back.
std::int32_t AddReturning(ai::Brain& brain, std::unique_ptr<BaseAction> action, std::int32_t back) {
    const std::int32_t node = brain.AddAction(0, 0, std::move(action), {});
    brain.GetNodeTrigger(brain.GetAction(node)->SuccessTrigger)->Target = back;
    return node;
}

// from moves to target when an event of that type is queued.
void OnEvent(ai::Brain& brain, std::int32_t from, const std::string& name, AIEvent type, std::int32_t target) {
    const std::int32_t trigger = brain.AddNodeTrigger(name, type);
    brain.GetNodeTrigger(trigger)->Target = target;
    brain.GetAction(from)->AddTrigger(trigger);
}

// Watches its target, and says so when it takes a new one or a friend tells it of one (a friend's
// report comes first: the new target it leads to is queued after it).
std::shared_ptr<ai::Brain> MakeSentry() {
    std::shared_ptr<ai::Brain> brain = MakeBrain();
    const std::int32_t watch = brain->AddAction(0, 0, std::make_unique<LookAtTarget>(), {});
    brain->GetNodeTrigger(brain->GetLayer(0)->Entry->Init)->Target = watch;
    const std::int32_t told =
        AddReturning(*brain, std::make_unique<LogMessage>("{Self} was told about {Target} by a friend"), watch);
    const std::int32_t noticed = AddReturning(*brain, std::make_unique<LogMessage>("{Self} noticed {Target}"), watch);
    OnEvent(*brain, watch, "On friend target", AIEvent::HearFriendTarget, told);
    OnEvent(*brain, watch, "On new target", AIEvent::NewTarget, noticed);
    return brain;
}

std::map<std::string, std::shared_ptr<const ai::Brain>, std::less<>> MakeReferenceBrains() {
    std::map<std::string, std::shared_ptr<const ai::Brain>, std::less<>> brains;
    brains.emplace(BrainCatalogue::kSentry, MakeSentry());
    brains.emplace(kDeciderBrain, MakeDeciderBrain());

    std::shared_ptr<ai::Brain> bystander = MakeBrain();
    bystander->SetVisibleTargetIfNone = false;
    bystander->SetVeryCloseTargets = false;
    bystander->ReactToEnemySounds = false;
    brains.emplace(BrainCatalogue::kBystander, std::move(bystander));
    brains.emplace(kGunnerBrain, MakeGunnerBrain());
    CoverBrains::AddTo(brains);
    return brains;
}

} // namespace

std::shared_ptr<const ai::Brain> BrainCatalogue::Find(std::string_view name) {
    static const auto brains = MakeReferenceBrains();
    const auto found = brains.find(name);
    return found != brains.end() ? found->second : nullptr;
}

} // namespace kestrel::ai
