/*
 * Builds two fighter brains in code as graphs of actions joined by triggers. MakeFighter adds each
 * action, keeps the id it gets, and wires success, failure and event triggers to the ids of the
 * next actions. An action must therefore be added before a trigger can leave it or lead to it.
 * AddTo stores the plain and the flanking variant under their names.
 */
#include "ai/kit/CoverBrains.h"

#include "ai/actions/Approach.h"
#include "ai/actions/FindCoverAgainst.h"
#include "ai/actions/Search.h"
#include "ai/actions/TakeCover.h"
#include "ai/kit/LogMessage.h"
#include "ai/kit/LookAtTarget.h"

namespace kestrel::ai {
namespace {

std::int32_t Add(ai::Brain& brain, std::unique_ptr<BaseAction> action) {
    return brain.AddAction(0, 0, std::move(action), {});
}

// Sets the target of a trigger the action already has, so a second call for the same action
// replaces the first link.
void OnSuccess(ai::Brain& brain, std::int32_t from, std::int32_t to) {
    brain.GetNodeTrigger(brain.GetAction(from)->SuccessTrigger)->Target = to;
}

void OnFailure(ai::Brain& brain, std::int32_t from, std::int32_t to) {
    brain.GetNodeTrigger(brain.GetAction(from)->FailureTrigger)->Target = to;
}

// Makes a new trigger on each call, so one action can react to several events, as searching does
// below.
void OnEvent(ai::Brain& brain, std::int32_t from, const std::string& name, AIEvent type, std::int32_t to) {
    const std::int32_t trigger = brain.AddNodeTrigger(name, type);
    brain.GetNodeTrigger(trigger)->Target = to;
    brain.GetAction(from)->AddTrigger(trigger);
}

std::int32_t Log(ai::Brain& brain, const char* text) {
    return Add(brain, std::make_unique<LogMessage>(text));
}

// watch -(new target)-> noticed [-> flank] -> find cover -> take it -> hold it;
// in cover -(target out of sight)-> lost -> search -> searched -> watch; a target seen again while
// searching: found -> take cover again.
std::shared_ptr<ai::Brain> MakeFighter(bool flanks) {
    auto brain = std::make_shared<ai::Brain>();
    // Must come first: the entry of layer 0 is used below to set the starting action.
    brain->AddLayer("Base");
    const Value targetPosition = Value::Builtin(BuiltinValue::TargetPosition);

    const std::int32_t watch = Add(*brain, std::make_unique<LookAtTarget>());
    brain->GetNodeTrigger(brain->GetLayer(0)->Entry->Init)->Target = watch;
    const std::int32_t noticed = Log(*brain, "{Self} noticed {Target}");
    OnEvent(*brain, watch, "On new target", AIEvent::NewTarget, noticed);

    auto finder = std::make_unique<FindCoverAgainst>();
    finder->EnemyPosition = targetPosition;
    finder->MinEnemyDistance = Value(3.0f);
    const std::int32_t find = Add(*brain, std::move(finder));
    // The finder hands its result over through a variable: the first value of its success trigger
    // is what TakeCover reads as its cover. The finder has to be added first, because the trigger
    // is looked up through its id.
    const NodeTrigger& found = *brain->GetNodeTrigger(brain->GetAction(find)->SuccessTrigger);
    auto take = std::make_unique<TakeCover>();
    take->Cover = Value::Variable(ValueType::SceneObject, found.Values[0]);
    take->Speed = Value(CharacterSpeed::Run);
    const std::int32_t taking = Add(*brain, std::move(take));
    OnSuccess(*brain, find, taking);

    // The flanking variant puts two more actions between noticed and find; the rest of the graph
    // is the same.
    if (flanks) {
        auto approach = std::make_unique<Approach>();
        approach->Position = targetPosition;
        approach->StopDistance = Value(6.0f);
        const std::int32_t flank = Add(*brain, std::move(approach));
        const std::int32_t flanked = Log(*brain, "{Self} flanked {Target}");
        OnSuccess(*brain, noticed, flank);
        OnSuccess(*brain, flank, flanked);
        OnSuccess(*brain, flanked, find);
    } else {
        OnSuccess(*brain, noticed, find);
    }

    const std::int32_t tookCover = Log(*brain, "{Self} took cover");
    OnSuccess(*brain, taking, tookCover);
    // A cover that could not be taken leads to a new search for one, not to holding in the open.
    OnFailure(*brain, taking, find);
    // A second LookAtTarget, apart from watch, because the two react to different events: watch to
    // a new target, hold to losing sight of it.
    const std::int32_t hold = Add(*brain, std::make_unique<LookAtTarget>());
    OnSuccess(*brain, tookCover, hold);
    // Without a cover it stands its ground where it is.
    const std::int32_t noCover = Log(*brain, "{Self} found no cover");
    OnFailure(*brain, find, noCover);
    OnSuccess(*brain, noCover, hold);

    const std::int32_t lost = Log(*brain, "{Self} lost {Target}");
    OnEvent(*brain, hold, "On target out of sight", AIEvent::TargetInvisible, lost);
    auto search = std::make_unique<Search>();
    search->InitialPosition = targetPosition;
    const std::int32_t searching = Add(*brain, std::move(search));
    OnSuccess(*brain, lost, searching);
    const std::int32_t searched = Log(*brain, "{Self} searched the area");
    OnSuccess(*brain, searching, searched);
    // Back at watch, only a new target sets the fighter off again.
    OnSuccess(*brain, searched, watch);
    const std::int32_t refound = Log(*brain, "{Self} found {Target}");
    OnEvent(*brain, searching, "On target in sight", AIEvent::TargetVisible, refound);
    // Both events lead to the same action, so either one ends the search.
    OnEvent(*brain, searching, "On target seen anew", AIEvent::NewTarget, refound);
    // Goes straight to find, past noticed, so a flanker that finds its target again takes cover
    // without a second approach.
    OnSuccess(*brain, refound, find);
    return brain;
}

} // namespace

// emplace keeps an entry that already has the name, so brains put in the map earlier win.
void CoverBrains::AddTo(std::map<std::string, std::shared_ptr<const ai::Brain>, std::less<>>& brains) {
    brains.emplace(kCoverFighter, MakeFighter(false));
    brains.emplace(kFlanker, MakeFighter(true));
}

} // namespace kestrel::ai
