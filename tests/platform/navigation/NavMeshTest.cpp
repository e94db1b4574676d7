/*
 * Checks building, querying and storing a navigation mesh. One small hand-made world is built once
 * and shared, read-only, by the tests that ask for paths, nearest points, straight lines and
 * surface moves. Expected positions follow from the boxes' faces plus the agent's clearance of
 * about 0.6 m. Further tests cover a saved file and its damaged forms, a mesh without data, and a
 * generated city in which random street points must be connected.
 */
#include "platform/navigation/NavMesh.h"

#include "platform/level/CityTestLevel.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <glm/geometric.hpp>
#include <gtest/gtest.h>
#include <random>

namespace kestrel::platform {
namespace {

// glm's quaternion constructor takes w first, so this is the identity.
const glm::quat kNoTurn(1.0f, 0.0f, 0.0f, 0.0f);

// A 40 m × 40 m floor with a wall across the middle (x -1..1, z -8..8), a raised platform that
// cannot be climbed (an island), a strip of area 3 across the floor at x 5..7, and two closed 5 m
// cubes at x -14: a walkable-topped one at z 15 and an obstacle at z -15.
class NavMeshTest : public ::testing::Test {
protected:
    // Runs once before the first test of the suite. The tests share the result, so none of them
    // may change it.
    static void SetUpTestSuite() {
        NavMeshBuildInput input;
        // AddBox takes the centre and half the size: half sizes of 20 give the 40 m floor, and a
        // centre at y -0.5 puts its top at 0. The last argument makes the box an obstacle, which
        // also loses its top.
        input.AddBox({0, -0.5f, 0}, {20, 0.5f, 20}, kNoTurn, false);
        input.AddBox({0, 1, 0}, {1, 1, 8}, kNoTurn, true);
        input.AddBox({14, 1.5f, 14}, {3, 1.5f, 3}, kNoTurn, false);
        // The strip spans the floor's whole z range, so no path from one side to the other can go
        // round it.
        input.areas.push_back({{6, 0, 0}, {1, 1, 20}, kNoTurn, 3});
        input.AddBox({-14, 2.5f, 15}, glm::vec3(2.5f), kNoTurn, false);
        input.AddBox({-14, 2.5f, -15}, glm::vec3(2.5f), kNoTurn, true);
        s_mesh = new NavMesh();
        const Status built = s_mesh->Build(input, NavMeshSettings{});
        ASSERT_TRUE(built) << built.Message();
    }
    static void TearDownTestSuite() {
        delete s_mesh;
        s_mesh = nullptr;
    }
    static NavMesh* s_mesh;
    // Bound anew for each test's fixture object, by which time SetUpTestSuite has set the pointer.
    const NavMesh& mesh = *s_mesh;
};

NavMesh* NavMeshTest::s_mesh = nullptr;

TEST_F(NavMeshTest, PathAroundTheWallTurnsAtBothOfItsEnds) {
    NavMeshPath path;
    ASSERT_TRUE(mesh.CalculatePath({-10, 0, 0}, {10, 0, 0}, kAllNavAreas, path));
    EXPECT_EQ(path.Status(), NavMeshPathStatus::PathComplete);
    const auto corners = path.Corners();
    // The start, two turns and the end.
    ASSERT_EQ(corners.size(), 4u);
    EXPECT_NEAR(corners[0].x, -10.0f, 0.1f);
    EXPECT_NEAR(corners[3].x, 10.0f, 0.1f);
    // The turns hug the wall's ends, the agent radius (0.5, one cell more after rounding) away.
    for (std::size_t i : {1u, 2u}) {
        EXPECT_NEAR(std::abs(corners[i].x), 1.6f, 0.5f) << i;
        EXPECT_NEAR(std::abs(corners[i].z), 8.6f, 0.6f) << i;
    }
    // The wall is symmetric and the detour equally long either way, so the test accepts either end
    // but not a change of side.
    EXPECT_GT(corners[1].z * corners[2].z, 0.0f) << "both turns at the same end";
    // Two diagonals of about 8.4 × 8.6 and the wall's width plus clearance.
    EXPECT_NEAR(path.Length(), 2.0f * std::hypot(8.4f, 8.6f) + 3.2f, 1.0f);
    EXPECT_FLOAT_EQ(path.Length(), PathLength(corners));
    // The argument counts corners, not segments: two corners give the first leg.
    EXPECT_FLOAT_EQ(path.Length(2), glm::distance(corners[0], corners[1]));
}

TEST_F(NavMeshTest, AreaMaskDecidesWhetherTheStripMayBeCrossed) {
    // At z -12 the line passes beyond the wall's end at -8, so the strip is all that can stop it.
    EXPECT_TRUE(mesh.HasCompletePath({-10, 0, -12}, {10, 0, -12}, kAllNavAreas));
    // The mask has one bit per area number. With just the default area's bit, area 3 is closed.
    EXPECT_FALSE(mesh.HasCompletePath({-10, 0, -12}, {10, 0, -12}, 1u << kDefaultNavArea));
    EXPECT_TRUE(mesh.HasCompletePath({-10, 0, -12}, {10, 0, -12}, (1u << kDefaultNavArea) | (1u << 3)));
}

TEST_F(NavMeshTest, PathToAnIslandIsPartialAndEndsOnTheReachableSide) {
    NavMeshPath path;
    // A partial path returns false like a failure but still fills the path, so callers have to
    // tell them apart by the status.
    EXPECT_FALSE(mesh.CalculatePath({-10, 0, 0}, {14, 3, 14}, kAllNavAreas, path));
    EXPECT_EQ(path.Status(), NavMeshPathStatus::PathPartial);
    ASSERT_GE(path.Corners().size(), 2u);
    const glm::vec3 end = path.Corners().back();
    EXPECT_LT(end.y, 1.0f) << "the end stays on the ground";
    // Ground beside the platform begins about 3.6 m from its centre and lies about 5.1 m away at
    // its corner, so 6 allows both.
    EXPECT_LT(glm::distance(glm::vec2(end.x, end.z), glm::vec2(14, 14)), 6.0f);
    EXPECT_FALSE(mesh.HasCompletePath({-10, 0, 0}, {14, 3, 14}));
}

TEST_F(NavMeshTest, PointsSnapWithinTheRadiusAndNotBeyond) {
    // The mesh edge nearest to a point well outside the floor.
    const auto edge = mesh.ClosestPoint({0, 0, -30}, 20.0f);
    ASSERT_TRUE(edge.has_value());
    // The floor ends at z -20, and the agent's clearance takes the mesh back to about -19.4.
    EXPECT_NEAR(edge->z, -19.4f, 0.5f);
    const auto near = mesh.ClosestPoint(*edge + glm::vec3(0, 0, -2.5f), 3.0f);
    ASSERT_TRUE(near.has_value());
    EXPECT_NEAR(glm::distance(*near, *edge), 0.0f, 0.3f);
    // Half a metre beyond the search radius, where the point 2.5 m out was still found.
    EXPECT_FALSE(mesh.ClosestPoint(*edge + glm::vec3(0, 0, -3.5f), 3.0f).has_value());
    // A point on the mesh snaps to itself (the mesh lies a little above the floor).
    const auto on = mesh.ClosestPoint({-10, 0, 0}, 3.0f);
    ASSERT_TRUE(on.has_value());
    EXPECT_NEAR(on->x, -10.0f, 1e-3f);
    EXPECT_NEAR(on->y, 0.0f, 0.3f);
}

TEST_F(NavMeshTest, ClosedBoxesLoseTheirInsideAndObstaclesTheirTopToo) {
    // The cube's sides are 2.5 m away, so with a radius of 0.5 no floor outside it can answer.
    EXPECT_FALSE(mesh.ClosestPoint({-14, 0, 15}, 0.5f).has_value()) << "floor inside the cube";
    EXPECT_TRUE(mesh.ClosestPoint({-14, 5, 15}, 0.5f).has_value()) << "its roof";
    EXPECT_FALSE(mesh.ClosestPoint({-14, 0, -15}, 0.5f).has_value()) << "floor inside the obstacle";
    EXPECT_FALSE(mesh.ClosestPoint({-14, 5, -15}, 0.5f).has_value()) << "the obstacle's roof";
    EXPECT_TRUE(mesh.ClosestPoint({-14, 0, 0}, 0.5f).has_value()) << "the floor between them";
}

TEST_F(NavMeshTest, StraightLinesCutByTheWallOrLeavingTheMeshAreBlocked) {
    struct Case {
        const char* name;
        glm::vec3 from;
        glm::vec3 to;
        bool blocked;
    };
    // A line counts as blocked not just when a wall cuts it, but also when it starts or ends off
    // the mesh.
    const Case cases[] = {
        {"across the wall", {-10, 0, 0}, {10, 0, 0}, true},
        {"past the wall's end", {-10, 0, -12}, {10, 0, -12}, false},
        {"off the floor's edge", {15, 0, 0}, {25, 0, 0}, true},
        {"start off the mesh", {0, 0, -30}, {0, 0, -15}, true},
        {"short free line", {-10, 0, 0}, {-5, 0, 3}, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(mesh.IsStraightLineBlocked(c.from, c.to), c.blocked) << c.name;
    }
}

TEST_F(NavMeshTest, ShortMoveAlongTheSurfaceStopsAtTheWall) {
    // The target lies inside the wall. The move ends where the mesh does, at the face x -1 less
    // the clearance, and does not slide along z.
    const auto reached = mesh.MoveAlongSurface({-3, 0, 0}, {0, 0, 0});
    ASSERT_TRUE(reached.has_value());
    EXPECT_NEAR(reached->x, -1.6f, 0.5f);
    EXPECT_NEAR(reached->z, 0.0f, 1e-3f);
    // No mesh lies near the start, so there is no position to move from.
    EXPECT_FALSE(mesh.MoveAlongSurface({0, 0, -40}, {0, 0, 0}).has_value());
}

TEST_F(NavMeshTest, BakedFileGivesTheSameMeshAndBadFilesGiveNone) {
    const std::string path = (std::filesystem::temp_directory_path() / "kestrel-navmesh-test.navmesh").string();
    const Status saved = mesh.Save(path);
    ASSERT_TRUE(saved) << saved.Message();
    NavMesh loaded;
    const Status read = loaded.Load(path);
    ASSERT_TRUE(read) << read.Message();
    EXPECT_EQ(loaded.PolygonCount(), mesh.PolygonCount());
    EXPECT_NE(mesh.SourceHash(), 0u);
    // The hash travels in the file, which lets a loader compare a baked mesh with the geometry it
    // was made from.
    EXPECT_EQ(loaded.SourceHash(), mesh.SourceHash());
    NavMeshPath original;
    NavMeshPath again;
    mesh.CalculatePath({-10, 0, 0}, {10, 0, 0}, kAllNavAreas, original);
    loaded.CalculatePath({-10, 0, 0}, {10, 0, 0}, kAllNavAreas, again);
    EXPECT_FLOAT_EQ(original.Length(), again.Length());

    // Truncated, then foreign.
    std::filesystem::resize_file(path, std::filesystem::file_size(path) / 2);
    EXPECT_FALSE(loaded.Load(path));
    // A failed load also drops the good mesh that the object held before.
    EXPECT_FALSE(loaded.IsBuilt());
    // The temporary stream closes at the end of this statement, so the text is on disk before the
    // load reads it.
    std::ofstream(path, std::ios::trunc) << "not a navigation mesh at all, just text";
    EXPECT_FALSE(loaded.Load(path));
    EXPECT_FALSE(loaded.Load(path + ".missing"));
    std::filesystem::remove(path);
}

TEST(NavMeshWithoutDataTest, EveryQueryGivesItsNeutralAnswer) {
    NavMesh empty;
    NavMeshPath path;
    EXPECT_FALSE(empty.CalculatePath({0, 0, 0}, {1, 0, 0}, kAllNavAreas, path));
    EXPECT_EQ(path.Status(), NavMeshPathStatus::PathInvalid);
    EXPECT_TRUE(path.Corners().empty());
    EXPECT_EQ(path.Length(), 0.0f);
    EXPECT_FALSE(empty.HasCompletePath({0, 0, 0}, {1, 0, 0}));
    EXPECT_FALSE(empty.ClosestPoint({0, 0, 0}, 3.0f).has_value());
    // Without a mesh a line counts as blocked, so a caller never takes an unknown way for a free
    // one.
    EXPECT_TRUE(empty.IsStraightLineBlocked({0, 0, 0}, {1, 0, 0}));
    EXPECT_FALSE(empty.MoveAlongSurface({0, 0, 0}, {1, 0, 0}).has_value());

    const Status nothing = empty.Build(NavMeshBuildInput{}, NavMeshSettings{});
    EXPECT_FALSE(nothing);
    EXPECT_FALSE(nothing.Message().empty());
    NavMeshBuildInput badIndex;
    badIndex.AddTriangle({0, 0, 0}, {0, 0, 1}, {1, 0, 0});
    // The one triangle has vertices 0 to 2, so index 7 points past them and the build has to
    // refuse the input.
    badIndex.indices.push_back(7);
    badIndex.indices.push_back(0);
    badIndex.indices.push_back(1);
    EXPECT_FALSE(empty.Build(badIndex, NavMeshSettings{}));
    EXPECT_FALSE(empty.IsBuilt());
}

TEST(CityNavMeshTest, RandomStreetPointsAreConnected) {
    const CityTestLevel level = CityTestLevel::Generate(7);
    // Guards against a nearly empty level, in which connected streets would prove little.
    ASSERT_GE(level.boxes.size(), 300u);
    NavMesh mesh;
    const Status built = mesh.Build(level.NavInput(), NavMeshSettings{});
    ASSERT_TRUE(built) << built.Message();

    // Street points: on the street running along the low z side of a block row.
    std::mt19937 random(3);
    const int blocks = static_cast<int>(level.size / CityTestLevel::kBlockPitch);
    // Draws straight from the generator, whose sequence the C++ standard fixes; the library's
    // distributions may differ between implementations.
    auto streetPoint = [&] {
        const float half = level.size * 0.5f;
        const float row = static_cast<float>(random() % static_cast<unsigned>(blocks));
        // The middle of the street: the row's low edge plus half the street's width.
        const float z = -half + row * CityTestLevel::kBlockPitch + CityTestLevel::kStreetWidth * 0.5f;
        // Stays 5 m inside the level's edges, in steps of a thousandth of the remaining length.
        const float x = -half + 5.0f + static_cast<float>(random() % 1000) / 1000.0f * (level.size - 10.0f);
        return glm::vec3(x, 0, z);
    };
    NavMeshPath path;
    int complete = 0;
    int tried = 0;
    for (int i = 0; i < 40; ++i) {
        auto a = mesh.ClosestPoint(streetPoint(), 3.0f);
        auto b = mesh.ClosestPoint(streetPoint(), 3.0f);
        if (!a || !b) {
            continue; // a crate stands there
        }
        ++tried;
        complete += mesh.CalculatePath(*a, *b, kAllNavAreas, path) ? 1 : 0;
    }
    // Without this floor under the count, the check below would pass even if almost no point had
    // been found.
    EXPECT_GE(tried, 30);
    EXPECT_EQ(complete, tried);
}

} // namespace
} // namespace kestrel::platform
