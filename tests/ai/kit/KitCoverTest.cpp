// The kit's cover object on its box: directions, ends, standing points, the in-front test, sides
// of an angle and its users.

#include "KitWorld.h"

#include <cmath>
#include <glm/geometric.hpp>
#include <gtest/gtest.h>

namespace kestrel::ai {
namespace {

using testing::KitWorld;

void ExpectNear(glm::vec3 actual, glm::vec3 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f);
    EXPECT_NEAR(actual.y, expected.y, 1e-4f);
    EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}

// A cover 4 wide, 0.5 deep, base at y 0.2, facing +x (yaw 90): its right is -z, and a character
// in it stands on the face at x = 9.75.
struct KitCoverTest : ::testing::Test {
    KitWorld world;
    kit::Cover& cover = world.AddCover(glm::vec3(10.0f, 0.2f, 0.0f), 4.0f, 1.0f, 0.5f, 90.0f);
};

TEST_F(KitCoverTest, DirectionsEndsAndHeightComeFromTheBox) {
    ExpectNear(cover.Forward(), {1, 0, 0});
    ExpectNear(cover.Right(), {0, 0, -1});
    ExpectNear(cover.Left(), {0, 0, 1});
    EXPECT_NEAR(cover.Angle(), 90.0f, 1e-3f);
    EXPECT_NEAR(cover.Bottom(), 0.2f, 1e-4f);
    ExpectNear(cover.LeftCorner(0.0f, 0.0f), {9.75f, 0.0f, 2.0f});
    ExpectNear(cover.RightCorner(0.2f, -0.3f), {9.75f, 0.2f, -1.7f});
    ExpectNear(cover.LeftCorner(1.0f, 0.5f), {9.75f, 1.0f, 2.5f});
}

TEST_F(KitCoverTest, TallOnlyAboveTheThreshold) {
    struct Case {
        float Height;
        bool Tall;
    };
    for (const Case c : {Case{1.0f, false}, Case{1.2f, false}, Case{1.25f, true}, Case{2.5f, true}}) {
        kit::Cover& box = world.AddCover(glm::vec3(0.0f, 0.0f, 40.0f), 2.0f, c.Height, 0.5f);
        EXPECT_EQ(box.IsTall(), c.Tall) << c.Height;
    }
}

TEST_F(KitCoverTest, ClosestPointOnTheStandingLineWithInsets) {
    struct Case {
        glm::vec3 Point;
        float Side;
        float Front;
        glm::vec3 Expected;
    };
    const Case cases[] = {
        {{5, 1, 0.5f}, 0, 0, {9.75f, 1, 0.5f}},      // square to the face, at the point's height
        {{5, 0, 9}, 0, 0, {9.75f, 0, 2}},            // beyond the left end: the end
        {{5, 0, 9}, 0.3f, 0, {9.75f, 0, 1.7f}},      // inset from the end
        {{5, 0, -9}, 0.3f, 0.1f, {9.65f, 0, -1.7f}}, // and set back from the face
        {{12, 0, 0.5f}, 0, 0, {9.75f, 0, 0.5f}},     // from the threat side: still the standing line
        {{5, 0, 1}, 3.0f, 0, {9.75f, 0, 0}},         // an inset wider than the cover: its middle
    };
    for (const Case& c : cases) {
        ExpectNear(cover.ClosestPointTo(c.Point, c.Side, c.Front), c.Expected);
    }
}

TEST_F(KitCoverTest, InFrontNeedsNearlySquareViewFromTheStandingSide) {
    // An observer 1 back from the face and beyond its left end looks at the end, obliquely: the
    // dot of that direction with Forward is dot.
    auto beyondEnd = [](float dot) {
        const float back = 1.0f;
        const float side = back * std::sqrt(1.0f - dot * dot) / dot;
        return glm::vec3(9.75f - back, 0.0f, 2.0f + side);
    };
    EXPECT_TRUE(cover.IsInFront({8.75f, 0.0f, 0.0f}, false));
    EXPECT_TRUE(cover.IsInFront(beyondEnd(0.951f), false));
    EXPECT_FALSE(cover.IsInFront(beyondEnd(0.949f), false));
    EXPECT_TRUE(cover.IsInFront(beyondEnd(0.949f), true));
    EXPECT_TRUE(cover.IsInFront(beyondEnd(0.851f), true));
    EXPECT_FALSE(cover.IsInFront(beyondEnd(0.849f), true));
    // On the threat side, and on the standing line itself: never.
    EXPECT_FALSE(cover.IsInFront({12.0f, 0.0f, 0.0f}, true));
    EXPECT_FALSE(cover.IsInFront({9.75f, 0.0f, 0.5f}, true));
}

TEST_F(KitCoverTest, LeftAndRightOfAnAngleUseTheBoxHeading) {
    // Angle 90: d = 90 - angle.
    struct Case {
        float Angle;
        float Margin;
        bool Left;
        bool Right;
    };
    const Case cases[] = {
        {80.0f, 10.0f, true, false},   // d = 10, exactly the margin
        {80.5f, 10.0f, false, false},  // d = 9.5
        {100.0f, 10.0f, false, true},  // d = -10
        {-80.0f, 10.0f, true, false},  // d = 170 = 180 - margin
        {-81.0f, 10.0f, false, false}, // d = 171: past 180 - margin
        {-100.0f, 0.0f, false, true},  // d = 190 wraps to -170
    };
    for (const Case& c : cases) {
        EXPECT_EQ(cover.IsLeft(c.Angle, c.Margin), c.Left) << c.Angle;
        EXPECT_EQ(cover.IsRight(c.Angle, c.Margin), c.Right) << c.Angle;
    }
}

TEST_F(KitCoverTest, RegisteringAgainReplacesTheClaim) {
    BaseActor& one = world.AddCharacter(glm::vec3(9.0f, 0.0f, 0.0f));
    BaseActor& two = world.AddCharacter(glm::vec3(9.0f, 0.0f, 1.0f));
    cover.RegisterUser(one.Ref(), {9, 0, 0});
    cover.RegisterUser(two.Ref(), {9, 0, 1});
    cover.RegisterUser(one.Ref(), {9, 0, -1});
    ASSERT_EQ(cover.Users().size(), 2u);
    EXPECT_TRUE(cover.Users()[0].Actor == one.Ref());
    EXPECT_EQ(cover.Users()[0].Position, glm::vec3(9, 0, -1));
    cover.UnregisterUser(one.Ref());
    ASSERT_EQ(cover.Users().size(), 1u);
    EXPECT_TRUE(cover.Users()[0].Actor == two.Ref());
}

} // namespace
} // namespace kestrel::ai
