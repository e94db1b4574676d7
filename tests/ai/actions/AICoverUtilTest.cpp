/*
 * Checks how a cover is judged for a character: whether a position is free of other characters'
 * claims, whether the cover faces the enemy, whether a peek from it has a clear line, and which
 * point is offered. Each test shapes a TestCover, scripts the sight answers through SightLines
 * where they matter, and calls AICoverUtil directly. Consider writes its choice into the point
 * passed to it, and the terrace test hands that point on to IsValidCoverAgainst to show that the
 * two agree about heights.
 */
#include "ai/actions/AICoverUtil.h"

#include "support/ai/TestActor.h"
#include "support/ai/TestCover.h"

#include <functional>
#include <gtest/gtest.h>
#include <limits>

namespace kestrel::ai {
namespace {

using testing::TestActor;
using testing::TestCover;

// Line-of-sight answers scripted by the test; the rest of the kit is quiet.
class SightLines final : public AIUtil {
public:
    // By default nothing is obstructed, so geometry alone decides. Tests replace it to block every
    // line or to record where a peek starts.
    std::function<bool(glm::vec3, glm::vec3)> Obstructed = [](glm::vec3, glm::vec3) { return false; };
    // Lets a test tell a peek that was skipped from one that was tested and found clear.
    int Tests = 0;

