/*
 * Searches the covers around the character for the nearest usable point and returns it with its
 * scene object. Candidates come from a scene overlap query and pass through a chain of rejections,
 * simple distance checks ahead of the path query. Whatever survives the whole chain replaces the
 * best so far, so the last survivor is the nearest. The operands are resolved once before the loop
 * and hold for all candidates.
 */
#include "ai/actions/CoverFinder.h"

#include "ai/actions/AICoverUtil.h"
#include "ai/actions/CoverFound.h"
#include "ai/runtime/State.h"
#include "ai/world/Util.h"
#include "ai/world/World.h"

#include <algorithm>
#include <glm/geometric.hpp>

namespace kestrel::ai {

AIResult CoverFinder::Find(State& state, bool isAgainst) const {
    Actor& actor = *state.Actor();
    const World& world = state.World();
    const glm::vec3 origin = actor.Position();
    const glm::vec3 enemy = state.GetPosition(EnemyPosition);
    const float minDistance = state.Dereference(MinDistance).Float();
    const float maxDistance = state.Dereference(MaxDistance).Float();
    const float minEnemyDistance = state.Dereference(MinEnemyDistance).Float();
    const float maxEnemyDistance = state.Dereference(MaxEnemyDistance).Float();
    const float avoidDistance = state.Dereference(AvoidDistance).Float();
    const float threshold = state.Dereference(TakenThreshold).Float();

    const int count = world.Scene->OverlapCovers(origin, maxDistance);
    // The avoid test only runs if AvoidDistance is below this reach. With the enemy 4 away and
    // AvoidDistance 5, 5 < 4.5 is false and the test is skipped: each path would start too close,
    // and the character could never leave for cover. With the enemy 10 away, 5 < 10.5 holds and
    // paths are tested.
    const float enemyReach = glm::distance(origin, enemy) + 0.5f;
    ObjectRef best;
    glm::vec3 bestPoint{0.0f};
    float bestDistance = 0.0f;
    for (int i = 0; i < count; ++i) {
        // Only the first count entries belong to this query, so the loop must not run to the size
        // of the collider list.
        const ObjectRef& object = world.Scene->Colliders()[static_cast<std::size_t>(i)];
        const KitRef<Cover> coverRef = world.Covers->GetCover(object);
        if (!coverRef) {
            continue;
        }
        const Cover& cover = *coverRef.Get();
        glm::vec3 point{0.0f};
        if (!AICoverUtil::Consider(cover, point, origin, maxDistance, threshold, &actor)) {
            continue;
        }
        const float distance = glm::distance(origin, point);
        if (distance < minDistance || distance > maxDistance) {
            continue;
        }
        // Equal distances are rejected too, so the candidate met first wins a tie.
        if (best && distance >= bestDistance) {
            // It cannot win: spare the sight and path queries (the tests have no side effects).
            continue;
        }
        const float enemyDistance = glm::distance(enemy, point);
        if (enemyDistance < minEnemyDistance || enemyDistance > maxEnemyDistance) {
            continue;
        }
        if (isAgainst ? !AICoverUtil::IsValidCoverAgainst(cover, point, enemy, *world.Queries)
                      : !AICoverUtil::IsValidCoverFrom(cover, point, enemy)) {
            continue;
        }
        // The path object is overwritten for each candidate, so its corners must be read before
        // the next pass.
        world.Queries->Path(_path, origin, point);
        if (_path == nullptr || !_path->IsComplete()) {
            continue;
        }
        if (avoidDistance < enemyReach) {
            const std::span<const glm::vec3> corners = _path->Corners();
            const std::size_t cornerCount = std::min<std::size_t>(corners.size(), kMaxCorners);
            glm::vec3 previous = origin;
            bool passesNear = false;
            // Whole segments are measured, not just corners. Walking from (0,0,0) to (10,0,0) past
            // an enemy at (5,0,3), both ends are about 5.8 away but the middle is 3 away, so an
            // AvoidDistance of 5 rejects the path. Corners beyond kMaxCorners are not checked.
            for (std::size_t k = 0; k < cornerCount && !passesNear; ++k) {
                const glm::vec3 closest = Util::FindClosestToPath(previous, corners[k], enemy);
                passesNear = glm::distance(closest, enemy) < avoidDistance;
                previous = corners[k];
            }
            if (passesNear) {
                continue;
            }
        }
        best = object;
        bestPoint = point;
        bestDistance = distance;
    }
    return coverfound::Result(best, bestPoint);
}

} // namespace kestrel::ai
