#pragma once
// AICoverUtil: how the AI judges cover — which point of a cover a character would use, whether
// another character already claims it, and whether it shields against or faces an enemy position.
// Stateless; shared by the cover actions and the cover expressions.
//
// Positions are world points; distances metres; angles degrees. newcomer is the character asking
// (its own claims never block it); it may be null, and then every claim counts.

#include "ai/world/AIUtil.h"
#include "ai/world/Cover.h"
#include "ai/world/IBaseActor.h"

#include <glm/vec3.hpp>

namespace kestrel::ai {

class AICoverUtil {
public:
    // The limit every caller passes to IsGoodAngle for both kinds of cover.
    static constexpr float kMaxAngle = 60.0f;
    // How far inside a tall cover's end its standing point lies.
    static constexpr float kCornerInset = 0.3f;

    AICoverUtil() = delete;

    // The angle between the direction from a to b and the cover's Forward is at most maxTallAngle
    // (isTall) or maxLowAngle. A zero direction (a and b within 0.00001) reads as 90 degrees.
    [[nodiscard]] static bool IsGoodAngle(float maxTallAngle, float maxLowAngle, const Cover& cover, glm::vec3 a,
                                          glm::vec3 b, bool isTall);
    // No character but newcomer claims a point of this cover within threshold of position.
    [[nodiscard]] static bool IsJustThisCoverPositionFree(const Cover& cover, glm::vec3 position, float threshold,
                                                          const IBaseActor* newcomer);
    // The same on the cover and on the adjacent covers it has.
    [[nodiscard]] static bool IsCoverPositionFree(const Cover& cover, glm::vec3 position, float threshold,
                                                  const IBaseActor* newcomer);
    // A character standing at ground on the cover is shielded against a threat at enemyGround and can
    // still shoot at it (from the open end of a tall cover, over a low one). queries answers the
    // line-of-sight test of the peek.
    [[nodiscard]] static bool IsValidCoverAgainst(const Cover& cover, glm::vec3 ground, glm::vec3 enemyGround,
                                                  AIUtil& queries);
    // A character standing at ground on the cover faces enemyGround within the angle limit.
    [[nodiscard]] static bool IsValidCoverFrom(const Cover& cover, glm::vec3 ground, glm::vec3 enemyGround);
    // Picks the standing point of the cover for a character at observer: the nearest point of a low
    // cover, the nearer free open end of a tall one, within maxDistance of observer and free of
    // other claims within takenThreshold. False (position untouched or a rejected candidate) when
    // the cover offers none.
    [[nodiscard]] static bool Consider(const Cover& cover, glm::vec3& position, glm::vec3 observer, float maxDistance,
                                       float takenThreshold, const IBaseActor* newcomer);

private:
    // The test of one candidate point: a number, in range, and free.
    [[nodiscard]] static bool ConsiderPoint(const Cover& cover, glm::vec3 position, glm::vec3 observer,
                                            float maxDistance, float takenThreshold, const IBaseActor* newcomer);
};

} // namespace kestrel::ai
