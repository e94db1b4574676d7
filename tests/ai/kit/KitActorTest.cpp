// The kit's AI-driven character on a real motor: taking and leaving cover through the motor's
// request, and the cover claim that follows the move target from frame to frame.

#include "ai/kit/KitActor.h"

#include "KitWorld.h"

#include <gtest/gtest.h>

namespace kestrel::ai {
namespace {

using testing::KitWorld;

// A low cover at the origin facing +z (standing line at z = -0.2) and a second one 10 m east.
struct KitActorTest : ::testing::Test {
    KitWorld world;
    kit::Cover& here = world.AddCover(glm::vec3(0.0f), 3.0f, 1.0f, 0.4f);
    kit::Cover& east = world.AddCover(glm::vec3(10.0f, 0.0f, 0.0f), 3.0f, 1.0f, 0.4f);
    kit::Actor& actor = world.AddCharacter<kit::Actor>(glm::vec3(0.5f, 0.0f, -0.5f), 0, 0.0f, true);
};

TEST_F(KitActorTest, TakingCoverEntersTheNearestCoverAndLeavingItEndsTheClaimAtOnce) {
    ASSERT_NE(actor.Motor(), nullptr);
    world.engine.Step();
    actor.InputTakeCover();
    ASSERT_TRUE(actor.Cover() == KitRef<Cover>(&here));
    // The motor placed the character at the standing point, and the claim is made there.
    EXPECT_NEAR(actor.Position().z, -0.3f, 1e-4f);
    ASSERT_EQ(here.Users().size(), 1u);
    EXPECT_TRUE(here.Users()[0].Actor == actor.Ref());

    // The threat side of a cover does not count.
    auto& outside = world.AddCharacter<kit::Actor>(glm::vec3(0.5f, 0.0f, 0.6f), 0, 0.0f, true);
    outside.InputTakeCover();
    EXPECT_TRUE(outside.Cover().IsNone());

    // Walking off to a point without cover: leaving unregisters before the frame ends.
    actor.InputMoveTo(glm::vec3(0.0f, 0.0f, -20.0f), 1.0f);
    actor.InputLeaveCover();
    EXPECT_TRUE(actor.Cover().IsNone());
    EXPECT_TRUE(here.Users().empty());
}

TEST_F(KitActorTest, ClaimFollowsTheMoveTargetAndFallsBackToTheOwnPositionWhenItIsDropped) {
    // Heading for the east cover: it is claimed at the target, and stays claimed after the update.
    const glm::vec3 target(10.0f, 0.0f, -0.3f);
    actor.InputMoveTo(target, 1.0f);
    EXPECT_TRUE(actor.PotentialFutureCover() == KitRef<Cover>(&east));
    world.engine.Step();
    ASSERT_EQ(east.Users().size(), 1u);
    EXPECT_EQ(east.Users()[0].Position, target);
    EXPECT_TRUE(here.Users().empty());

    // A frame without the command drops the target; the character stands at the first cover.
    world.engine.Step();
    EXPECT_TRUE(actor.PotentialFutureCover() == KitRef<Cover>(&here));
    world.engine.Step();
    EXPECT_TRUE(east.Users().empty());
    ASSERT_EQ(here.Users().size(), 1u);
    EXPECT_EQ(here.Users()[0].Position, actor.Position());
}

TEST_F(KitActorTest, ANewMoveTargetIsClaimedAtOnceSoAFriendChoosingInTheSameFrameSeesTheClaim) {
    const glm::vec3 target(10.0f, 0.0f, -0.3f);
    actor.InputMoveTo(target, 1.0f);
    ASSERT_EQ(east.Users().size(), 1u);
    EXPECT_EQ(east.Users()[0].Position, target);
    // Giving the same target again in a later frame keeps the one claim.
    world.engine.Step();
    actor.InputMoveTo(target, 1.0f);
    EXPECT_EQ(east.Users().size(), 1u);
}

TEST(KitActorFireTest, HoldsFireWhileALivingCharacterOfItsSideIsInTheLineOfFire) {
    KitWorld world;
    auto& shooter = world.AddCharacter<kit::Actor>(glm::vec3(0.0f), 1, 0.0f, true);
    auto& buddy = world.AddCharacter<kit::Actor>(glm::vec3(0.0f, 0.0f, 3.0f), 1, 0.0f, true);
    auto& enemy = world.AddCharacter<kit::Actor>(glm::vec3(0.0f, 0.0f, 8.0f), 2, 0.0f, true);
    world.GiveGun(shooter);
    const glm::vec3 chest = enemy.Position() + glm::vec3(0.0f, 1.2f, 0.0f);
    auto fire = [&](int frames) {
        for (int frame = 0; frame < frames; ++frame) {
            shooter.InputAim(chest);
            shooter.InputFireAvoidFriendly();
            world.engine.Step();
        }
    };
    fire(30);
    ASSERT_TRUE(shooter.IsEquipped());
    const WeaponDescription weapon = shooter.Weapon();
    ASSERT_TRUE(weapon.Gun);
    EXPECT_EQ(weapon.Gun->LoadedBulletsLeft(), 12);

    buddy.OnDead(); // a dead friend no longer holds the shot
    fire(1);
    EXPECT_EQ(weapon.Gun->LoadedBulletsLeft(), 11);

    buddy.OnResurrect();
    buddy.SetSide(2); // nor does an enemy
    fire(30);
    EXPECT_LT(weapon.Gun->LoadedBulletsLeft(), 11);
}

} // namespace
} // namespace kestrel::ai
