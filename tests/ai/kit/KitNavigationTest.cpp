// The kit's navigation queries on a built mesh: standable points within 3 m, straight lines cut by
// an obstacle, and paths around it.

#include "KitWorld.h"
#include "ai/world/AIUtil.h"
#include "platform/navigation/NavMeshSurface.h"
#include "platform/navigation/NavigationSystem.h"

#include <gtest/gtest.h>

namespace kestrel::ai {
namespace {

using testing::KitWorld;

// A 40 m floor (top at y = 0) with a wall 1 m thick from z = -5 to z = 5 across x = 0.
struct KitNavigationTest : ::testing::Test {
    KitNavigationTest() {
        world.AddWall({0.0f, -0.5f, 0.0f}, {40.0f, 1.0f, 40.0f});
        world.AddWall({0.0f, 1.5f, 0.0f}, {1.0f, 3.0f, 10.0f});
        auto& surface = world.engine.CreateObject("Navigation").AddComponent<platform::NavMeshSurface>();
        surface.includedLayers = 1; // the geometry of layer 0 only
        world.engine.GetSystem<platform::NavigationSystem>()->Rebuild();
    }

    KitWorld world;
    AIUtil& util = world.kit->Queries();
};

TEST_F(KitNavigationTest, StandablePositionWithinThreeMetres) {
    glm::vec3 near(5.0f, 2.5f, 5.0f);
    ASSERT_TRUE(util.GetClosestStandablePosition(near));
    EXPECT_NEAR(near.x, 5.0f, 0.3f);
    EXPECT_NEAR(near.y, 0.0f, 0.4f);
    glm::vec3 far(5.0f, 4.0f, 5.0f);
    EXPECT_FALSE(util.GetClosestStandablePosition(far));
    EXPECT_EQ(far, glm::vec3(5.0f, 4.0f, 5.0f));
}

TEST_F(KitNavigationTest, StraightLinesAndPathsAroundTheWall) {
    EXPECT_TRUE(util.IsNavigationBlocked({-5, 0, 0}, {5, 0, 0}));
    EXPECT_FALSE(util.IsNavigationBlocked({-5, 0, 5}, {-5, 0, -5}));

    std::unique_ptr<NavigationPath> path;
    util.Path(path, {-5, 1, 0}, {5, 1, 0});
    ASSERT_NE(path, nullptr);
    EXPECT_TRUE(path->IsComplete());
    EXPECT_GT(AIUtil::DistanceOf(path.get()), 12.0f); // around an end of the wall, not through it
    const NavigationPath* made = path.get();
    util.Path(path, {-5, 1, 0}, {-5, 1, 8});
    EXPECT_EQ(path.get(), made); // the path object is reused
    EXPECT_NEAR(AIUtil::DistanceOf(path.get()), 8.0f, 0.5f);
}

} // namespace
} // namespace kestrel::ai
