// The level's search points made from its covers, and their blocks in the kit's search cache.

#include "ai/kit/SearchPointGenerator.h"

#include "KitWorld.h"
#include "ai/actions/AISearchState.h"

#include <glm/geometric.hpp>
#include <gtest/gtest.h>

namespace kestrel::ai {
namespace {

using testing::KitWorld;

void ExpectNear(glm::vec3 actual, glm::vec3 expected) {
    EXPECT_LT(glm::distance(actual, expected), 1e-4f) << actual.x << " " << actual.y << " " << actual.z;
}

// Two joined covers facing +x (their right is -z) and one far away; no navigation mesh, so the
// points stay where the covers put them.
struct SearchPointGeneratorTest : ::testing::Test {
    KitWorld world;
    kit::Cover& first = world.AddCover(glm::vec3(10.0f, 0.2f, 0.0f), 3.0f, 1.0f, 0.5f, 90.0f);
    kit::Cover& second = world.AddCover(glm::vec3(10.0f, 0.2f, -3.0f), 3.0f, 1.0f, 0.5f, 90.0f);
    kit::Cover& far = world.AddCover(glm::vec3(60.0f, 0.0f, 0.0f), 3.0f, 2.0f, 0.5f, 90.0f);

    std::vector<SearchPoint> Generate() {
        first.SetAdjacent(nullptr, &second);
        second.SetAdjacent(&first, nullptr);
        const std::vector<kit::Cover*> covers{&first, &second, &far};
        return kit::SearchPointGenerator::FromCovers(covers, world.kit->Queries(), AISearchState::CoverOffset);
    }
};

TEST_F(SearchPointGeneratorTest, EachCoverGivesItsTwoEndsOpenToItsStandingSide) {
    const std::vector<SearchPoint> points = Generate();
    ASSERT_EQ(points.size(), 7u);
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
    ExpectNear(points[5].ApproachPosition, {59.75f, 0.0f, 3.5f});
}

TEST_F(SearchPointGeneratorTest, NearbyPointsShareABlockAndFarOnesHaveTheirOwn) {
    const std::vector<SearchPoint> points = Generate();
    kit::SearchCache& cache = world.kit->SearchPoints();
    cache.SetPoints(points, AISearchState::BlockThreshold, AISearchState::BlockCenterThreshold);
    ASSERT_EQ(cache.GeneratedBlocks().size(), 2u);
    EXPECT_EQ(cache.GeneratedBlocks()[0].Count(), 4) << "the two joined covers, each end within 3 m of the next";
    EXPECT_EQ(cache.GeneratedBlocks()[1].Count(), 3);
    EXPECT_EQ(cache.GeneratedPoints().Points.size(), 7u);
}

} // namespace
} // namespace kestrel::ai
