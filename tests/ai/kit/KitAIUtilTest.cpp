// The kit's character and sight queries on real physics: finding characters around a point, the
// sight test and the obstruction test, each engine's queries answering for its own characters.

#include "KitWorld.h"
#include "ai/kit/KitActor.h"
#include "platform/physics/RigidBody.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <vector>

namespace kestrel::ai {
namespace {

using testing::KitWorld;

// The characters of util's last query, its count answer given.
[[nodiscard]] std::vector<const IBaseActor*> Found(const AIUtil& util, int count) {
    std::vector<const IBaseActor*> found;
    for (int i = 0; i < count; ++i) {
        found.push_back(util.Actors()[static_cast<std::size_t>(i)].Get());
    }
    std::sort(found.begin(), found.end());
    return found;
}

[[nodiscard]] std::vector<const IBaseActor*> Sorted(std::vector<const IBaseActor*> actors) {
    std::sort(actors.begin(), actors.end());
    return actors;
}

TEST(KitAIUtilTest, FindActorsWithinRadiusExceptIgnoredAndOptionallyTheDead) {
    KitWorld world;
    BaseActor& self = world.AddCharacter(glm::vec3(0.0f));
    BaseActor& near = world.AddCharacter(glm::vec3(3.0f, 0.0f, 0.0f));
    BaseActor& dead = world.AddCharacter(glm::vec3(0.0f, 0.0f, -4.0f));
    BaseActor& far = world.AddCharacter(glm::vec3(6.0f, 0.0f, 0.0f)); // its capsule reaches x = 5.6
    dead.OnDead();
    AIUtil& util = world.kit->Queries();

    EXPECT_EQ(Found(util, util.FindActors(glm::vec3(0.0f), 5.0f, &self)), Sorted({&near}));
    EXPECT_EQ(Found(util, util.FindActorsIncludingDead(glm::vec3(0.0f), 5.0f, &self)), Sorted({&near, &dead}));
    EXPECT_EQ(Found(util, util.FindActors(glm::vec3(0.0f), 5.7f, nullptr)), Sorted({&self, &near, &far}));

    // A character that left the registry is not found, even with its collider still there.
    near.SetEnabled(false);
    EXPECT_EQ(Found(util, util.FindActors(glm::vec3(0.0f), 5.0f, &self)), Sorted({}));
}

// A viewer at the origin looking along +z, its standing head at 1.8.
struct SightTest : ::testing::Test {
    KitWorld world;
    kit::Actor& viewer = world.AddCharacter<kit::Actor>(glm::vec3(0.0f));
    AIUtil& util = world.kit->Queries();
};

TEST_F(SightTest, DistanceAndHalfTheFieldOfView) {
    struct Case {
        glm::vec3 Target;
        float MaxDistance;
        float FieldOfView;
        bool Seen;
    };
    const Case cases[] = {
        {{0, 1.8f, 9.9f}, 10, 90, true},  {{0, 1.8f, 10.1f}, 10, 90, false},
        {{0, 11.8f, 0}, 10, 90, true},    // straight above the head: no turn needed
        {{4.9f, 1.8f, 5}, 10, 90, true},  // 44.4 degrees off
        {{5.1f, 1.8f, 5}, 10, 90, false}, // 45.6 degrees off
        {{-5.1f, 1.8f, 5}, 10, 92, true}, // 45.6 of 46
        {{0, 1.8f, -5}, 10, 360, true},   // behind, with an all-round view
        {{0, 1.8f, -5}, 10, 359, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(util.IsInSight(viewer, c.Target, c.MaxDistance, c.FieldOfView, 1.0f), c.Seen)
            << c.Target.x << "," << c.Target.y << "," << c.Target.z;
    }
}

TEST_F(SightTest, AnObstacleHidesUnlessTheTargetIsWithinTheObstructionDistance) {
    // A wall across the view 2 m ahead.
    world.AddWall({0.0f, 1.5f, 2.0f}, {6.0f, 3.0f, 0.2f});
    const glm::vec3 target(0.0f, 1.8f, 5.0f);
    EXPECT_FALSE(util.IsInSight(viewer, target, 20.0f, 90.0f, 1.0f));
    EXPECT_TRUE(util.IsInSight(viewer, target, 20.0f, 90.0f, 5.5f)); // horizontally 5 < 5.5
    EXPECT_FALSE(util.IsInSight(viewer, target, 20.0f, 90.0f, 5.0f));
    // Characters do not hide each other.
    EXPECT_TRUE(util.IsInSight(viewer, glm::vec3(0.0f, 1.8f, -5.0f), 20.0f, 360.0f, 1.0f));
}

TEST_F(SightTest, ObstructedOnlyWhenTheHitIsAtLeastTheThresholdShortOfTheTarget) {
    // A wall whose near face is at z = 4.9.
    world.AddWall({0.0f, 1.5f, 5.0f}, {6.0f, 3.0f, 0.2f});
    const glm::vec3 origin(0.0f, 1.0f, 0.0f);
    struct Case {
        float TargetZ;
        float Threshold;
        bool Obstructed;
    };
    const Case cases[] = {
        {5.3f, 0.39f, true},                       // hit 0.4 short
        {5.3f, 0.41f, false}, {4.95f, 0.0f, true}, // on the wall's face, threshold 0
        {4.8f, 0.0f, false},                       // in front of the wall: the hit is beyond the target
        {4.5f, 0.4f, false},                       // in front of the wall, within the overshoot
    };
    for (const Case& c : cases) {
        EXPECT_EQ(util.IsObstructed(origin, {0.0f, 1.0f, c.TargetZ}, c.Threshold), c.Obstructed) << c.TargetZ;
    }
    // Triggers and characters do not obstruct.
    world.AddCover(glm::vec3(0.0f, 0.0f, 2.0f), 4.0f, 2.0f, 0.5f);
    world.AddCharacter(glm::vec3(0.0f, 0.0f, 3.0f));
    EXPECT_FALSE(util.IsObstructed(origin, {0.0f, 1.0f, 4.5f}, 0.4f));
}

TEST(KitUtilTest, ClosestStaticHitSkipsNearHitsTheIgnoredObjectAndMovingBodies) {
    KitWorld world;
    platform::SceneObject& nearWall = world.AddWall({0.0f, 1.0f, 2.0f}, {4.0f, 2.0f, 0.2f}); // face at 1.9
    world.AddWall({0.0f, 1.0f, 6.0f}, {4.0f, 2.0f, 0.2f});                                   // face at 5.9
    platform::SceneObject& door = world.AddWall({0.0f, 1.0f, 1.0f}, {4.0f, 2.0f, 0.2f});     // moving, at 0.9
    door.AddComponent<platform::RigidBody>().kinematic = true;
    world.engine.Step();
    Util& util = world.kit->Scene();
    const glm::vec3 origin(0.0f, 1.0f, 0.0f);
    const glm::vec3 target(0.0f, 1.0f, 10.0f);
    EXPECT_NEAR(util.GetClosestStaticHit(origin, target, 0.0f, {}).z, 1.9f, 1e-3f);
    EXPECT_NEAR(util.GetClosestStaticHit(origin, target, 3.0f, {}).z, 5.9f, 1e-3f);
    EXPECT_NEAR(util.GetClosestStaticHit(origin, target, 0.0f, ObjectRef(&nearWall)).z, 5.9f, 1e-3f);
    EXPECT_EQ(util.GetClosestStaticHit(origin, {0.0f, 1.0f, 1.5f}, 0.0f, {}), glm::vec3(0.0f, 1.0f, 1.5f));
    EXPECT_EQ(util.GetPosition(nearWall), glm::vec3(0.0f, 1.0f, 2.0f));
    EXPECT_EQ(util.GetPosition(nearWall.GetTransform()), glm::vec3(0.0f, 1.0f, 2.0f));
}

// Once, the kit's queries were process-wide and the newest engine answered for the characters of
// every engine alive. Two engines with the same layout: a character and a cover at the same spots.
TEST(ActorKitTest, TwoLiveEnginesEachAnswerForTheirOwnCharactersNotTheNewestForAll) {
    KitWorld older;
    kit::Actor& guard = older.AddCharacter<kit::Actor>(glm::vec3(0.0f));
    kit::Cover& crate = older.AddCover(glm::vec3(0.0f, 0.0f, 3.0f), 2.0f, 1.0f, 0.4f);
    KitWorld newer;
    kit::Actor& sentry = newer.AddCharacter<kit::Actor>(glm::vec3(0.0f));
    BaseActor& passer = newer.AddCharacter(glm::vec3(1.0f, 0.0f, 0.0f));
    kit::Cover& wall = newer.AddCover(glm::vec3(0.0f, 0.0f, 3.0f), 2.0f, 1.0f, 0.4f);

    const World& guardWorld = guard.World();
    const World& sentryWorld = sentry.World();
    EXPECT_EQ(Found(*guardWorld.Queries, guardWorld.Queries->FindActors(glm::vec3(0.0f), 5.0f, nullptr)),
              Sorted({&guard}));
    EXPECT_EQ(Found(*sentryWorld.Queries, sentryWorld.Queries->FindActors(glm::vec3(0.0f), 5.0f, nullptr)),
              Sorted({&sentry, &passer}));
    EXPECT_TRUE(guardWorld.Registry->Get(guard.SceneObject()) == guard.Ref());
    EXPECT_TRUE(guardWorld.Registry->Get(sentry.SceneObject()).IsNone());

    // Each claims the cover of its own engine.
    guard.updatePotentialFutureCover(glm::vec3(0.0f, 0.0f, 3.0f), true);
    sentry.updatePotentialFutureCover(glm::vec3(0.0f, 0.0f, 3.0f), true);
    EXPECT_TRUE(guard.PotentialFutureCover() == KitRef<Cover>(&crate));
    EXPECT_TRUE(sentry.PotentialFutureCover() == KitRef<Cover>(&wall));

    // A character of an engine without an ActorKit lives in the quiet world.
    platform::Engine bare(testing::QuietSettings());
    BaseActor& loner = bare.CreateObject("Loner").AddComponent<BaseActor>();
    EXPECT_EQ(&loner.World(), &World::None());
}

} // namespace
} // namespace kestrel::ai