    using AIUtil::FindActors;
    [[nodiscard]] std::span<const KitRef<IBaseActor>> Actors() const override { return {}; }
    int FindActors(glm::vec3, float, bool, const IBaseActor*) override { return 0; }
    bool IsInSight(const Actor&, glm::vec3, float, float, float) override { return false; }
    bool IsObstructed(glm::vec3 origin, glm::vec3 target, float) override {
        ++Tests;
        return Obstructed(origin, target);
    }
    bool IsNavigationBlocked(glm::vec3, glm::vec3) override { return false; }
    bool GetClosestStandablePosition(glm::vec3&) override { return false; }
    void Path(std::unique_ptr<NavigationPath>&, glm::vec3, glm::vec3) override {}
};

// The test cover runs one metre each way along x from the origin and faces +z.
class CoverJudgement : public ::testing::Test {
protected:
    TestCover m_cover;
    TestActor m_other{glm::vec3(0.0f)};
    // Both characters stand at the origin, so only the position stored with a claim, not where its
    // owner stands, can make the results differ.
    TestActor m_self{glm::vec3(0.0f)};
    SightLines m_sight;
};

TEST_F(CoverJudgement, ClaimWithinTheTakenThresholdBlocksAndPastItDoesNot) {
    struct Case {
        float ClaimDistance;
        bool Free;
    };
    // The threshold is 2 and inclusive: claims at 1 and exactly 2 block, one at 2.01 does not.
    for (const Case& c : {Case{1.0f, false}, Case{2.0f, false}, Case{2.01f, true}}) {
        // Assigning the whole list replaces the previous case's claim, so claims do not pile up.
        m_cover.Registered = {{m_other.BaseRef(), glm::vec3(c.ClaimDistance, 0.0f, 0.0f)}};
        EXPECT_EQ(AICoverUtil::IsJustThisCoverPositionFree(m_cover, glm::vec3(0.0f), 2.0f, &m_self), c.Free)
            << "claim at " << c.ClaimDistance;
        EXPECT_EQ(AICoverUtil::IsCoverPositionFree(m_cover, glm::vec3(0.0f), 2.0f, &m_self), c.Free);
    }
}

TEST_F(CoverJudgement, OwnClaimNeverBlocksButAnAdjacentCoversClaimDoes) {
    m_cover.Registered = {{m_self.BaseRef(), glm::vec3(0.0f)}};
    EXPECT_TRUE(AICoverUtil::IsCoverPositionFree(m_cover, glm::vec3(0.0f), 2.0f, &m_self));
    EXPECT_FALSE(AICoverUtil::IsCoverPositionFree(m_cover, glm::vec3(0.0f), 2.0f, &m_other));

    TestCover neighbour;
    // At 1.5 this is inside the threshold of 2, but it is registered on the neighbour. Only
    // IsCoverPositionFree looks there, hence the two different answers below.
    neighbour.Registered = {{m_other.BaseRef(), glm::vec3(1.5f, 0.0f, 0.0f)}};
    m_cover.RightNeighbour = neighbour.Ref();
    EXPECT_TRUE(AICoverUtil::IsJustThisCoverPositionFree(m_cover, glm::vec3(0.0f), 2.0f, &m_self));
    EXPECT_FALSE(AICoverUtil::IsCoverPositionFree(m_cover, glm::vec3(0.0f), 2.0f, &m_self));
}

TEST_F(CoverJudgement, GoodAngleIsSixtyDegreesFromForwardAndAZeroDirectionIsNever) {
    const glm::vec3 a{0.0f};
    // A point 5 metres from the origin, turned from +z towards +x: 0 degrees gives (0, 0, 5) and
    // 90 gives (5, 0, 0).
    const auto at = [](float degrees) {
        return glm::vec3(std::sin(glm::radians(degrees)), 0.0f, std::cos(glm::radians(degrees))) * 5.0f;
    };
    EXPECT_TRUE(AICoverUtil::IsGoodAngle(60.0f, 60.0f, m_cover, a, at(59.9f), false));
    EXPECT_FALSE(AICoverUtil::IsGoodAngle(60.0f, 60.0f, m_cover, a, at(60.1f), false));
    // The last argument selects the limit: true uses the first, false the second. So 65 degrees
    // passes against 70 here and fails against 10 on the next line.
    EXPECT_TRUE(AICoverUtil::IsGoodAngle(70.0f, 10.0f, m_cover, a, at(65.0f), true));
    EXPECT_FALSE(AICoverUtil::IsGoodAngle(70.0f, 10.0f, m_cover, a, at(65.0f), false));
    // Equal points give no direction, and the result is that of 90 degrees: rejected with a limit
    // of 89, accepted with 90.
    EXPECT_FALSE(AICoverUtil::IsGoodAngle(180.0f, 89.0f, m_cover, a, a, false));
    EXPECT_TRUE(AICoverUtil::IsGoodAngle(180.0f, 90.0f, m_cover, a, a, false));
}

TEST_F(CoverJudgement, LowCoverIsValidAgainstAnEnemyInFrontAndNotFromOneBehind) {
    const glm::vec3 ground{0.0f, 0.0f, 0.0f};
    EXPECT_TRUE(AICoverUtil::IsValidCoverAgainst(m_cover, ground, {1.0f, 0.0f, 10.0f}, m_sight));
    EXPECT_TRUE(AICoverUtil::IsValidCoverFrom(m_cover, ground, {1.0f, 0.0f, 10.0f}));
    // Sight is clear in this test, so the enemy's place behind the cover is the only reason for
    // the refusal.
    EXPECT_FALSE(AICoverUtil::IsValidCoverAgainst(m_cover, ground, {1.0f, 0.0f, -10.0f}, m_sight));
    EXPECT_FALSE(AICoverUtil::IsValidCoverFrom(m_cover, ground, {1.0f, 0.0f, -10.0f}));
}

TEST_F(CoverJudgement, ABlockedPeekMakesACoverValidFromTheEnemyButNotAgainstIt) {
    m_sight.Obstructed = [](glm::vec3, glm::vec3) { return true; };
    const glm::vec3 enemy{1.0f, 0.0f, 10.0f};
    EXPECT_FALSE(AICoverUtil::IsValidCoverAgainst(m_cover, glm::vec3(0.0f), enemy, m_sight));
    // IsValidCoverFrom takes no sight queries, so a blocked line cannot change its answer.
    EXPECT_TRUE(AICoverUtil::IsValidCoverFrom(m_cover, glm::vec3(0.0f), enemy));
}

TEST_F(CoverJudgement, PeekTestStartsJustPastTwoMetresFromTheEnemy) {
    m_cover.Tall = true;
    // With every line blocked, a peek that is actually tested must fail, so a true result means
    // the test was skipped.
    m_sight.Obstructed = [](glm::vec3, glm::vec3) { return true; };
    const glm::vec3 leftEnd = m_cover.LeftCorner(0.0f, -0.3f);
    // Straight ahead of the left end, which still counts as its side.
    const glm::vec3 ahead{0.0f, 0.0f, 1.0f};
    EXPECT_TRUE(AICoverUtil::IsValidCoverAgainst(m_cover, leftEnd, leftEnd + ahead * 2.0f, m_sight));
    EXPECT_EQ(m_sight.Tests, 0);
    EXPECT_FALSE(AICoverUtil::IsValidCoverAgainst(m_cover, leftEnd, leftEnd + ahead * 2.01f, m_sight));
    // The count is cumulative: 0 after the call at 2.0 metres, 1 after the call at 2.01.
    EXPECT_EQ(m_sight.Tests, 1);
}

TEST_F(CoverJudgement, TallCoverShootsFromTheEndOnTheEnemysSideAndPeeksHalfAMetreOut) {
    m_cover.Tall = true;
    const glm::vec3 leftEnd = m_cover.LeftCorner(0.0f, -0.3f);
    const glm::vec3 rightEnd = m_cover.RightCorner(0.0f, -0.3f);
    const glm::vec3 enemyLeft{-6.0f, 0.0f, 8.0f};
    glm::vec3 peek{0.0f};
    // Keeps the origin of the latest sight test, so peek has to be read before another call can
    // overwrite it.
    m_sight.Obstructed = [&](glm::vec3 origin, glm::vec3) {
        peek = origin;
        return false;
    };
    EXPECT_TRUE(AICoverUtil::IsValidCoverAgainst(m_cover, leftEnd, enemyLeft, m_sight));
    EXPECT_NEAR(peek.x, leftEnd.x - 0.5f, 1e-5f);
    EXPECT_NEAR(peek.y, 1.8f, 1e-5f);
    EXPECT_FALSE(AICoverUtil::IsValidCoverAgainst(m_cover, rightEnd, enemyLeft, m_sight));
    // The middle is refused even with a clear line: a tall cover is used from its ends.
    EXPECT_FALSE(AICoverUtil::IsValidCoverAgainst(m_cover, glm::vec3(0.0f), enemyLeft, m_sight));
}

// A tall cover standing on a terrace: its ends lie at its own base, not at world height 0.
TEST_F(CoverJudgement, TallCoverAboveGroundLevelIsValidAtItsEnds) {
    m_cover.Tall = true;
    m_cover.BaseHeight = 3.0f;
    m_cover.IsOpenLeft = true;
    glm::vec3 point{0.0f};
    const glm::vec3 observer{-3.0f, 3.0f, -4.0f};
    // An assertion, because the point means something only if Consider succeeded.
    ASSERT_TRUE(AICoverUtil::Consider(m_cover, point, observer, 30.0f, 2.0f, &m_self));
    EXPECT_TRUE(AICoverUtil::IsValidCoverAgainst(m_cover, point, {-6.0f, 3.0f, 8.0f}, m_sight));
}

TEST_F(CoverJudgement, TallCoverOffersOnlyItsOpenFreeEnds) {
    m_cover.Tall = true;
    // Nearer the left end: 0.5 along x from -0.7, against 0.9 from 0.7.
    const glm::vec3 observer{-0.2f, 0.0f, -3.0f};
    glm::vec3 point{0.0f};
    EXPECT_FALSE(AICoverUtil::Consider(m_cover, point, observer, 30.0f, 2.0f, &m_self));

    m_cover.IsOpenLeft = true;
    ASSERT_TRUE(AICoverUtil::Consider(m_cover, point, observer, 30.0f, 2.0f, &m_self));
    EXPECT_FLOAT_EQ(point.x, -0.7f);

    m_cover.IsOpenRight = true;
    ASSERT_TRUE(AICoverUtil::Consider(m_cover, point, glm::vec3(0.3f, 0.0f, -3.0f), 30.0f, 2.0f, &m_self));
    EXPECT_FLOAT_EQ(point.x, 0.7f) << "the nearer end";

    m_cover.Registered = {{m_other.BaseRef(), glm::vec3(0.7f, 0.0f, 0.0f)}};
    // The threshold drops to 1 because the ends are 1.4 apart; with 2, the claim on the right end
    // would block the left one as well.
    ASSERT_TRUE(AICoverUtil::Consider(m_cover, point, glm::vec3(0.3f, 0.0f, -3.0f), 30.0f, 1.0f, &m_self));
    EXPECT_FLOAT_EQ(point.x, -0.7f) << "the other end when the nearer one is claimed";

    // The free left end is about 3.16 metres from the observer (1 along x, 3 along z), beyond the
    // range of 2.
    EXPECT_FALSE(AICoverUtil::Consider(m_cover, point, glm::vec3(0.3f, 0.0f, -3.0f), 2.0f, 1.0f, &m_self))
        << "the free end is out of range";
}

TEST_F(CoverJudgement, LowCoverOffersOnlyItsNearestPoint) {
    const glm::vec3 observer{0.5f, 0.0f, -2.0f};
    glm::vec3 point{0.0f};
    ASSERT_TRUE(AICoverUtil::Consider(m_cover, point, observer, 30.0f, 2.0f, &m_self));
    EXPECT_EQ(point, m_cover.ClosestPointTo(observer, 0.3f, 0.0f));

    m_cover.Registered = {{m_other.BaseRef(), point + glm::vec3(1.5f, 0.0f, 0.0f)}};
    // Unlike a tall cover, there is no second point to try once the nearest is claimed. The
    // claim's owner is still offered it.
    EXPECT_FALSE(AICoverUtil::Consider(m_cover, point, observer, 30.0f, 2.0f, &m_self));
    EXPECT_TRUE(AICoverUtil::Consider(m_cover, point, observer, 30.0f, 2.0f, &m_other));
}

TEST_F(CoverJudgement, PointThatIsNotANumberIsNeverOffered) {
    glm::vec3 point{0.0f};
    // One such coordinate makes the distance not a number too, and ordered comparisons with that
    // are false, so a check that only rejects distances above the limit would let the point
    // through.
    const glm::vec3 observer{std::numeric_limits<float>::quiet_NaN(), 0.0f, 0.0f};
    EXPECT_FALSE(AICoverUtil::Consider(m_cover, point, observer, 30.0f, 2.0f, &m_self));
}

} // namespace
} // namespace kestrel::ai
