// The level's search points made from its covers and the corners of its navigation mesh, and
// their blocks in the kit's search cache.

#include "ai/kit/SearchPointGenerator.h"

#include "KitWorld.h"
#include "ai/actions/AISearchState.h"
#include "platform/navigation/NavMeshSurface.h"
#include "platform/navigation/NavigationSystem.h"

#include <algorithm>
#include <glm/geometric.hpp>
#include <gtest/gtest.h>
#include <set>

namespace kestrel::ai {
namespace {

using testing::KitWorld;

// Checks the points generated from covers and from navigation mesh corners, and how they link to
// each other by index. One fixture places three covers without building a mesh, so positions can
// be compared exactly; the other builds a mesh around a square building and a thin post, where
// positions are only held within bounds. The last test joins both sources and checks that the
// source hash follows a change in either. Left and Right are indices into the returned list, so
// the order of the points is part of what is tested.
void ExpectNear(glm::vec3 actual, glm::vec3 expected) {
    EXPECT_LT(glm::distance(actual, expected), 1e-4f) << actual.x << " " << actual.y << " " << actual.z;
}

// Two joined covers facing +x (their right is -z) and one far away; no navigation mesh, so the
// points stay where the covers put them.
struct SearchPointGeneratorTest : ::testing::Test {
    KitWorld world;
    kit::Cover& first = world.AddCover(glm::vec3(10.0f, 0.2f, 0.0f), 3.0f, 1.0f, 0.5f, 90.0f);
    // Its centre is 3 m along the first cover's right, so the two boxes meet at z = -1.5.
    kit::Cover& second = world.AddCover(glm::vec3(10.0f, 0.2f, -3.0f), 3.0f, 1.0f, 0.5f, 90.0f);
    // At 2 m this one counts as tall, which adds a middle point: 2 + 2 + 3 = 7 points in all.
    kit::Cover& far = world.AddCover(glm::vec3(60.0f, 0.0f, 0.0f), 3.0f, 2.0f, 0.5f, 90.0f);

    std::vector<SearchPoint> Generate() {
        // The arguments are the left and the right neighbour. Without these links the chain would
        // have nothing to follow from the first cover's right end into the second cover.
        first.SetAdjacent(nullptr, &second);
        second.SetAdjacent(&first, nullptr);
        const std::vector<kit::Cover*> covers{&first, &second, &far};
        return kit::SearchPointGenerator::FromCovers(covers, world.kit->Queries(), AISearchState::CoverOffset);
    }
};

TEST_F(SearchPointGeneratorTest, EachCoverGivesItsTwoEndsOpenToItsStandingSide) {
    const std::vector<SearchPoint> points = Generate();
    ASSERT_EQ(points.size(), 7u);
    // The standing face is at x = 10 - 0.25 = 9.75, and the cover's left end at z = 1.5. The point
    // is set 0.3 in from that end, at 1.2, while its approach position lies 2 m beyond the end, at
    // 3.5.
    ExpectNear(points[0].Position, {9.75f, 0.2f, 1.2f});
    ExpectNear(points[1].Position, {9.75f, 0.2f, -1.2f});
    EXPECT_TRUE(points[0].HasNormal);
    ExpectNear(points[0].Normal, {-1.0f, 0.0f, 0.0f});
    ExpectNear(points[0].ApproachPosition, {9.75f, 0.2f, 3.5f});
    EXPECT_FALSE(points[0].RequiresReaching);
}

TEST_F(SearchPointGeneratorTest, NeighboursRunAlongACoverAndAcrossJoinedCovers) {
    const std::vector<SearchPoint> points = Generate();
    ASSERT_EQ(points.size(), 7u);
    // The list follows the covers in order, each from left to right: 0 and 1 are the first cover,
    // 2 and 3 the second, 4 to 6 the tall one. A link of -1 ends the chain.
    EXPECT_EQ(points[0].Left, -1);
    EXPECT_EQ(points[0].Right, 1);
    EXPECT_EQ(points[1].Left, 0);
    EXPECT_EQ(points[1].Right, 2) << "into the joined cover";
    EXPECT_EQ(points[2].Left, 1);
    EXPECT_EQ(points[4].Left, -1);
    EXPECT_EQ(points[5].Left, 4) << "the tall cover's middle";
    EXPECT_EQ(points[5].Right, 6);
    EXPECT_EQ(points[6].Right, -1);
}

TEST_F(SearchPointGeneratorTest, TallCoverHasAPointBehindItsMiddleSeenFromPastItsLeftEnd) {
    const std::vector<SearchPoint> points = Generate();
    ASSERT_EQ(points.size(), 7u);
    ExpectNear(points[5].Position, {59.75f, 0.0f, 0.0f});
    // The same approach as for a left end: 1.5 + 2 = 3.5 along z, although the point itself is at
    // z = 0.
    ExpectNear(points[5].ApproachPosition, {59.75f, 0.0f, 3.5f});
}

TEST_F(SearchPointGeneratorTest, NearbyPointsShareABlockAndFarOnesHaveTheirOwn) {
    const std::vector<SearchPoint> points = Generate();
    kit::SearchCache& cache = world.kit->SearchPoints();
    cache.SetPoints(points, AISearchState::BlockThreshold, AISearchState::BlockCenterThreshold);
    ASSERT_EQ(cache.GeneratedBlocks().size(), 2u);
    // The four points lie at z = 1.2, -1.2, -1.8 and -4.2, so the steps between them are 2.4, 0.6
    // and 2.4 m.
    EXPECT_EQ(cache.GeneratedBlocks()[0].Count(), 4) << "the two joined covers, each end within 3 m of the next";
    EXPECT_EQ(cache.GeneratedBlocks()[1].Count(), 3);
    EXPECT_EQ(cache.GeneratedPoints().Points.size(), 7u);
}

// A 40 m floor (top at y = 0) with a 6 m square building at the origin and a thin post at (12, 12).
struct MeshCornersTest : ::testing::Test {
    MeshCornersTest() {
        world.AddWall({0.0f, -0.5f, 0.0f}, {40.0f, 1.0f, 40.0f});
        world.AddWall({0.0f, 1.5f, 0.0f}, {6.0f, 3.0f, 6.0f});
        world.AddWall({12.0f, 1.5f, 12.0f}, {0.4f, 3.0f, 0.4f});
        auto& surface = world.engine.CreateObject("Navigation").AddComponent<platform::NavMeshSurface>();
        surface.includedLayers = 1;
        // The mesh is made from the geometry present at this call, so the walls and the surface's
        // layer mask have to be set first.
        world.engine.GetSystem<platform::NavigationSystem>()->Rebuild();
    }
    [[nodiscard]] const platform::NavMesh& Mesh() {
        return world.engine.GetSystem<platform::NavigationSystem>()->Mesh();
    }

