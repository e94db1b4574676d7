/*
 * Looks for actors and grenades the character can see and reports them as a found or none outcome.
 * The two actor detections share one filtered walk, VisitVisible, and differ only in what their
 * callback does with each hit: one collects them all, the other keeps the nearest. Grenades have
 * their own loop over the world's list but use the same view range and sight test. Results are
 * rebuilt from nothing on each update, so no detection remembers an earlier one.
 */
#include "ai/actions/DetectActions.h"

#include "ai/actions/ActionSupport.h"
#include "ai/runtime/State.h"
#include "ai/world/World.h"

#include <glm/geometric.hpp>

namespace kestrel::ai {

using namespace actions;

namespace {

// The members belong to ActorDetection, so one table serves both actor detections.
constexpr std::array kDetectFields{
    ValueField("Team", &ActorDetection::Team, {.Types = kTeamType}),
    ValueField("IsAlerted", &ActorDetection::IsAlerted, {.Types = kBooleanType}),
    ValueField("IncludeDead", &ActorDetection::IncludeDead, {.Types = kBooleanType}),
    ValueField("ObstacleIgnoreDistance", &ActorDetection::ObstacleIgnoreDistance, {.Types = kFloatType})};

// Fixes the outcomes and folder for the three detections, which differ in name, factory, fields
// and success parameters. Being constexpr, it lets each StaticClass keep its descriptor as a
// compile-time constant.
constexpr ClassDescriptor DetectClass(std::string_view name, AttachmentFactory create,
                                      std::span<const FieldDescriptor> fields,
                                      std::span<const SuccessParameterAttribute> parameters) {
    return {.Name = name,
            .Kind = AttachmentKind::Action,
            .Create = create,
            .Fields = fields,
            .Success = SuccessAttribute{"Found"},
            .Failure = FailureAttribute{"None"},
            .SuccessParameters = parameters,
            .Allows = kAllowMAFC,
            .Folder = FolderAttribute{"Detect"}};
}

} // namespace

// Calls visit for each actor that passes the search, the team test and the sight test. The range
// depends on IsAlerted and is used twice, for the search and for the line of sight. The character
// itself is passed to the search along with a flag that is the inverse of IncludeDead. Being a
// template defined here, it can only be instantiated by code in this source file.
template <class Visit> void ActorDetection::VisitVisible(State& state, Visit&& visit) const {
    Actor& self = *state.Actor();
    const float range = self.GetViewDistance(state.ViewDistance, state.Dereference(IsAlerted).Bool());
    const ActorTeam wanted = state.Dereference(Team).Team();
    const float ignoreDistance = state.Dereference(ObstacleIgnoreDistance).Float();
    AIUtil& queries = *state.World().Queries;
    const int found = queries.FindActors(self.Position(), range, !state.Dereference(IncludeDead).Bool(), &self);
    const auto results = queries.Actors();
    // Bounded by both the reported count and the list's size, so a count larger than the list
    // cannot read past its end.
    for (int i = 0; i < found && static_cast<std::size_t>(i) < results.size(); ++i) {
        const IBaseActor* other = results[static_cast<std::size_t>(i)].Get();
        // The team comparison goes first, so actors of an unwanted team cost no sight query.
        if (AIUtil::CompareTeams(&self, other, wanted) &&
            queries.IsInSight(self, other->TopPosition(), range, state.FieldOfView, ignoreDistance)) {
            visit(*other);
        }
    }
}

const ClassDescriptor& DetectActors::StaticClass() {
    static constexpr ClassDescriptor kClass =
        DetectClass("DetectActors", &CreateAttachment<DetectActors>, kDetectFields, kFoundParameters);
    return kClass;
}

AIResult DetectActors::Update(State& state, std::int32_t layer, ActionState& /*values*/) const {
    FoundObjects found(state, layer, state.Actor()->Position());
    VisitVisible(state, [&found](const IBaseActor& other) { found.Add(other.SceneObject(), other.Position()); });
    return found.Result();
}

const ClassDescriptor& DetectSingleActor::StaticClass() {
    static constexpr ClassDescriptor kClass =
        DetectClass("DetectSingleActor", &CreateAttachment<DetectSingleActor>, kDetectFields, kObjectParameter);
    return kClass;
}

// Keeps a running minimum over the visible actors. The any flag lets the first one in whatever its
// distance, since closestDistance starts at 0 and nothing could beat that. With distances 12, 7
// and 7, the second actor replaces the first and the third is ignored, because a tie does not
// replace.
AIResult DetectSingleActor::Update(State& state, std::int32_t /*layer*/, ActionState& /*values*/) const {
    const glm::vec3 origin = state.Actor()->Position();
    ObjectRef closest;
    float closestDistance = 0.0f;
    bool any = false;
    VisitVisible(state, [&](const IBaseActor& other) {
        const float distance = glm::distance(other.Position(), origin);
        if (!any || distance < closestDistance) {
            closest = other.SceneObject();
            closestDistance = distance;
            any = true;
        }
    });
    return any ? AIResult::Success({Value(closest)}) : AIResult::Failure();
}

const ClassDescriptor& DetectGrenades::StaticClass() {
    static constexpr std::array kFields{
        ValueField("OnlyThreatening", &DetectGrenades::OnlyThreatening, {.Types = kBooleanType}),
        ValueField("TimeThreshold", &DetectGrenades::TimeThreshold, {.Types = kFloatType}),
        ValueField("IsAlerted", &DetectGrenades::IsAlerted, {.Types = kBooleanType}),
        ValueField("ObstacleIgnoreDistance", &DetectGrenades::ObstacleIgnoreDistance, {.Types = kFloatType})};
    static constexpr ClassDescriptor kClass =
        DetectClass("DetectGrenades", &CreateAttachment<DetectGrenades>, kFields, kFoundParameters);
    return kClass;
}

// Reports visible live grenades, with the sight query left until the simpler tests have passed.
// There is no team or owner test, so a grenade thrown by a friend or by the character itself
// counts as well.
AIResult DetectGrenades::Update(State& state, std::int32_t layer, ActionState& /*values*/) const {
    Actor& self = *state.Actor();
    const glm::vec3 origin = self.Position();
    const float range = self.GetViewDistance(state.ViewDistance, state.Dereference(IsAlerted).Bool());
    const bool onlyThreatening = state.Dereference(OnlyThreatening).Bool();
    const float timeThreshold = state.Dereference(TimeThreshold).Float();
    const float ignoreDistance = state.Dereference(ObstacleIgnoreDistance).Float();
    const World& world = state.World();
    FoundObjects found(state, layer, origin);
    for (int i = 0, count = world.Grenades->Count(); i < count; ++i) {
        const KitRef<Grenade> grenade = world.Grenades->Get(i);
        // TimeThreshold is an upper limit on the time left: at 2, a grenade with 3 seconds to go
        // is passed over and is first considered once 2 seconds remain.
        if (grenade.IsNone() || !grenade->IsActivated() || grenade->SecondsLeft() > timeThreshold) {
            continue;
        }
        const glm::vec3 position = grenade->Position();
        // Threatening means that the character stands within the blast radius now. With a radius
        // of 6, a grenade 7 away is skipped and one exactly 6 away is kept.
        if (onlyThreatening && glm::distance(position, origin) > grenade->ExplosionRadius()) {
            continue;
        }
        if (world.Queries->IsInSight(self, position, range, state.FieldOfView, ignoreDistance)) {
            found.Add(grenade->SceneObject(), position);
        }
    }
    return found.Result();
}

} // namespace kestrel::ai
