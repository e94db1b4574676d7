/*
 * Judges where on a cover a character could stand and whether that spot works against an enemy.
 * Consider proposes a point and passes it through ConsiderPoint, which checks range and then
 * claims on the cover and its neighbours. IsValidCoverAgainst and IsValidCoverFrom take a point
 * already chosen and test it against an enemy position, the first with corner and line-of-sight
 * checks, the second by angle alone. The two halves meet in the corner distances: a point inset by
 * kCornerInset (0.3) must still lie within kAtCornerDistance (0.4) of the end, or a tall cover's
 * own standing points would be turned down.
 */
#include "ai/actions/AICoverUtil.h"

#include "ai/actions/ActionSupport.h"
#include "ai/world/Util.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

namespace kestrel::ai {

namespace {

constexpr glm::vec3 kUp{0.0f, 1.0f, 0.0f};
// A standing point this close to a tall cover's end is at that end.
constexpr float kAtCornerDistance = 0.4f;
// An enemy this close is within reach whatever the line of sight.
constexpr float kPointBlankDistance = 2.0f;
// The heights of the peek and of the enemy's body the line-of-sight test joins.
constexpr float kPeekHeight = 1.8f;
constexpr float kEnemyHeight = 2.0f;
// How far past a tall cover's end a character leans to shoot.
constexpr float kPeekOut = 0.5f;
constexpr float kObstructionThreshold = 0.4f;

} // namespace

bool AICoverUtil::IsGoodAngle(float maxTallAngle, float maxLowAngle, const Cover& cover, glm::vec3 a, glm::vec3 b,
                              bool isTall) {
    // Rounding can push the dot product of two unit vectors slightly past 1, where acos gives NaN;
    // NaN fails the comparison below, so without the clamp an enemy straight ahead could be
    // rejected. A dot of about 0.707 gives 45 degrees, which passes a limit of 60, while a zero
    // direction gives dot 0 and 90 degrees, which fails it.
    const float dot = std::clamp(glm::dot(actions::DirectionOf(b - a), cover.Forward()), -1.0f, 1.0f);
    const float angle = glm::degrees(std::acos(dot));
    return angle <= (isTall ? maxTallAngle : maxLowAngle);
}

bool AICoverUtil::IsJustThisCoverPositionFree(const Cover& cover, glm::vec3 position, float threshold,
                                              const IBaseActor* newcomer) {
    // A cover without users is free. The comparison includes the threshold itself, so a claim
    // exactly that far away still blocks.
    return std::none_of(cover.Users().begin(), cover.Users().end(), [&](const CoverUser& user) {
        return user.Actor.Get() != newcomer && glm::distance(user.Position, position) <= threshold;
    });
}

bool AICoverUtil::IsCoverPositionFree(const Cover& cover, glm::vec3 position, float threshold,
                                      const IBaseActor* newcomer) {
    if (!IsJustThisCoverPositionFree(cover, position, threshold, newcomer)) {
        return false;
    }
    // A claim near the joint of two covers can be within threshold of a point on the other one, so
    // the neighbours are tested too. They go through the single-cover test, which keeps the search
    // one step wide instead of walking on to the neighbours' neighbours.
    for (const KitRef<Cover>& adjacent : {cover.LeftAdjacent(), cover.RightAdjacent()}) {
        if (adjacent && !IsJustThisCoverPositionFree(*adjacent.Get(), position, threshold, newcomer)) {
            return false;
        }
    }
    return true;
}

bool AICoverUtil::IsValidCoverAgainst(const Cover& cover, glm::vec3 ground, glm::vec3 enemyGround, AIUtil& queries) {
    // Stays 0 for a low cover; a tall one sets it to -1 at the left end or 1 at the right, and the
    // peek below leans that way.
    float side = 0.0f;
    if (cover.IsTall()) {
        // The ends are taken at the cover's own base, where its standing points lie: at world height
        // 0 a cover standing on anything higher would never have a character at either end.
        const glm::vec3 left = cover.LeftCorner(cover.Bottom(), 0.0f);
        const glm::vec3 right = cover.RightCorner(cover.Bottom(), 0.0f);
        const float angle = Util::HorizontalAngle(enemyGround - ground);
        if (glm::distance(ground, left) < kAtCornerDistance) {
            // From an end of a tall cover the character shoots around that end only, so the
            // enemy's horizontal angle has to lie on the same side.
            if (!cover.IsLeft(angle, 0.0f)) {
                return false;
            }
            side = -1.0f;
        } else if (glm::distance(ground, right) < kAtCornerDistance) {
            if (!cover.IsRight(angle, 0.0f)) {
                return false;
            }
            side = 1.0f;
        } else {
            // Away from both ends a tall cover leaves nowhere to shoot from, so the middle is
            // refused before any angle or sight test.
            return false;
        }
    }
    if (!IsGoodAngle(kMaxAngle, kMaxAngle, cover, ground, enemyGround, cover.IsTall())) {
        return false;
    }
    // Comes after the corner and angle tests, so being close waives only the line-of-sight query,
    // not the rest.
    if (glm::distance(ground, enemyGround) <= kPointBlankDistance) {
        return true;
    }
    glm::vec3 peek = ground + kUp * kPeekHeight;
    if (cover.IsTall()) {
        // With side -1 the peek moves 0.5 against Right(), past the left end; with side 1 it moves
        // 0.5 along it. Testing from the standing point itself would run the line into the cover.
        peek += cover.Right() * side * kPeekOut;
    }
    return !queries.IsObstructed(peek, enemyGround + kUp * kEnemyHeight, kObstructionThreshold);
}

bool AICoverUtil::IsValidCoverFrom(const Cover& cover, glm::vec3 ground, glm::vec3 enemyGround) {
    return IsGoodAngle(kMaxAngle, kMaxAngle, cover, ground, enemyGround, cover.IsTall());
}

// For a low cover the candidate is written to position before it is tested, and the same happens
// to a tall cover with only its left end open, so position means something only when the result is
// true.
bool AICoverUtil::Consider(const Cover& cover, glm::vec3& position, glm::vec3 observer, float maxDistance,
                           float takenThreshold, const IBaseActor* newcomer) {
    if (!cover.IsTall()) {
        position = cover.ClosestPointTo(observer, kCornerInset, 0.0f);
        return ConsiderPoint(cover, position, observer, maxDistance, takenThreshold, newcomer);
    }
    if (!cover.OpenLeft() && !cover.OpenRight()) {
        return false;
    }
    glm::vec3 left{0.0f};
    bool isLeftOk = false;
    if (cover.OpenLeft()) {
        left = cover.LeftCorner(cover.Bottom(), -kCornerInset);
        isLeftOk = ConsiderPoint(cover, left, observer, maxDistance, takenThreshold, newcomer);
        if (!cover.OpenRight()) {
            position = left;
            return isLeftOk;
        }
    }
    // The right end is known to be open here: a cover with neither end open and one with only the
    // left open have both returned already.
    const glm::vec3 right = cover.RightCorner(cover.Bottom(), -kCornerInset);
    const bool isRightOk = ConsiderPoint(cover, right, observer, maxDistance, takenThreshold, newcomer);
    if (isLeftOk && isRightOk) {
        // The comparison is strict, so ends equally far from the observer give the right one.
        position = glm::distance(observer, left) < glm::distance(observer, right) ? left : right;
        return true;
    }
    if (isLeftOk || isRightOk) {
        position = isLeftOk ? left : right;
        return true;
    }
    return false;
}

bool AICoverUtil::ConsiderPoint(const Cover& cover, glm::vec3 position, glm::vec3 observer, float maxDistance,
                                float takenThreshold, const IBaseActor* newcomer) {
    // NaN has to be caught first because comparisons with it are false: it would not exceed
    // maxDistance, and no claim would count as near it, so the point would pass as in range and
    // free.
    if (std::isnan(position.x) || std::isnan(position.z)) {
        return false;
    }
    if (glm::distance(observer, position) > maxDistance) {
        return false;
    }
    return IsCoverPositionFree(cover, position, takenThreshold, newcomer);
}

} // namespace kestrel::ai
