// The actor base: heights, health readings, registration, the future cover and the cover claim.

#include "KitWorld.h"
#include "ai/world/AIUtil.h"
#include "ai/world/Actors.h"

#include <gtest/gtest.h>

namespace kestrel::ai {
namespace {

using testing::KitWorld;

// Exercises a character by calling its methods directly and reading the outcome from the actor,
// the registry or the cover. Each test builds its own KitWorld, so no characters or claims carry
// over between tests. A claim is seen from two sides: the cover lists its users with their
// positions, and the actor holds the cover it is registered with. Entering a cover adds the entry,
// a refresh moves it, and leaving the cover or destroying the actor removes it. Tests that destroy
// an actor settle the engine before checking what is left.
TEST(BaseActorTest, StandingTopIsTheCurrentTopUntilAStandingHeightIsReported) {
    KitWorld world;
    BaseActor& actor = world.AddCharacter(glm::vec3(2.0f, 0.0f, 3.0f));
    EXPECT_NEAR(actor.TopPosition().y, KitWorld::kCharacterHeight, 1e-4f);
    EXPECT_EQ(actor.StandingTopPosition(), actor.TopPosition());
    EXPECT_EQ(actor.RelativeStandingTopPosition(), actor.RelativeTopPosition());

    // Crouched: the collider shrinks, the reported standing height stays.
    actor.OnStandingHeight(1.8f);
    actor.GetSceneObject().FindComponent<platform::CapsuleCollider>()->height = 1.1f;
    // The centre drops to half the new height so the capsule's feet stay at y = 0: 0.55 + 1.1 / 2
    // puts the top at 1.1.
    actor.GetSceneObject().FindComponent<platform::CapsuleCollider>()->center.y = 0.55f;
    world.engine.Step();
    EXPECT_NEAR(actor.TopPosition().y, 1.1f, 1e-4f);
    EXPECT_EQ(actor.StandingTopPosition(), glm::vec3(2.0f, 1.8f, 3.0f));

    // Without a health component the character reads as full and practically unkillable.
    EXPECT_EQ(actor.HealthFraction(), 1.0f);
    EXPECT_EQ(actor.Health(), 1e9f);
}

TEST(BaseActorTest, IsListedOnceHoweverOftenItIsEnabledAndLeavesWhenDisabled) {
    KitWorld world;
    BaseActor& actor = world.AddCharacter(glm::vec3(0.0f));
    kit::Actors& registry = world.kit->Registry();
    registry.Register(actor); // a second enable without a disable between
    ASSERT_EQ(registry.List().size(), 1u);
    EXPECT_TRUE(actor.World().Registry->Get(actor.SceneObject()) == actor.Ref());

    actor.SetEnabled(false);
    EXPECT_TRUE(registry.List().empty());
    EXPECT_TRUE(actor.World().Registry->Get(actor.SceneObject()).IsNone());
    actor.SetEnabled(true);
    EXPECT_EQ(registry.List().size(), 1u);

    // The actor is enabled and listed again here, so destruction alone has to take it off the
    // list.
    world.engine.Destroy(actor.GetSceneObject());
    world.engine.Settle();
    EXPECT_TRUE(registry.List().empty());
}

TEST(BaseActorTest, CompareTeamsOfRealCharacters) {
    KitWorld world;
    BaseActor& self = world.AddCharacter(glm::vec3(0.0f), 1);
    BaseActor& buddy = world.AddCharacter(glm::vec3(1.0f, 0.0f, 0.0f), 1);
    BaseActor& enemy = world.AddCharacter(glm::vec3(2.0f, 0.0f, 0.0f), 2);
    struct Case {
        const IBaseActor* Other;
        ActorTeam Team;
        bool Expected;
    };
    // Self and buddy are on side 1, the enemy on side 2. A missing other matches no team, not even
    // All, and a team value other than the three named here matches nobody.
    const Case cases[] = {
        {&buddy, ActorTeam::All, true},      {&enemy, ActorTeam::All, true},
        {&buddy, ActorTeam::Friendly, true}, {&enemy, ActorTeam::Friendly, false},
        {&buddy, ActorTeam::Enemy, false},   {&enemy, ActorTeam::Enemy, true},
        {nullptr, ActorTeam::All, false},    {&enemy, static_cast<ActorTeam>(3), false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(AIUtil::CompareTeams(&self, c.Other, c.Team), c.Expected) << static_cast<int>(c.Team);
    }
    EXPECT_FALSE(AIUtil::CompareTeams(nullptr, &buddy, ActorTeam::All));
}

TEST(BaseActorTest, FutureCoverIsLookedForAgainOnlyOnceTheCheckPointMovedAMetre) {
    KitWorld world;
    BaseActor& actor = world.AddCharacter(glm::vec3(-10.0f, 0.0f, 0.0f));
    kit::Cover& cover = world.AddCover(glm::vec3(0.0f, 0.0f, 0.5f), 2.0f, 1.0f, 0.4f);
    const glm::vec3 point(0.0f, 0.0f, 0.0f);
    actor.updatePotentialFutureCover(point, false); // the first look is never skipped
    ASSERT_TRUE(actor.PotentialFutureCover() == KitRef<Cover>(&cover));

    // The cover goes away; a check point 0.9 off keeps what was found, 1.0 off looks again.
    cover.GetTransform().SetPosition(glm::vec3(50.0f, 0.0f, 50.0f));
    // The answer is knowingly stale here: the cover is already at (50, 0, 50), but a skipped look
    // leaves the earlier result in place.
    actor.updatePotentialFutureCover(point + glm::vec3(0.9f, 0.0f, 0.0f), false);
    EXPECT_TRUE(actor.PotentialFutureCover() == KitRef<Cover>(&cover));
    // The distance counts from the point of the last real look, not of the last call. This point
    // is only 0.1 from the skipped one but 1.0 from the origin, so the look is made; had the
    // skipped call moved the reference, the old cover would remain.
    actor.updatePotentialFutureCover(point + glm::vec3(1.0f, 0.0f, 0.0f), false);
    EXPECT_TRUE(actor.PotentialFutureCover().IsNone());

    // Forced, the look is made at any distance.
    cover.GetTransform().SetPosition(glm::vec3(1.0f, 0.0f, 0.5f));
    // The check point equals that of the last look, a distance of 0, so without the force flag the
    // result would stay none although a cover now stands there.
    actor.updatePotentialFutureCover(point + glm::vec3(1.0f, 0.0f, 0.0f), true);
    EXPECT_TRUE(actor.PotentialFutureCover() == KitRef<Cover>(&cover));
}

TEST(BaseActorTest, ClaimFollowsTheTakenCoverAndEndsInTheFrameTheCoverIsLeft) {
    KitWorld world;
    BaseActor& actor = world.AddCharacter(glm::vec3(0.0f, 0.0f, -0.5f));
    kit::Cover& cover = world.AddCover(glm::vec3(0.0f), 3.0f, 1.0f, 0.4f);
    const KitRef<Cover> taken(&cover);

    // Walking to a point without cover, then taking this one: the claim is at the own position.
    const glm::vec3 target(20.0f, 0.0f, 0.0f);
    actor.updatePotentialFutureCover(target, true);
    actor.OnEnterCover(taken);
    EXPECT_TRUE(actor.Cover() == taken);
    ASSERT_EQ(cover.Users().size(), 1u);
    EXPECT_TRUE(cover.Users()[0].Actor == actor.Ref());
    EXPECT_EQ(cover.Users()[0].Position, actor.Position());

    // Each frame's refresh moves the one claim.
    actor.updateRegisteredCover(glm::vec3(0.5f, 0.0f, -0.5f));
    ASSERT_EQ(cover.Users().size(), 1u);
    EXPECT_EQ(cover.Users()[0].Position, glm::vec3(0.5f, 0.0f, -0.5f));

    // No engine step follows, so the call itself must clear the claim on both sides: the cover's
    // user list and the actor's registered cover.
    actor.OnLeaveCover();
    EXPECT_TRUE(actor.Cover().IsNone());
    EXPECT_TRUE(cover.Users().empty());
    EXPECT_TRUE(actor.RegisteredCover().IsNone());
}

TEST(BaseActorTest, KitCoverPlacementEntersTheCoverOfItsObject) {
    KitWorld world;
    BaseActor& actor = world.AddCharacter(glm::vec3(0.0f, 0.0f, -0.5f));
    kit::Cover& cover = world.AddCover(glm::vec3(0.0f), 3.0f, 1.0f, 0.4f);
    platform::CoverPlacement placement;
    placement.Object = &cover.GetSceneObject();
    // Through the listener interface the call takes a placement that names a scene object, not a
    // cover. The actor has to find the Cover component on that object and then enter and claim it,
    // as when it is handed the cover directly.
    static_cast<platform::CharacterListener&>(actor).OnEnterCover(placement);
    EXPECT_TRUE(actor.Cover() == KitRef<Cover>(&cover));
    EXPECT_EQ(cover.Users().size(), 1u);

    // Destroyed, the character's claim goes with it.
    world.engine.Destroy(actor.GetSceneObject());
    // OnLeaveCover was not called, and the cover outlives the actor, so the claim has to be
    // released as part of the actor's destruction.
    world.engine.Settle();
    EXPECT_TRUE(cover.Users().empty());
}

} // namespace
} // namespace kestrel::ai
