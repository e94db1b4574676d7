/*
 * Runs the cover finders, QueryCovers and TakeCover against a small world of straight covers, with
 * the enemy given as a bare position. The tests place covers, bend the world's path and sight
 * queries or the actor's state, then call Update directly and read the result, its values and the
 * actor's commands. The fixture shares the world and the enemy's position: Find writes that
 * position into a finder just before updating it, so a test that moves the enemy must do so first.
 * Nothing walks by itself; the TakeCover tests put the actor where it should have arrived.
 */
#include "ActionWorld.h"
#include "ai/actions/FindClosestCover.h"
#include "ai/actions/FindCoverAgainst.h"
#include "ai/actions/FindCoverFrom.h"
#include "ai/actions/QueryCovers.h"
#include "ai/actions/TakeCover.h"

#include <gtest/gtest.h>

namespace kestrel::ai::test {
namespace {

// Points along z towards the default enemy, so a cover with this forward faces it and one with the
// negated vector faces away.
constexpr glm::vec3 kAhead{0.0f, 0.0f, 1.0f};

std::unique_ptr<LineCover> LowCover(glm::vec3 center, glm::vec3 forward = kAhead) {
    return std::make_unique<LineCover>(center, forward, 1.0f, 1.0f);
}

// The character at the origin, the enemy 20 ahead; a low cover 5 ahead faces it.
class CoverActions : public ::testing::Test {
protected:
    ActionWorld m_world;
    glm::vec3 m_enemy{0.0f, 0.0f, 20.0f};

