#include "ai/kit/ActorGrid.h"

#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <limits>
#include <random>
#include <vector>

namespace kestrel::ai::kit {
namespace {

struct Query {
    const char* Name;
    glm::vec3 Centre;
    float Radius;
};

// The grid answers exactly what a walk over every object would, for centres inside and outside
// the crowd, radii of none, one cell, several cells and more than the level, and bad radii.
TEST(ActorGridTest, NearFindsExactlyTheObjectsWithinTheRadiusAcrossTheGround) {
    std::vector<int> identities(500);
    std::vector<ActorGrid::Placed> placed;
    std::mt19937 random(7);
    std::uniform_real_distribution<float> across(-200.0f, 200.0f);
    for (int& identity : identities) {
        // Only the address matters: the grid never reads through it.
        const auto* object = reinterpret_cast<const platform::Object*>(&identity);
        placed.push_back({object, {across(random), across(random) * 0.1f, across(random)}});
    }
    placed.push_back({reinterpret_cast<const platform::Object*>(&identities[0]), {16.0f, 0.0f, -16.0f}});
    ActorGrid grid;
    grid.Make(placed);

    const float inf = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    for (const Query& q :
         {Query{"origin, one cell", {0, 0, 0}, 16.0f}, Query{"cell corner", {16, 50, -16}, 0.0f},
          Query{"negative side", {-150, 0, -75}, 40.0f}, Query{"outside the crowd", {500, 0, 500}, 320.0f},
          Query{"wider than the level", {0, 0, 0}, 1000.0f}, Query{"infinite", {0, 0, 0}, inf},
          Query{"not a number", {0, 0, 0}, nan}, Query{"negative", {0, 0, 0}, -1.0f}}) {
        std::vector<const platform::Object*> expected;
        for (const ActorGrid::Placed& p : placed) {
            const float dx = p.Position.x - q.Centre.x;
            const float dz = p.Position.z - q.Centre.z;
            if (q.Radius >= 0.0f && dx * dx + dz * dz <= q.Radius * q.Radius) {
                expected.push_back(p.Object);
            }
        }
        std::vector<const platform::Object*> found;
        grid.Near(q.Centre, q.Radius, found);
        std::sort(expected.begin(), expected.end());
        std::sort(found.begin(), found.end());
        EXPECT_EQ(found, expected) << q.Name;
    }
}

} // namespace
} // namespace kestrel::ai::kit
