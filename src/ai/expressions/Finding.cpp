/*
 * Answers what lies around a point: characters through the world's query object, covers through a
 * collider overlap in the scene, and grenades by walking the world's grenade list. An evaluation
 * first resolves its operands to plain values, then runs its query, then reads the hits from a
 * shared buffer before anything else can refill it. FindActors and FindGrenades turn the hits into
 * an array of scene objects kept per node, while the Any classes reduce them to one Boolean. The
 * two cover tests share one walk and differ only in the condition they pass to it.
 */
#include "ai/expressions/Finding.h"

#include "ai/world/World.h"

#include <algorithm>
#include <array>
#include <glm/geometric.hpp>
#include <utility>

namespace kestrel::ai {
namespace {

// The characters the last query found: its count, clipped to the shared result array.
std::span<const KitRef<IBaseActor>> FoundActors(const AIUtil& queries, int count) {
    // The result is a view into the shared buffer, not a copy, so it has to be used up before the
    // next query runs.
    const std::span<const KitRef<IBaseActor>> actors = queries.Actors();
    // The count is raised to 0 before the cast, because a negative int would become a huge size. A
    // count of -1 gives an empty view, and a count of 40 over a 32-slot buffer gives 32.
    return actors.first(std::min(static_cast<std::size_t>(std::max(count, 0)), actors.size()));
}

// Some cover collider within radius of position belongs to a cover that passes accept.
template <class Accept> bool AnyCoverCollider(State& state, const Value& position, const Value& radius, Accept accept) {
    // Both operands are resolved before the overlap, since evaluating an operand may itself run a
    // query and overwrite the colliders.
    const glm::vec3 center = state.GetPosition(position);
    const float distance = FloatOf(state, radius);
    const World& world = state.World();
    const int hits = world.Scene->OverlapCovers(center, distance);
    const std::span<const ObjectRef> colliders = world.Scene->Colliders();
    for (const ObjectRef& collider :
         colliders.first(std::min(static_cast<std::size_t>(std::max(hits, 0)), colliders.size()))) {
        // A collider that maps to no cover is skipped, and testing cover first keeps accept from
        // being handed a null reference.
        if (const KitRef<Cover> cover = world.Covers->GetCover(collider); cover && accept(*cover.Get())) {
            return true;
        }
    }
    return false;
}

} // namespace

// The fields and the descriptor are static because callers keep a reference to the descriptor,
// which is built from a span over the fields. The other StaticClass methods here follow the same
// pattern.
const ClassDescriptor& FindActors::StaticClass() noexcept {
    static constexpr std::array<FieldDescriptor, 5> kFields{
        ValueField("Position", &FindActors::Position),
        ValueField("Radius", &FindActors::Radius),
        ValueField("Team", &FindActors::Team),
        ValueField("IncludeDead", &FindActors::IncludeDead),
        ValueField("IncludeSelf", &FindActors::IncludeSelf),
    };
    static constexpr ClassDescriptor kClass = ExpressionClass<FindActors>("FindActors", kFields, "Find");
    return kClass;
}

ai::Value FindActors::Evaluate(std::int32_t id, State& state) const {
    const glm::vec3 center = state.GetPosition(Position);
    const float radius = FloatOf(state, Radius);
    const IBaseActor* self = OwnCharacter(state);
    // A null ignore leaves nobody out, so IncludeSelf works by withholding the own character from
    // the query's exclusion.
    const IBaseActor* ignore = BoolOf(state, IncludeSelf) ? nullptr : self;
    const ActorTeam team = state.Dereference(Team).Team();
    const bool includeDead = BoolOf(state, IncludeDead);
    // Every operand is read before the query: reading one may run another query.
    AIUtil& queries = *state.World().Queries;
    const int n = includeDead ? queries.FindActorsIncludingDead(center, radius, ignore)
                              : queries.FindActors(center, radius, ignore);
    const std::span<const KitRef<IBaseActor>> found = FoundActors(queries, n);
    // Empty slots are dropped. Team All is accepted without CompareTeams, so that case does not
    // depend on there being an own character to compare with.
    const auto passes = [&](const KitRef<IBaseActor>& character) {
        return character && (team == ActorTeam::All || AIUtil::CompareTeams(self, character.Get(), team));
    };
    // Counting first lets the scratch array be requested at its final size. The fill below uses
    // the same test, so with 5 found and 3 passing it writes slots 0 to 2 and cannot run past
    // count.
    const auto count = static_cast<std::int32_t>(std::count_if(found.begin(), found.end(), passes));
    ArrayRef characters = state.GetArray(id, count);
    std::size_t written = 0;
    for (const KitRef<IBaseActor>& character : found) {
        if (passes(character)) {
            (*characters)[written++] = ai::Value(character->SceneObject());
        }
    }
    // No KeepScratchArray is needed here: the array was sized up front and is not grown by
    // Value::Add.
    return {std::move(characters), count, ValueType::SceneObject};
}

std::string FindActors::GetText(const ValueNamer& brain) const {
    return CallText("FindActors", Position, brain);
}

const ClassDescriptor& FindGrenades::StaticClass() noexcept {
    static constexpr std::array<FieldDescriptor, 2> kFields{
        ValueField("Position", &FindGrenades::Position),
        ValueField("Radius", &FindGrenades::Radius),
    };
    static constexpr ClassDescriptor kClass = ExpressionClass<FindGrenades>("FindGrenades", kFields, "Find");
    return kClass;
}

ai::Value FindGrenades::Evaluate(std::int32_t id, State& state) const {
    const glm::vec3 center = state.GetPosition(Position);
    // The added smallest float vanishes in rounding for an ordinary radius, so 3 stays 3 and a
    // grenade at exactly 3 is included by the <= test. It changes the bound only when the radius
    // is zero or itself extremely small.
    const float radius = FloatOf(state, Radius) + kSmallestFloat;
    // The number of matches is unknown before the walk, so it starts with room for two and lets
    // Value::Add grow the array.
    ArrayRef grenades = state.GetArray(id, 2);
    std::int32_t count = 0;
    const GrenadeList& list = *state.World().Grenades;
    for (int i = 0; i < list.Count(); ++i) {
        if (const KitRef<Grenade> grenade = list.Get(i);
            grenade && glm::distance(grenade->Position(), center) <= radius) {
            ai::Value::Add(grenades, count, ai::Value(grenade->SceneObject()));
        }
    }
    // Adding may have replaced the array with a longer one, so it is handed back to the state;
    // otherwise the next evaluation of this node would start from the short one again.
    return KeepScratchArray(state, id, std::move(grenades), count, ValueType::SceneObject);
}

std::string FindGrenades::GetText(const ValueNamer& brain) const {
    return CallText("FindGrenades", Position, brain);
}

const ClassDescriptor& AnyActorsAt::StaticClass() noexcept {
    static constexpr std::array<FieldDescriptor, 4> kFields{
        ValueField("Position", &AnyActorsAt::Position),
        ValueField("Radius", &AnyActorsAt::Radius),
        ValueField("Team", &AnyActorsAt::Team),
        ValueField("IncludeSelf", &AnyActorsAt::IncludeSelf),
    };
    static constexpr ClassDescriptor kClass = ExpressionClass<AnyActorsAt>("AnyActorsAt", kFields, "Any At");
    return kClass;
}

ai::Value AnyActorsAt::Evaluate(std::int32_t /*id*/, State& state) const {
    const glm::vec3 center = state.GetPosition(Position);
    const float radius = FloatOf(state, Radius);
    const IBaseActor* self = OwnCharacter(state);
    const IBaseActor* ignore = BoolOf(state, IncludeSelf) ? nullptr : self;
    const ActorTeam team = state.Dereference(Team).Team();
    AIUtil& queries = *state.World().Queries;
    // The query runs as an argument, so the buffer is filled before FoundActors takes its view. It
    // is the same query that FindActors uses when IncludeDead is false.
    const std::span<const KitRef<IBaseActor>> found = FoundActors(queries, queries.FindActors(center, radius, ignore));
    return ai::Value(std::any_of(found.begin(), found.end(), [&](const KitRef<IBaseActor>& character) {
        return AIUtil::CompareTeams(self, character.Get(), team);
    }));
}

std::string AnyActorsAt::GetText(const ValueNamer& brain) const {
    return CallText("AnyActorsAt", Position, brain);
}

const ClassDescriptor& AnyCoverAt::StaticClass() noexcept {
    static constexpr std::array<FieldDescriptor, 2> kFields{
        ValueField("Position", &AnyCoverAt::Position),
        ValueField("Radius", &AnyCoverAt::Radius),
    };
    static constexpr ClassDescriptor kClass = ExpressionClass<AnyCoverAt>("AnyCoverAt", kFields, "Any At");
    return kClass;
}

ai::Value AnyCoverAt::Evaluate(std::int32_t /*id*/, State& state) const {
    // The condition accepts everything, so the first collider that maps to a cover settles the
    // answer.
    return ai::Value(AnyCoverCollider(state, Position, Radius, [](const Cover&) { return true; }));
}

std::string AnyCoverAt::GetText(const ValueNamer& brain) const {
    return CallText("AnyCoverAt", Position, brain);
}

const ClassDescriptor& AnyGrenadesAt::StaticClass() noexcept {
    static constexpr std::array<FieldDescriptor, 1> kFields{
        ValueField("Position", &AnyGrenadesAt::Position),
    };
    static constexpr ClassDescriptor kClass = ExpressionClass<AnyGrenadesAt>("AnyGrenadesAt", kFields, "Any At");
    return kClass;
}

// There is no radius operand: each grenade is measured against its own explosion radius. With a
// radius of 5, a grenade 4.9 away answers true and one exactly 5 away does not.
ai::Value AnyGrenadesAt::Evaluate(std::int32_t /*id*/, State& state) const {
    const glm::vec3 center = state.GetPosition(Position);
    const GrenadeList& list = *state.World().Grenades;
    for (int i = 0; i < list.Count(); ++i) {
        if (const KitRef<Grenade> grenade = list.Get(i);
            grenade && glm::distance(grenade->Position(), center) < grenade->ExplosionRadius()) {
            return ai::Value(true);
        }
    }
    return ai::Value(false);
}

std::string AnyGrenadesAt::GetText(const ValueNamer& brain) const {
    return CallText("AnyGrenadesAt", Position, brain);
}

const ClassDescriptor& AnyInvisibleCoverAt::StaticClass() noexcept {
    static constexpr std::array<FieldDescriptor, 2> kFields{
        ValueField("Position", &AnyInvisibleCoverAt::Position),
        ValueField("Radius", &AnyInvisibleCoverAt::Radius),
    };
    static constexpr ClassDescriptor kClass =
        ExpressionClass<AnyInvisibleCoverAt>("AnyInvisibleCoverAt", kFields, "Any At");
    return kClass;
}

ai::Value AnyInvisibleCoverAt::Evaluate(std::int32_t /*id*/, State& state) const {
    // Read once for the whole walk. Without a character this is the origin, and covers are then
    // judged from there.
    const glm::vec3 own = OwnPosition(state);
    return ai::Value(
        AnyCoverCollider(state, Position, Radius, [&](const Cover& cover) { return !cover.IsInFront(own, false); }));
}

std::string AnyInvisibleCoverAt::GetText(const ValueNamer& brain) const {
    return CallText("AnyInvisibleCoverAt", Position, brain);
}

} // namespace kestrel::ai