    // Works for any finder with an EnemyPosition field and overwrites what the test put there. The
    // state is new on each call, so nothing carries over between searches.
    template <class Finder> [[nodiscard]] AIResult Find(Finder& finder) {
        finder.EnemyPosition = Value(m_enemy, ValueType::Vector3);
        ActionState values;
        return finder.Update(m_world.Ai(), 0, values);
    }
    // Has to return void because the ASSERT macros leave with a plain return. That return ends
    // only this helper, so the calling test goes on after a fatal failure here.
    static void ExpectFound(const AIResult& result, LineCover& cover, glm::vec3 point) {
        ASSERT_EQ(result.Type, AIResultType::Success);
        ASSERT_EQ(result.Values.size(), 2u);
        EXPECT_EQ(result.Values[0].SceneObject(), cover.Object());
        EXPECT_EQ(result.Values[1].Type, ValueType::Vector3);
        EXPECT_LT(glm::distance(result.Values[1].Vector3(), point), 1e-4f);
    }
};

TEST_F(CoverActions, ClosestCoverIsTheNearestFreePoint) {
    LineCover& far = m_world.Add(LowCover({0.0f, 0.0f, 5.0f}));
    // 3 away against 5 for the other, so this one wins although it lies on the side away from the
    // enemy.
    LineCover& near = m_world.Add(LowCover({0.0f, 0.0f, -3.0f}));
    FindClosestCover finder;
    ActionState values;
    ExpectFound(finder.Update(m_world.Ai(), 0, values), near, {0.0f, 0.0f, -3.0f});

    TestActor other;
    // Another actor registered half a unit from the point makes this cover taken, and the search
    // falls back to the farther one.
    near.Registered = {{other.BaseRef(), glm::vec3(0.5f, 0.0f, -3.0f)}};
    ExpectFound(finder.Update(m_world.Ai(), 0, values), far, {0.0f, 0.0f, 5.0f});

    // Now both drop out for different reasons: the near cover is still occupied and the free one,
    // at 5, lies beyond 4.
    finder.MaxDistance = Value(4.0f);
    EXPECT_EQ(finder.Update(m_world.Ai(), 0, values).Type, AIResultType::Failure);
}

TEST_F(CoverActions, CoverAgainstTheEnemyIgnoresACoverFacingAway) {
    LineCover& facing = m_world.Add(LowCover({0.0f, 0.0f, 5.0f}));
    // This cover is nearer than the other, 3 against 5, so only its direction can rule it out.
    m_world.Add(LowCover({0.0f, 0.0f, -3.0f}, -kAhead));
    FindCoverAgainst finder;
    ExpectFound(Find(finder), facing, {0.0f, 0.0f, 5.0f});
}

TEST_F(CoverActions, EnemyDistanceBandsBoundTheChoice) {
    m_world.Add(LowCover({0.0f, 0.0f, 5.0f}));
    struct Case {
        float MinEnemy;
        float MaxEnemy;
        bool Found;
    };
    // The cover at 5 is 15 from the enemy at 20. A minimum of exactly 15 still admits it, while
    // 15.01 as minimum and 14.99 as maximum each just miss.
    for (const Case& c : {Case{15.0f, 30.0f, true}, Case{15.01f, 30.0f, false}, Case{5.0f, 14.99f, false}}) {
        FindCoverAgainst finder;
        finder.MinEnemyDistance = Value(c.MinEnemy);
        finder.MaxEnemyDistance = Value(c.MaxEnemy);
        EXPECT_EQ(Find(finder).Type, c.Found ? AIResultType::Success : AIResultType::Failure)
            << c.MinEnemy << " to " << c.MaxEnemy;
    }
}

TEST_F(CoverActions, PathPastTheEnemyIsRefusedUnlessTheEnemyIsWithinTheAvoidDistanceAlready) {
    m_world.Add(LowCover({0.0f, 0.0f, 5.0f}));
    // The only way there loops out to a metre short of the enemy.
    m_world.Queries.Route = [](glm::vec3 a, glm::vec3 b) {
        return std::vector<glm::vec3>{a, glm::vec3(0.0f, 0.0f, 19.0f), b};
    };
    struct Case {
        float Avoid;
        bool Found;
    };
    // The detour passes 1 from the enemy, so 0.9 lets it through and 5 refuses it. The character
    // starts 20 away; the check is still on at 20.4 and off at 20.5, so the switch lies slightly
    // above the plain distance and these two values shouldn't be rounded.
    for (const Case& c : {Case{0.9f, true}, Case{5.0f, false}, Case{20.4f, false}, Case{20.5f, true}}) {
        FindCoverAgainst finder;
        finder.AvoidDistance = Value(c.Avoid);
        EXPECT_EQ(Find(finder).Type, c.Found ? AIResultType::Success : AIResultType::Failure) << c.Avoid;
    }
    // An empty route means no way there, and the cover is refused whatever the avoid distance.
    m_world.Queries.Route = [](glm::vec3, glm::vec3) { return std::vector<glm::vec3>{}; };
    FindCoverAgainst unreachable;
    EXPECT_EQ(Find(unreachable).Type, AIResultType::Failure);
}

TEST_F(CoverActions, BlockedShotRulesOutCoverAgainstButNotCoverFrom) {
    LineCover& cover = m_world.Add(LowCover({0.0f, 0.0f, 5.0f}));
    // Every line is blocked, so FindCoverAgainst finds no shot at the enemy from the cover, while
    // FindCoverFrom accepts the same cover.
    m_world.Queries.Obstructed = [](glm::vec3, glm::vec3) { return true; };
    FindCoverAgainst against;
    EXPECT_EQ(Find(against).Type, AIResultType::Failure);
    FindCoverFrom from;
    EXPECT_FLOAT_EQ(from.MaxEnemyDistance.Float(), 90.0f);
    ExpectFound(Find(from), cover, {0.0f, 0.0f, 5.0f});
}

TEST_F(CoverActions, TallCoverOnARaisedFloorIsTakenAgainstAnEnemyPastItsEnd) {
    // A wall on a terrace three metres up; the character and the enemy stand on the terrace too.
    m_world.Self.Body.Position = {-0.5f, 3.0f, 0.0f};
    m_enemy = {-8.0f, 3.0f, 20.0f};
    LineCover& wall = m_world.Add(std::make_unique<LineCover>(glm::vec3(0.0f, 3.0f, 5.0f), kAhead, 2.0f, 2.5f));
    FindCoverAgainst finder;
    // The point lies near the wall's end on the enemy's side, not at x = -0.5 straight ahead of
    // the character, and it keeps the terrace's height of 3.
    ExpectFound(Find(finder), wall, {-1.7f, 3.0f, 5.0f});
}

TEST_F(CoverActions, TakeCoverWalksToThePointThenFinishesInTheCover) {
    LineCover& cover = m_world.Add(LowCover({0.0f, 0.0f, 5.0f}));
    TakeCover take;
    take.Cover = Value(cover.Object());
    take.Facing = Value(CharacterFacing::Front);
    ActionState values;
    EXPECT_EQ(take.Update(m_world.Ai(), 0, values).Type, AIResultType::Hold);
    ASSERT_EQ(m_world.Self.CommandNames(), (std::vector<std::string>{"InputMoveTo", "InputLook"}));
    // The walk ends at 4.9, a tenth short of the cover's line on the character's side.
    EXPECT_LT(glm::distance(m_world.Self.Commands[0].Vector, glm::vec3(0.0f, 0.0f, 4.9f)), 1e-4f);
    EXPECT_FLOAT_EQ(m_world.Self.Commands[0].Number, 0.5f);

    m_world.Self.Commands.clear();
    m_world.Self.Body.Position = {0.0f, 0.0f, 4.5f};
    // Standing near isn't enough: the actor must also report this cover as its current one. The
    // next test leaves that out at the same spot and gets Hold.
    m_world.Self.CurrentCover = cover.Ref();
    EXPECT_EQ(take.Update(m_world.Ai(), 0, values).Type, AIResultType::Finish);
    EXPECT_EQ(m_world.Self.CommandNames(), (std::vector<std::string>{"InputTakeCover"}));
}

TEST_F(CoverActions, TakeCoverFailsWithoutACoverOrAfterASecondAtThePoint) {
    TakeCover take;
    ActionState values;
    EXPECT_EQ(take.Update(m_world.Ai(), 0, values).Type, AIResultType::Failure);

    LineCover& cover = m_world.Add(LowCover({0.0f, 0.0f, 5.0f}));
    take.Cover = Value(cover.Object());
    m_world.Self.Body.Position = {0.0f, 0.0f, 4.5f};
    m_world.Frame(0.25f);
    // Four updates of 0.25 make exactly one second and still hold; the fifth goes past it and
    // fails.
    for (int frame = 0; frame < 4; ++frame) {
        EXPECT_EQ(take.Update(m_world.Ai(), 0, values).Type, AIResultType::Hold) << frame;
    }
    EXPECT_EQ(take.Update(m_world.Ai(), 0, values).Type, AIResultType::Failure);
}

TEST_F(CoverActions, QueryCoversReportsEveryCoverTheClosestAndTheAverage) {
    QueryCovers query;
    ActionState values;
    EXPECT_EQ(query.Update(m_world.Ai(), 0, values).Type, AIResultType::Failure);

    LineCover& one = m_world.Add(LowCover({2.0f, 0.0f, 5.0f}));
    AIResult result = query.Update(m_world.Ai(), 0, values);
    ASSERT_EQ(result.Type, AIResultType::Success);
    // Values holds the array, the closest cover and the average position, in that order.
    EXPECT_EQ(result.Values[2].Vector3(), one.Center) << "one cover: its own position";

    LineCover& two = m_world.Add(LowCover({0.0f, 0.0f, -3.0f}));
    result = query.Update(m_world.Ai(), 0, values);
    ASSERT_EQ(result.Type, AIResultType::Success);
    ASSERT_EQ(result.Values[0].Elements().size(), 2u);
    EXPECT_EQ(result.Values[0].SubType, ValueType::SceneObject);
    // The second cover is 3 away, the first about 5.4.
    EXPECT_EQ(result.Values[1].SceneObject(), two.Object());
    // Halfway between the two centres: x is (2 + 0) / 2 and z is (5 - 3) / 2.
    EXPECT_EQ(result.Values[2].Vector3(), glm::vec3(1.0f, 0.0f, 1.0f));
}

} // namespace
} // namespace kestrel::ai::test
