/*
 * Picks a random destination once and then walks to it. Enter runs FindNew, which leaves the
 * choice in values.Position; Update only reads that field, so Enter has to come first. Sight,
 * crowding and reachability are judged while choosing and are not tested again during the walk.
 */
#include "ai/actions/MoveToRandomAgainst.h"

#include "ai/actions/MoveInputs.h"
#include "ai/runtime/State.h"
#include "ai/world/World.h"

#include <glm/geometric.hpp>

namespace kestrel::ai {

namespace {

constexpr glm::vec3 kUp{0.0f, 1.0f, 0.0f};
constexpr float kSightHeight = 2.0f;
constexpr float kObstructionThreshold = 0.4f;
// Ranges at or below this never find a character in the way.
constexpr float kMinAvoidRange = 0.01f;

} // namespace

const ClassDescriptor& MoveToRandomAgainst::StaticClass() {
    // Static because the descriptor keeps a span over this array, which must outlive the call.
    static constexpr FieldDescriptor kFields[] = {
        ValueField("SightGround", &MoveToRandomAgainst::SightGround, {.Types = actions::kVectorOrObject}),
        ValueField("MaintainSight", &MoveToRandomAgainst::MaintainSight, {.Types = actions::kBooleanType}),
        ValueField("SightDistance", &MoveToRandomAgainst::SightDistance, {.Types = actions::kFloatType}),
        ValueField("MinDistance", &MoveToRandomAgainst::MinDistance, {.Types = actions::kFloatType}),
        ValueField("MaxDistance", &MoveToRandomAgainst::MaxDistance, {.Types = actions::kFloatType}),
        ValueField("AvoidRange", &MoveToRandomAgainst::AvoidRange, {.Types = actions::kFloatType}),
        ValueField("Speed", &MoveToRandomAgainst::Speed, {.Types = actions::kSpeedType}),
        ValueField("Facing", &MoveToRandomAgainst::Facing, {.Types = actions::kFacingTypes}),
    };
    static constexpr ClassDescriptor kClass = MoveInputs::Class<MoveToRandomAgainst>("MoveToRandomAgainst", kFields);
    return kClass;
}

void MoveToRandomAgainst::Enter(State& state, std::int32_t /*layer*/, ActionState& values) const {
    // The result can be dropped: after a failed search values.Position is the character's own
    // position, which Update treats as an arrival.
    static_cast<void>(FindNew(state, values));
}

bool MoveToRandomAgainst::FindNew(State& state, ActionState& values) const {
    Actor& actor = *state.Actor();
    AIUtil& queries = *state.World().Queries;
    const float minDistance = state.Dereference(MinDistance).Float();
    const float maxDistance = state.Dereference(MaxDistance).Float();
    const float avoidRange = state.Dereference(AvoidRange).Float();
    const glm::vec3 ground = state.GetPosition(SightGround);
    const bool maintainSight = state.Dereference(MaintainSight).Bool();
    const float sightDistance = state.Dereference(SightDistance).Float();

    const glm::vec3 origin = actor.Position();
    // Set before the loop so that the fallback is in place if every attempt is rejected.
    values.Position = origin;
    for (int attempt = 0; attempt < MoveInputs::kRandomAttempts; ++attempt) {
        // Each attempt draws two numbers, rejected or not, so a search takes 2 to 64 of them from
        // the seeded sequence. Reordering the tests below does not change a single draw's cost,
        // but changing the attempt limit can shift later random results.
        glm::vec3 point = MoveInputs::RandomPointAround(state, origin, minDistance, maxDistance);
        // The limit itself is rejected: with SightDistance 10, a point exactly 10 from SightGround
        // fails. Written as a negated less-than, the test also rejects a NaN distance.
        if (maintainSight && !(glm::distance(point, ground) < sightDistance)) {
            continue;
        }
        if (!queries.GetClosestStandablePosition(point)) {
            continue;
        }
        // Sight is tested from the candidate point, not from where the character stands now. Both
        // ends are raised by 2, so a point at height 0 and ground at height 1 are joined by a line
        // from height 2 to height 3.
        if (maintainSight &&
            queries.IsObstructed(point + kUp * kSightHeight, ground + kUp * kSightHeight, kObstructionThreshold)) {
            continue;
        }
        // Crowding is tested first, so CanMoveTo is asked only about points that are free.
        if (IsBusy(state, actor, point, avoidRange) || !actor.CanMoveTo(point)) {
            continue;
        }
        values.Position = point;
        return true;
    }
    return false;
}

bool MoveToRandomAgainst::IsBusy(State& state, const Actor& actor, glm::vec3 position, float avoidRange) {
    // The range test comes first, so a tiny, zero or negative range skips the query altogether.
    return avoidRange > kMinAvoidRange && state.World().Queries->FindActors(position, avoidRange, &actor) > 0;
}

AIResult MoveToRandomAgainst::Update(State& state, std::int32_t /*layer*/, ActionState& values) const {
    Actor& actor = *state.Actor();
    actions::ApplyFacing(state, actor, Facing, actor.MoveDirection());
    actor.InputMoveTo(values.Position, actions::SpeedOf(state, Speed));
    return MoveInputs::IsAt(actor.Position(), values.Position) ? AIResult::Finish() : AIResult::Hold(0.0f);
}

} // namespace kestrel::ai
