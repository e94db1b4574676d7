/*
 * Finds the characters around the acting one and reports those whose team relation matches. AIUtil
 * fills a result list by distance and life, CompareTeams filters it, and FoundObjects gathers the
 * matches and builds the result. No line of sight is tested, and nothing is kept in ActionState,
 * so each update starts a fresh query.
 */
#include "ai/actions/QueryActors.h"

#include "ai/actions/ActionSupport.h"
#include "ai/runtime/State.h"
#include "ai/world/World.h"

namespace kestrel::ai {

using namespace actions;

namespace {

// The names go with the success values by position, so their order must match what FoundObjects
// hands over.
constexpr std::array kArrayParameters{
    SuccessParameterAttribute{.Name = "Array", .Type = ValueType::SceneObject, .IsArray = true},
    SuccessParameterAttribute{.Name = "Closest", .Type = ValueType::SceneObject},
    SuccessParameterAttribute{.Name = "Average Position", .Type = ValueType::Vector3}};

} // namespace

const ClassDescriptor& QueryActors::StaticClass() {
    static constexpr std::array kFields{ValueField("Team", &QueryActors::Team, {.Types = kTeamType}),
                                        ValueField("Distance", &QueryActors::Distance, {.Types = kFloatType}),
                                        ValueField("IncludeDead", &QueryActors::IncludeDead, {.Types = kBooleanType})};
    static constexpr ClassDescriptor kClass{.Name = "QueryActors",
                                            .Kind = AttachmentKind::Action,
                                            .Create = &CreateAttachment<QueryActors>,
                                            .Fields = kFields,
                                            .Success = SuccessAttribute{"Found"},
                                            .Failure = FailureAttribute{"None"},
                                            .SuccessParameters = kArrayParameters,
                                            .Allows = kAllowMAFC,
                                            .Folder = FolderAttribute{"Query"}};
    return kClass;
}

AIResult QueryActors::Update(State& state, std::int32_t layer, ActionState& /*values*/) const {
    Actor& self = *state.Actor();
    const glm::vec3 origin = self.Position();
    const ActorTeam team = state.Dereference(Team).Team();
    AIUtil& queries = *state.World().Queries;
    // The third argument is the reverse of the input: IncludeDead false passes true, which limits
    // the search to the living.
    const int count =
        queries.FindActors(origin, state.Dereference(Distance).Float(), !state.Dereference(IncludeDead).Bool(), &self);
    // Read only after FindActors, which fills the list and returns how many entries belong to this
    // query.
    const auto results = queries.Actors();
    FoundObjects found(state, layer, origin);
    // Bounded by both numbers: with a count of 12 and a list of 8, only 8 entries are read. The
    // count guards against entries beyond this query.
    for (int i = 0; i < count && static_cast<std::size_t>(i) < results.size(); ++i) {
        // The entry is dereferenced only after CompareTeams has accepted it for the requested
        // team.
        if (const IBaseActor* other = results[static_cast<std::size_t>(i)].Get();
            AIUtil::CompareTeams(&self, other, team)) {
            found.Add(other->SceneObject(), other->Position());
        }
    }
    // Decides between the "Found" and "None" triggers from what was added.
    return found.Result();
}

} // namespace kestrel::ai
