/*
 * Scans the cover colliders around the character once and picks the nearest usable standing point.
 * Each collider is mapped to its cover, AICoverUtil::Consider rejects it or supplies a point, and
 * coverfound::Result turns the best pick into the action's result.
 */
#include "ai/actions/FindClosestCover.h"

#include "ai/actions/AICoverUtil.h"
#include "ai/actions/ActionSupport.h"
#include "ai/actions/CoverFound.h"
#include "ai/runtime/State.h"
#include "ai/world/World.h"

#include <glm/geometric.hpp>

namespace kestrel::ai {

const ClassDescriptor& FindClosestCover::StaticClass() {
    static constexpr FieldDescriptor kFields[] = {
        ValueField("MaxDistance", &FindClosestCover::MaxDistance, {.Types = actions::kFloatType}),
        ValueField("TakenThreshold", &FindClosestCover::TakenThreshold, {.Types = actions::kFloatType}),
    };
    static constexpr ClassDescriptor kClass = coverfound::FinderClass<FindClosestCover>("FindClosestCover", kFields);
    return kClass;
}

AIResult FindClosestCover::Update(State& state, std::int32_t /*layer*/, ActionState& /*values*/) const {
    Actor& actor = *state.Actor();
    const World& world = state.World();
    const glm::vec3 origin = actor.Position();
    const float radius = state.Dereference(MaxDistance).Float();
    const float threshold = state.Dereference(TakenThreshold).Float();

    // The colliders found are read back from the scene's own list, of which only the first count
    // entries belong to this query.
    const int count = world.Scene->OverlapCovers(origin, radius);
    ObjectRef best;
    glm::vec3 bestPoint{0.0f};
    float bestDistance = 0.0f;
    for (int i = 0; i < count; ++i) {
        const ObjectRef& object = world.Scene->Colliders()[static_cast<std::size_t>(i)];
        const KitRef<Cover> cover = world.Covers->GetCover(object);
        glm::vec3 point{0.0f};
        if (!cover || !AICoverUtil::Consider(*cover.Get(), point, origin, radius, threshold, &actor)) {
            continue;
        }
        const float distance = glm::distance(origin, point);
        // The first candidate is taken because best is still empty, whatever bestDistance holds.
        // After a point at 4, one at 3 replaces it; an equal distance keeps the earlier one.
        if (!best || distance < bestDistance) {
            best = object;
            bestPoint = point;
            bestDistance = distance;
        }
    }
    return coverfound::Result(best, bestPoint);
}

} // namespace kestrel::ai
