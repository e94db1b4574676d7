// The arithmetic the actor and cover interfaces define themselves, kit references and the quiet
// world of a character without a kit.

#include "ai/world/World.h"
#include "support/ai/TestActor.h"
#include "support/ai/TestCover.h"

#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace kestrel::ai {
namespace {

using testing::TestActor;
using testing::TestCover;
using testing::TestSceneObject;

// Checks the small pieces the AI code relies on when it looks at the world. Kit references must
// notice when their object dies, covers must tell left from right, and the helpers compare teams,
// measure paths and convert compass angles. The tests share no state. The last one uses a default
// World, whose services answer every query with an empty or unchanged result.
TEST(KitRefTest, ReadsAsNoneOnceItsObjectIsDestroyed) {
    auto actor = std::make_unique<TestActor>();
    const KitRef<Actor> asActor = actor->Ref();
    // The converted reference has to track the same object as the original, because destroying the
    // actor below must empty both.
    const KitRef<IBaseActor> asBase = asActor;
    EXPECT_TRUE(asBase == asActor);
    // The cast yields the address of the base part, which can differ from the address of the whole
    // actor.
    EXPECT_EQ(asBase.Get(), static_cast<IBaseActor*>(actor.get()));
    actor.reset();
    EXPECT_TRUE(asActor.IsNone());
    EXPECT_TRUE(asBase == nullptr);
    // A reference whose object died compares equal to one that never had an object.
    EXPECT_TRUE(asBase == KitRef<IBaseActor>());
}

TEST(CoverTest, LeftAndRightOfAnAngleWithMargins) {
    TestCover cover;
    // With heading 10 and angle 0, d is 10. The left side holds for d from the margin up to 180
    // minus the margin, both ends included.
    cover.Heading = 10.0f;
    struct Case {
        float Angle;
        float Margin;
        bool Left;
        bool Right;
    };
    // d = Angle - angle wrapped into (-180, 180].
    const Case cases[] = {
        {0.0f, 10.0f, true, false},    // d = 10: exactly the margin
        {0.5f, 10.0f, false, false},   // d = 9.5: inside the margin
        {20.0f, 10.0f, false, true},   // d = -10
        {-170.0f, 0.0f, true, false},  // d = 180 belongs to the left
        {190.0f, 0.0f, true, false},   // d = -180 wraps to 180
        {-160.0f, 10.0f, true, false}, // d = 170 = 180 - margin
        {-700.0f, 5.0f, false, true},  // d = 710 wraps to -10
    };
    // Both sides are checked for every case, so a case also proves that the opposite side is
    // refused.
    for (const Case& c : cases) {
        EXPECT_EQ(cover.IsLeft(c.Angle, c.Margin), c.Left) << c.Angle;
        EXPECT_EQ(cover.IsRight(c.Angle, c.Margin), c.Right) << c.Angle;
    }
}

TEST(AIUtilTest, CompareTeams) {
    TestActor self;
    // Keeps the default side, the same as self, while the enemy is moved to side 1.
    TestActor friendActor;
    TestActor enemy;
    enemy.TeamSide = 1;
    EXPECT_TRUE(AIUtil::CompareTeams(&self, &friendActor, ActorTeam::Friendly));
    EXPECT_FALSE(AIUtil::CompareTeams(&self, &enemy, ActorTeam::Friendly));
    EXPECT_TRUE(AIUtil::CompareTeams(&self, &enemy, ActorTeam::Enemy));
    EXPECT_TRUE(AIUtil::CompareTeams(&self, &enemy, ActorTeam::All));
    // A missing actor matches nothing, even under All, and neither does a team value outside the
    // kinds used above.
    EXPECT_FALSE(AIUtil::CompareTeams(&self, nullptr, ActorTeam::All));
    EXPECT_FALSE(AIUtil::CompareTeams(&self, &enemy, static_cast<ActorTeam>(7)));
}

class CornerPath final : public NavigationPath {
public:
    std::vector<glm::vec3> Points;
    // The span only views Points, so it is valid until the vector is changed or destroyed.
    [[nodiscard]] std::span<const glm::vec3> Corners() const override { return Points; }
    [[nodiscard]] bool IsComplete() const override { return true; }
};

TEST(AIUtilTest, DistanceOfAPathReadsAtMostItsFirst128Corners) {
    CornerPath path;
    EXPECT_EQ(AIUtil::DistanceOf(nullptr), 0.0f);
    path.Points = {{0, 0, 0}};
    EXPECT_EQ(AIUtil::DistanceOf(&path), 0.0f);
    // Two legs of 3 and 4 add up to 7, while the straight line from end to end would be 5.
    path.Points = {{0, 0, 0}, {3, 0, 0}, {3, 0, 4}};
    EXPECT_FLOAT_EQ(AIUtil::DistanceOf(&path), 7.0f);
    path.Points.clear();
    // 200 corners spaced 1 apart would measure 199. Reading stops at 128 corners, which bound 127
    // legs, hence 127.
    for (int i = 0; i < 200; ++i) {
        path.Points.emplace_back(static_cast<float>(i), 0.0f, 0.0f);
    }
    EXPECT_FLOAT_EQ(AIUtil::DistanceOf(&path), 127.0f);
}

TEST(UtilTest, CompassAnglesAndClosestPointOnASegment) {
    // Angles run clockwise from +z: +z is 0 and +x is 90. The height of 5 has no effect.
    EXPECT_FLOAT_EQ(Util::HorizontalAngle({0, 5, 1}), 0.0f);
    EXPECT_FLOAT_EQ(Util::HorizontalAngle({1, 0, 0}), 90.0f);
    const glm::vec3 west = Util::HorizontalVector(-90.0f);
    // The sine and cosine of an angle in radians are rounded, so the components are compared with
    // a tolerance.
    EXPECT_NEAR(west.x, -1.0f, 1e-6f);
    EXPECT_NEAR(west.z, 0.0f, 1e-6f);
    // The point projects to 4 along the segment. The next one projects to -4 and is held at the
    // start.
    EXPECT_EQ(Util::FindClosestToPath({0, 0, 0}, {10, 0, 0}, {4, 3, 0}), glm::vec3(4, 0, 0));
    EXPECT_EQ(Util::FindClosestToPath({0, 0, 0}, {10, 0, 0}, {-4, 3, 0}), glm::vec3(0, 0, 0));
    // A segment of zero length has no direction to project on, so its start is the answer.
    EXPECT_EQ(Util::FindClosestToPath({2, 0, 0}, {2, 0, 0}, {5, 5, 5}), glm::vec3(2, 0, 0));
}

TEST(WorldTest, TheQuietWorldFindsNothingAndSeesNothing) {
    const World world;
    TestSceneObject object(glm::vec3(1, 2, 3));
    glm::vec3 position(1, 2, 3);
    // The object stands at (1, 2, 3), yet the quiet scene reports the origin.
    EXPECT_EQ(world.Scene->GetPosition(object), glm::vec3(0.0f));
    // An unchanged target means nothing stood in the way.
    EXPECT_EQ(world.Scene->GetClosestStaticHit(glm::vec3(0.0f), position, 0.0f, {}), position);
    EXPECT_EQ(world.Queries->FindActors(glm::vec3(0.0f), 10.0f, nullptr), 0);
    EXPECT_FALSE(world.Queries->GetClosestStandablePosition(position));
    EXPECT_TRUE(world.Registry->Get(ObjectRef(&object)).IsNone());
    EXPECT_TRUE(world.Covers->GetCover(ObjectRef(&object)).IsNone());
    EXPECT_EQ(world.Grenades->Count(), 0);
    // A test character lives in it until the test points it elsewhere.
    EXPECT_EQ(TestActor().World().Scene, world.Scene);
}

} // namespace
} // namespace kestrel::ai
