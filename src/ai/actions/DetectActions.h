#pragma once
// The "Detect" folder: the characters and live grenades the character can see, handed to the
// success trigger as [all of them, the closest, their average position] (or just the closest).

#include "ai/model/BaseAction.h"
#include "ai/model/ClassDescriptor.h"
#include "ai/model/Value.h"

namespace kestrel::ai {

// The inputs DetectActors and DetectSingleActor share: which characters count, and how they are seen.
class ActorDetection : public BaseAction {
public:
    Value Team{ActorTeam::All};
    Value IsAlerted{false};
    Value IncludeDead{false};
    Value ObstacleIgnoreDistance{1.0f};

protected:
    using BaseAction::BaseAction;
    // Calls visit(character) for every character of Team that the state's character sees within its
    // view distance (IsAlerted widens it the kit's way).
    template <class Visit> void VisitVisible(State& state, Visit&& visit) const;
};

// Every character of Team in sight.
class DetectActors final : public ActorDetection {
public:
    DetectActors() : ActorDetection(StaticClass()) {}
    static const ClassDescriptor& StaticClass();
    [[nodiscard]] AIResult Update(State& state, std::int32_t layer, ActionState& values) const override;
};

// The closest such character.
class DetectSingleActor final : public ActorDetection {
public:
    DetectSingleActor() : ActorDetection(StaticClass()) {}
    static const ClassDescriptor& StaticClass();
    [[nodiscard]] AIResult Update(State& state, std::int32_t layer, ActionState& values) const override;
};

// Every activated grenade in sight with at most TimeThreshold seconds left; with OnlyThreatening
// only those whose blast reaches the character.
class DetectGrenades final : public BaseAction {
public:
    Value OnlyThreatening{true};
    Value TimeThreshold{2.0f};
    Value IsAlerted{false};
    Value ObstacleIgnoreDistance{1.0f};

    DetectGrenades() : BaseAction(StaticClass()) {}
    static const ClassDescriptor& StaticClass();
    [[nodiscard]] AIResult Update(State& state, std::int32_t layer, ActionState& values) const override;
};

} // namespace kestrel::ai