    KitWorld world;
};

TEST_F(MeshCornersTest, EachCornerOfABuildingGivesAPointOpenAwayFromIt) {
    const std::vector<SearchPoint> points =
        kit::SearchPointGenerator::FromNavMesh(Mesh(), {}, AISearchState::CoverOffset);
    ASSERT_EQ(points.size(), 4u) << "the building's corners; not the post's, nor the floor's outer edge";
    std::set<std::pair<bool, bool>> quadrants;
    for (const SearchPoint& point : points) {
        // The building is centred on the origin, so the flattened position of a point is also the
        // direction out of the building through it.
        const glm::vec3 diagonal = glm::normalize(glm::vec3(point.Position.x, 0.0f, point.Position.z));
        // Records only the signs of x and z. Four points in four different quadrants means one at
        // each corner.
        quadrants.insert({point.Position.x > 0.0f, point.Position.z > 0.0f});
        EXPECT_GT(std::min(std::abs(point.Position.x), std::abs(point.Position.z)), 3.0f) << "outside the building";
        EXPECT_LT(std::max(std::abs(point.Position.x), std::abs(point.Position.z)), 5.0f) << "at its corner";
        EXPECT_NEAR(point.Position.y, 0.0f, 0.4f);
        EXPECT_TRUE(point.HasNormal);
        // A dot product above 0.9 allows the normal to be up to about 26 degrees off the diagonal.
        EXPECT_GT(glm::dot(point.Normal, diagonal), 0.9f) << "open away from the building";
        EXPECT_NEAR(glm::distance(point.ApproachPosition, point.Position), AISearchState::CoverOffset, 0.3f);
        EXPECT_FALSE(point.RequiresReaching);
    }
    EXPECT_EQ(quadrants.size(), 4u);
}

TEST_F(MeshCornersTest, CornersOfOneOutlineAreNeighboursAroundIt) {
    const std::vector<SearchPoint> points =
        kit::SearchPointGenerator::FromNavMesh(Mesh(), {}, AISearchState::CoverOffset);
    ASSERT_EQ(points.size(), 4u);
    std::set<int> visited;
    int at = 0;
    // Follows Right four times from point 0. Ending at 0 with four different points visited shows
    // one closed ring, not two smaller loops.
    for (int step = 0; step < 4; ++step) {
        visited.insert(at);
        const int next = points[static_cast<std::size_t>(at)].Right;
        // Must stop the test before next is used: -1 cast to std::size_t would index far outside
        // the vector.
        ASSERT_GE(next, 0);
        EXPECT_EQ(points[static_cast<std::size_t>(next)].Left, at);
        // For corners at 3.5 from both axes, a neighbour along a face is 7 m away and the opposite
        // corner about 9.9 m, so 9 separates the two.
        EXPECT_LT(glm::distance(points[static_cast<std::size_t>(next)].Position,
                                points[static_cast<std::size_t>(at)].Position),
                  9.0f)
            << "the next corner along a face, not across the building";
        at = next;
    }
    EXPECT_EQ(at, 0);
    EXPECT_EQ(visited.size(), 4u);
}

TEST_F(MeshCornersTest, ACornerNearAPointAlreadyMadeIsLeftOutAndIndicesFollowTheMadeOnes) {
    const std::vector<SearchPoint> all = kit::SearchPointGenerator::FromNavMesh(Mesh(), {}, AISearchState::CoverOffset);
    ASSERT_EQ(all.size(), 4u);
    // The first made point is 1 m from a corner and should suppress it. The second is far from the
    // building and should suppress nothing, but it still takes an index.
    const std::vector<SearchPoint> made{SearchPoint(all[0].Position + glm::vec3(1.0f, 0.0f, 0.0f), false),
                                        SearchPoint(glm::vec3(-15.0f, 0.0f, -15.0f), false)};
    const std::vector<SearchPoint> corners =
        kit::SearchPointGenerator::FromNavMesh(Mesh(), made, AISearchState::CoverOffset);
    ASSERT_EQ(corners.size(), 3u);
    for (const SearchPoint& corner : corners) {
        EXPECT_GT(glm::distance(corner.Position, all[0].Position), 1.0f);
        // The returned list holds only the corners, but their links count from the end of made:
        // with two points there, the three corners are 2 to 4. A left link of at least 2 on each
        // also shows that the omitted corner leaves no gap on that side.
        EXPECT_GE(corner.Left, 2);
        EXPECT_LE(corner.Right, 4);
    }
}

TEST_F(MeshCornersTest, GenerateFollowsTheCoverPointsWithTheMeshCornersAndTheHashSeesEitherChange) {
    kit::Cover& cover = world.AddCover(glm::vec3(10.0f, 0.0f, 0.0f), 3.0f, 1.0f, 0.5f, 90.0f);
    std::vector<kit::Cover*> covers{&cover};
    const std::vector<SearchPoint> points =
        kit::SearchPointGenerator::Generate(covers, world.kit->Queries(), &Mesh(), AISearchState::CoverOffset);
    // The low cover gives points 0 and 1, and the building's corners follow as 2 to 5. The cover
    // was added after the mesh was built and its ends are well away from the building, so all four
    // corners remain.
    ASSERT_EQ(points.size(), 6u);
    EXPECT_EQ(points[0].Right, 1);
    EXPECT_GE(points[2].Left, 2);
    EXPECT_GE(points[2].Right, 2);

    const std::uint64_t before = kit::SearchPointGenerator::SourceHash(covers, &Mesh(), AISearchState::CoverOffset);
    EXPECT_EQ(kit::SearchPointGenerator::SourceHash(covers, &Mesh(), AISearchState::CoverOffset), before);
    cover.GetSceneObject().GetTransform().SetPosition({11.0f, 0.0f, 0.0f});
    EXPECT_NE(kit::SearchPointGenerator::SourceHash(covers, &Mesh(), AISearchState::CoverOffset), before);
    // Putting the cover back restores the hash, so it depends on the present state and not on past
    // moves. It also leaves the mesh as the only difference for the last check.
    cover.GetSceneObject().GetTransform().SetPosition({10.0f, 0.0f, 0.0f});
    EXPECT_EQ(kit::SearchPointGenerator::SourceHash(covers, &Mesh(), AISearchState::CoverOffset), before);
    world.AddWall({-12.0f, 1.5f, -12.0f}, {4.0f, 3.0f, 4.0f});
    // The new wall reaches the mesh only through this rebuild, and Mesh() is called again
    // afterwards to hash the current one.
    world.engine.GetSystem<platform::NavigationSystem>()->Rebuild();
    EXPECT_NE(kit::SearchPointGenerator::SourceHash(covers, &Mesh(), AISearchState::CoverOffset), before);
}

} // namespace
} // namespace kestrel::ai
