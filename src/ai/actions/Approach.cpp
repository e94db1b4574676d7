/*
 * Moves the character to a target in one or two legs. Choose records the target and picks the
 * point to head for, on entry and again when the target has moved far enough; Update walks or runs
 * to that point. A set ApproachCover marks the first leg, around a cover, during which
 * StopDistance is not tested.
 */
#include "ai/actions/Approach.h"

#include "ai/actions/MoveInputs.h"
#include "ai/runtime/State.h"
#include "ai/world/World.h"

#include <glm/geometric.hpp>

namespace kestrel::ai {

namespace {

constexpr glm::vec3 kUp{0.0f, 1.0f, 0.0f};
// How near the target a cover is looked for.
constexpr float kCoverRadius = 1.0f;
// A target that moved this far gets a new approach point.
constexpr float kRechooseDistance = 0.5f;
// The side point counts as reached this close.
constexpr float kSideReached = 0.5f;
// Added to StopDistance, so that even a StopDistance of 0 has a reachable range: the action then
// finishes within 0.1.
constexpr float kStopMargin = 0.1f;
// Height of the eyes whose line to the target the side point must keep.
constexpr float kSightHeight = 2.0f;
constexpr float kObstructionThreshold = 0.4f;

// Each call overwrites the path held in the state, so only the returned length may be kept from
// one call to the next.
[[nodiscard]] float PathLength(State& state, glm::vec3 from, glm::vec3 to) {
    AIUtil& queries = *state.World().Queries;
    queries.Path(state.Path, from, to);
    return AIUtil::DistanceOf(state.Path.get());
}

// The standable point nearest to point (point itself when there is none).
[[nodiscard]] glm::vec3 Standable(AIUtil& queries, glm::vec3 point) {
    static_cast<void>(queries.GetClosestStandablePosition(point));
    return point;
}

} // namespace

const ClassDescriptor& Approach::StaticClass() {
    static constexpr FieldDescriptor kFields[] = {
        ValueField("Position", &Approach::Position, {.Types = actions::kVectorOrObject}),
        ValueField("StopDistance", &Approach::StopDistance, {.Types = actions::kFloatType}),
        ValueField("WalkDistance", &Approach::WalkDistance, {.Types = actions::kFloatType}),
        ValueField("CoverSideDistance", &Approach::CoverSideDistance, {.Types = actions::kFloatType}),
        ValueField("Facing", &Approach::Facing, {.Types = actions::kFacingTypes}),
    };
    static constexpr ClassDescriptor kClass = MoveInputs::Class<Approach>("Approach", kFields);
    return kClass;
}

void Approach::Enter(State& state, std::int32_t /*layer*/, ActionState& values) const {
    Choose(state, values, state.GetPosition(Position));
}

void Approach::Choose(State& state, ActionState& values, glm::vec3 target) const {
    // Both are set before the search, so when no cover qualifies the character heads straight for
    // the target. Position changes only here, so small moves add up: a target drifting 0.1 per
    // update triggers a new choice after about five.
    values.Position = target;
    values.ApproachPosition = target;
    const World& world = state.World();
    AIUtil& queries = *world.Queries;
    const glm::vec3 origin = state.Actor()->Position();
    const float sideDistance = state.Dereference(CoverSideDistance).Float();

    const int count = world.Scene->OverlapCovers(target, kCoverRadius);
    for (int i = 0; i < count; ++i) {
        const KitRef<Cover> coverRef = world.Covers->GetCover(world.Scene->Colliders()[static_cast<std::size_t>(i)]);
        if (!coverRef || !coverRef->IsInFront(target, false)) {
            continue;
        }
        const Cover& cover = *coverRef.Get();
        // An end counts as open only if no neighbouring cover continues it and the cover itself is
        // open there.
        const bool isLeftOpen = !cover.LeftAdjacent() && cover.OpenLeft();
        const bool isRightOpen = !cover.RightAdjacent() && cover.OpenRight();
        if (!isLeftOpen && !isRightOpen) {
            continue;
        }
        // The ends at the cover's own base: at world height 0 the path lengths and the side points
        // of a cover on a raised floor would be measured from below it.
        const glm::vec3 left = cover.LeftCorner(cover.Bottom(), 0.0f);
        const glm::vec3 right = cover.RightCorner(cover.Bottom(), 0.0f);
        const float leftLength = PathLength(state, origin, left);
        const float rightLength = PathLength(state, origin, right);
        bool goesLeft = false;
        if (isLeftOpen && isRightOpen) {
            // With both ends open the shorter path wins, and equal lengths go right.
            goesLeft = leftLength < rightLength;
        } else if (isLeftOpen) {
            // A single open end is used only if it is strictly the nearer one. With only the left
            // open, 12 to the left and 9 to the right, this cover is passed over and the next one
            // is tried.
            if (!(leftLength < rightLength)) {
                continue;
            }
            goesLeft = true;
        } else if (!(leftLength > rightLength)) {
            continue;
        }
        const glm::vec3 end = goesLeft ? left : right;
        const glm::vec3 side = goesLeft ? cover.Left() : cover.Right();
        // With the end at x = 2, an outward side of (1, 0, 0) and a distance of 3, the first try
        // is x = 5. If the target cannot be seen from there, the second try is half as far out, at
        // x = 3.5.
        glm::vec3 point = Standable(queries, end + side * sideDistance);
        if (queries.IsObstructed(point + kUp * kSightHeight, target + kUp * kSightHeight, kObstructionThreshold)) {
            point = Standable(queries, end + side * sideDistance * 0.5f);
            if (queries.IsObstructed(point + kUp * kSightHeight, target + kUp * kSightHeight, kObstructionThreshold)) {
                continue;
            }
        }
        // The first cover that yields a clear point is taken; later ones are not compared with it.
        values.ApproachCover = coverRef.Owner();
        values.ApproachPosition = point;
        return;
    }
}

AIResult Approach::Update(State& state, std::int32_t /*layer*/, ActionState& values) const {
    Actor& actor = *state.Actor();
    const glm::vec3 target = state.GetPosition(Position);
    if (glm::distance(target, values.Position) >= kRechooseDistance) {
        Choose(state, values, target);
    }
    // Measured after any new choice, so it refers to the point now being headed for. The walking
    // range therefore applies to the side point too: with WalkDistance 6 the character runs at 8
    // and walks at 5.
    const float distance = glm::distance(actor.Position(), values.ApproachPosition);
    actions::ApplyFacing(state, actor, Facing, actor.MoveDirection());
    actor.InputMoveTo(values.ApproachPosition,
                      distance <= state.Dereference(WalkDistance).Float() ? actions::kWalk : actions::kRun);
    if (!values.ApproachCover) {
        if (distance <= state.Dereference(StopDistance).Float() + kStopMargin) {
            return AIResult::Finish();
        }
    } else if (distance <= kSideReached) {
        // Clearing the cover starts the second leg. The distance above was to the side point, so
        // the stop test waits for the next update.
        values.ApproachCover.Reset();
        values.ApproachPosition = target;
    }
    return AIResult::Hold(0.0f);
}

} // namespace kestrel::ai
