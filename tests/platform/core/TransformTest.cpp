// Placement maths: axes, Euler angles and re-parenting.

#include "platform/core/Engine.h"
#include "support/TestEngine.h"

#include <glm/gtc/epsilon.hpp>
#include <gtest/gtest.h>

namespace kestrel::platform {
namespace {

::testing::AssertionResult Near(const glm::vec3& actual, const glm::vec3& expected) {
    // Each component must lie within 1e-4 of its own expected value; the distance between the
    // points is not used.
    if (glm::all(glm::epsilonEqual(actual, expected, 1e-4f))) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << "(" << actual.x << ", " << actual.y << ", " << actual.z << ") vs ("
                                         << expected.x << ", " << expected.y << ", " << expected.z << ")";
}

TEST(Transform, AxesFollowYawAndPitch) {
    Engine engine(testing::QuietSettings());
    Transform& t = engine.CreateObject("t").GetTransform();
    EXPECT_TRUE(Near(t.Forward(), {0, 0, 1}));
    t.SetEulerAngles({0, 90, 0});
    EXPECT_TRUE(Near(t.Forward(), {1, 0, 0})); // yaw +90 turns forward to the right
    // Right turns with forward: what pointed along +x now points along -z.
    EXPECT_TRUE(Near(t.Right(), {0, 0, -1}));
    t.SetEulerAngles({90, 0, 0});
    EXPECT_TRUE(Near(t.Forward(), {0, -1, 0})); // pitch +90 points forward down
}

TEST(Transform, EulerAnglesRoundTrip) {
    // Angles are in degrees and given from 0 up to 360. Near compares the plain numbers, so a
    // pitch of 350 that came back as -10 would fail although it is the same rotation.
    const glm::vec3 cases[] = {{0, 0, 0}, {10, 20, 30}, {350, 45, 5}, {0, 270, 0}, {30, 200, 300}};
    for (const glm::vec3& angles : cases) {
        EXPECT_TRUE(Near(Transform::EulerFromQuat(Transform::QuatFromEuler(angles)), angles));
    }
}

TEST(Transform, ReparentingKeepsWorldOrLocalPlacement) {
    Engine engine(testing::QuietSettings());
    Transform& parent = engine.CreateObject("parent").GetTransform();
    parent.SetPosition({10, 0, 0});
    parent.SetEulerAngles({0, 90, 0});
    Transform& child = engine.CreateObject("child").GetTransform();
    child.SetPosition({0, 0, 5});

    ASSERT_TRUE(child.SetParent(&parent, true));
    EXPECT_TRUE(Near(child.GetPosition(), {0, 0, 5}));
    // From the parent the child lies at (-10, 0, 5) in world axes. Along the parent's right (0, 0,
    // -1) that is -5, and along its forward (1, 0, 0) it is -10.
    EXPECT_TRUE(Near(child.GetLocalPosition(), {-5, 0, -10}));

    ASSERT_TRUE(child.SetParent(nullptr, false));
    EXPECT_TRUE(Near(child.GetPosition(), {-5, 0, -10})) << "the local placement is kept and now means world";

    child.SetLocalPosition({0, 0, 1});
    ASSERT_TRUE(child.SetParent(&parent, false));
    // The parent's forward is +x after its yaw of 90, so local (0, 0, 1) lands at 10 + 1 = 11.
    EXPECT_TRUE(Near(child.GetPosition(), {11, 0, 0})) << "one step along the parent's forward";
}

TEST(Transform, RefusesCycles) {
    Engine engine(testing::QuietSettings());
    Transform& a = engine.CreateObject("a").GetTransform();
    Transform& b = engine.CreateObject("b", &a).GetTransform();
    // b already hangs under a, so this would close a loop. A refused call returns false and leaves
    // both parents as they were, which the last two checks confirm.
    EXPECT_FALSE(a.SetParent(&b));
    EXPECT_FALSE(a.SetParent(&a));
    EXPECT_EQ(b.GetParent(), &a);
    EXPECT_EQ(a.GetParent(), nullptr);
}

} // namespace
} // namespace kestrel::platform
