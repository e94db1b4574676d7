// Throw arcs, the fuse, the live grenade list and the blast.

#include "platform/kit/Grenade.h"

#include "KitFixture.h"
#include "platform/kit/GrenadePath.h"
#include "support/CaseNames.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <fmt/format.h>
#include <glm/geometric.hpp>

namespace kestrel::platform::testing {
namespace {

struct ArcCase {
    glm::vec3 target;
    // Whether a throw at the highest allowed speed gets as far as the target.
    bool reachable;
};

void PrintTo(const ArcCase& c, std::ostream* os) {
    *os << kestrel::testing::CaseIdentifier(fmt::format("To{}_{}_{}", c.target.x, c.target.y, c.target.z));
}

class GrenadeArcTest : public ::testing::TestWithParam<ArcCase> {};

TEST_P(GrenadeArcTest, TheArcComesDownOnTheTargetOrFallsShortOfIt) {
    const ArcCase& c = GetParam();
    const glm::vec3 start(0, 1.9f, 0);
    const float maxVelocity = 12.0f;
    const GrenadeDescription description;
    // At 0.05 s a step this holds more than six seconds of flight, so the arc is not cut off by
    // the buffer.
    std::array<glm::vec3, 128> points{};
    const int count = GrenadePath::Calculate(start, c.target, maxVelocity, description, points, 0.05f);
    // A start, a point in flight and a landing are the least that make an arc.
    ASSERT_GT(count, 2);
    EXPECT_EQ(points[0], start);
    EXPECT_LE(glm::length(GrenadePath::LaunchVelocity(start, c.target, maxVelocity, description)), maxVelocity + 1e-3f);
    const glm::vec3 last = points[static_cast<std::size_t>(count - 1)];
    EXPECT_NEAR(last.y, c.target.y, 1e-3f) << "it comes down to the target's height";
    glm::vec3 miss = last - c.target;
    if (c.reachable) {
        EXPECT_LT(glm::length(miss), 0.05f);
    } else {
        // The height was checked above, so only the distance along the ground counts here.
        miss.y = 0.0f;
        EXPECT_GT(glm::length(miss), 10.0f);
        // The throw starts above the origin, so these lengths are distances thrown. The one that
        // lands has to be the shorter, which rules out an overshoot.
        EXPECT_LT(glm::length(glm::vec3(last.x, 0, last.z)), glm::length(glm::vec3(c.target.x, 0, c.target.z)));
    }
    // The fastest the grenade flies is at the lowest point of its arc.
    const float fastest =
        std::sqrt(maxVelocity * maxVelocity + 2.0f * description.Gravity * std::max(0.0f, start.y - last.y));
    // No step may be longer than the top speed allows. For the target at height 3, above the
    // start, the max gives 0, so the top speed stays 12 m/s and a step is at most 0.6 m. The last
    // step may be shorter, hence no lower bound.
    for (int i = 1; i < count; ++i) {
        EXPECT_LE(glm::distance(points[static_cast<std::size_t>(i)], points[static_cast<std::size_t>(i - 1)]),
                  fastest * 0.05f + 1e-3f)
            << "one point per step of flight";
    }
}

// The targets lie ahead, behind, above the throwing height of 1.9 m, below the ground, far but
// within reach, and out of reach.
INSTANTIATE_TEST_SUITE_P(Targets, GrenadeArcTest,
                         ::testing::Values(ArcCase{{0, 0, 8}, true}, ArcCase{{5, 0, -5}, true},
                                           ArcCase{{0, 3, 6}, true}, ArcCase{{-2, -4, 10}, true},
                                           ArcCase{{0, 0, 14}, true}, ArcCase{{0, 0, 40}, false}),
                         ::testing::PrintToStringParamName());

TEST(GrenadePathTest, ASmallBufferOrAStepOfZeroWritesWhatFits) {
    std::array<glm::vec3, 4> points{};
    // Three steps of 0.05 s at 12 m/s cover at most 1.8 m of the 10 m, so the arc fills all four
    // places and is cut there without an error.
    EXPECT_EQ(GrenadePath::Calculate({0, 2, 0}, {0, 0, 10}, 12.0f, {}, points, 0.05f), 4);
    // Time would not advance with a step of 0, so nothing is written and the count is 0.
    EXPECT_EQ(GrenadePath::Calculate({0, 2, 0}, {0, 0, 10}, 12.0f, {}, points, 0.0f), 0);
    EXPECT_EQ(GrenadePath::Calculate({0, 2, 0}, {0, 0, 10}, 12.0f, {}, std::span<glm::vec3>{}, 0.05f), 0);
}

using GrenadeTest = KitTest;

TEST_F(GrenadeTest, AThrownGrenadeLandsOnTheTargetAndItsBlastHurtsOnlyWithinItsRadius) {
    SceneObject& source = engine.CreateObject("grenade template");
    auto& design = source.AddComponent<Grenade>();
    design.Fuse = 2.0f;
    design.ExplosionRadius = 4.0f;
    design.Damage = 50.0f;
    // Hidden before the first frame, so the template does not join the live grenades or burn its
    // own fuse.
    source.SetShown(false);

    SceneObject& thrower = Character("thrower", {0, 0, 0});
    CharacterMotor& motor = MotorOf(thrower);
    motor.grenadeTemplate = &source;
    motor.grenadeCount = 1;
    motor.throwDelay = 0.5f;
    // Two metres from the target, well within the blast radius of 4.
    SceneObject& inside = Character("inside", {2, 0, 8});
    SceneObject& outside = Character("outside", {0, 0, 13}); // its capsule is 4.7 m away
    SceneObject& sheltered = Character("sheltered", {-3, 0, 8});
    // The wall spans x -1.7 to -1.3, between the blast and the sheltered character. That one is
    // only 3 m away, so the wall alone can spare it.
    Wall({-1.5f, 1, 8}, {0.4f, 3, 3});
    Frames(1);
    ASSERT_EQ(motor.PotentialGrenade(), &design);
    EXPECT_EQ(kit->Grenades().Count(), 0) << "a hidden template is no live grenade";

    const glm::vec3 target(0, 0, 8);
    motor.InputThrowGrenade(target);
    EXPECT_TRUE(motor.IsThrowing());
    // The grenade leaves the hand when the throw delay is over, and its fuse starts then, not at
    // the command.
    Frames(FramesOf(0.5));
    EXPECT_FALSE(motor.IsThrowing());
    ASSERT_EQ(kit->Grenades().Count(), 1);
    Grenade* live = kit->Grenades().Get(0);
    ASSERT_NE(live, nullptr);
    EXPECT_NE(live, &design);
    EXPECT_TRUE(live->IsActivated());
    EXPECT_NEAR(live->SecondsLeft(), 2.0f, 0.02f);
    EXPECT_EQ(motor.PotentialGrenade(), nullptr) << "that was the last one";

    // This leaves 0.1 s on the fuse, so the grenade can be seen lying on the target before it goes
    // off.
    Frames(FramesOf(1.9));
    ASSERT_EQ(kit->Grenades().Count(), 1);
    EXPECT_LT(glm::distance(live->Position(), target), 0.1f) << "landed where it was thrown";
    EXPECT_EQ(Heard(inside).hits.size(), 0u);

    // The extra frame carries the count past the full two seconds, in case rounding leaves a
    // sliver of the fuse.
    Frames(FramesOf(0.1) + 1);
    EXPECT_EQ(kit->Grenades().Count(), 0) << "gone with the blast";
    // The whole damage of 50 is taken from 100 health, so there is no loss with distance at 2 m.
    EXPECT_FLOAT_EQ(inside.FindComponent<CharacterHealth>()->Health, 50.0f);
    ASSERT_EQ(Heard(inside).hits.size(), 1u);
    EXPECT_EQ(Heard(inside).hits[0].Attacker.Get(), &thrower);
    EXPECT_FLOAT_EQ(outside.FindComponent<CharacterHealth>()->Health, 100.0f);
    EXPECT_FLOAT_EQ(sheltered.FindComponent<CharacterHealth>()->Health, 100.0f) << "behind a wall";
    // The noise carries further than the damage: this character is unhurt but still hears the
    // blast.
    EXPECT_EQ(Heard(outside).AlertsOf(AlertType::Explosion), 1);
    EXPECT_EQ(Heard(thrower).AlertsOf(AlertType::Explosion), 0) << "the thrower made the noise";
}

} // namespace
} // namespace kestrel::platform::testing
