// Cover taken through a provider, rolls, custom actions and what death stops.

#include "KitFixture.h"
#include "platform/kit/CharacterMotor.h"
#include "platform/kit/CoverProvider.h"
#include "platform/render/Animator.h"

#include <glm/geometric.hpp>

namespace kestrel::platform::testing {
namespace {

// Offers one cover to whoever asks, and counts the departures.
class OneCover final : public CoverProvider {
public:
    explicit OneCover(CoverPlacement cover) : m_cover(std::move(cover)) {}
    // Fills out even when it returns false, so a motor that ignored the answer would take a cover
    // it was not offered.
    bool FindCover(const CharacterMotor& /*motor*/, CoverPlacement& out) override {
        ++asked;
        out = m_cover;
        return offer;
    }
    void OnCoverLeft(const CharacterMotor& /*motor*/) override { ++left; }

    bool offer = true;
    int asked = 0;
    int left = 0;

private:
    CoverPlacement m_cover;
};

using CharacterActivitiesTest = KitTest;

TEST_F(CharacterActivitiesTest, TakingALowCoverPlacesTheCharacterCrouchedUntilItMovesAway) {
    SceneObject& soldier = Character("soldier", {0, 0, 0});
    CharacterMotor& motor = MotorOf(soldier);
    // A low cover at (0.5, 0, 0.5) with its threats toward +x; the false is what makes it low.
    OneCover provider(CoverPlacement{{0.5f, 0, 0.5f}, {1, 0, 0}, false, {}});
    motor.SetCoverProvider(&provider);
    Frames(1);

    provider.offer = false;
    motor.InputTakeCover();
    EXPECT_EQ(motor.Cover(), nullptr) << "no cover to take";
    provider.offer = true;
    motor.InputTakeCover();
    ASSERT_NE(motor.Cover(), nullptr);
    EXPECT_EQ(Heard(soldier).coversEntered, 1);
    // Checked before another frame runs: taking cover moves and turns the character at once, while
    // the crouch below is only looked at a frame later.
    EXPECT_EQ(soldier.GetTransform().GetPosition(), glm::vec3(0.5f, 0, 0.5f));
    EXPECT_NEAR(soldier.GetTransform().Forward().x, 1.0f, 1e-4f) << "facing the threats";
    Frames(1);
    EXPECT_TRUE(motor.IsCrouching()) << "behind a low cover";
    // Aiming overrides the crouch of a low cover but does not leave it.
    motor.InputAim({10, 1, 0});
    Frames(1);
    EXPECT_FALSE(motor.IsCrouching()) << "rises to aim over it";

    // Movement is given anew for each frame. The limit of 60 frames ends the loop if the character
    // never gets away, and the check after it then fails.
    for (int frame = 0; frame < 60 && motor.Cover() != nullptr; ++frame) {
        motor.InputMovement({-1, 0, 0}, CharacterMotor::kRun);
        Frames(1);
    }
    EXPECT_EQ(motor.Cover(), nullptr) << "walked out of it";
    EXPECT_EQ(Heard(soldier).coversLeft, 1);
    EXPECT_EQ(provider.left, 1);
    // With no cover held this must do nothing, so neither count of departures may rise again.
    motor.InputLeaveCover();
    EXPECT_EQ(Heard(soldier).coversLeft, 1) << "left once";
}

TEST_F(CharacterActivitiesTest, ARollCoversItsDistanceInItsTimeCrouched) {
    SceneObject& soldier = Character("soldier", {0, 0, 0});
    CharacterMotor& motor = MotorOf(soldier);
    motor.rollDistance = 3.0f;
    motor.rollDuration = 0.5f;
    Frames(1);
    motor.InputRoll(90.0f); // toward +x
    // The roll takes hold in this frame, and with it the crouched height.
    Frames(1);
    EXPECT_TRUE(motor.IsRolling());
    EXPECT_FLOAT_EQ(motor.CurrentHeight(), motor.crouchHeight);
    // Asks for a roll toward +z while the first is under way; it must neither turn that roll nor
    // follow it, so z stays at 0 and x still reaches the full 3.
    motor.InputRoll(0.0f);
    Frames(FramesOf(0.5));
    EXPECT_FALSE(motor.IsRolling());
    EXPECT_NEAR(soldier.GetTransform().GetPosition().x, 3.0f, 1e-3f);
    EXPECT_NEAR(soldier.GetTransform().GetPosition().z, 0.0f, 1e-3f) << "a roll is not turned by another";
    // The standing height is checked one frame after the roll has ended.
    Frames(1);
    EXPECT_FLOAT_EQ(motor.CurrentHeight(), motor.standingHeight);
}

TEST_F(CharacterActivitiesTest, ACustomActionPlaysOnTheAnimatorForItsDuration) {
    SceneObject& soldier = Character("soldier", {0, 0, 0});
    auto& animator = soldier.AddComponent<Animator>();
    CharacterMotor& motor = MotorOf(soldier);
    motor.customActionDuration = 1.0f;
    motor.InputCustomAction("Wave");
    // No frame has run since the input: the action starts inside the call, and its name is used
    // directly as the animator's state.
    EXPECT_TRUE(motor.IsPerformingCustomAction());
    EXPECT_EQ(motor.CustomAction(), "Wave");
    EXPECT_EQ(animator.GetCurrentState(), "Wave");
    Frames(FramesOf(1.0));
    EXPECT_FALSE(motor.IsPerformingCustomAction());
}

TEST_F(CharacterActivitiesTest, DeathEndsEveryActivityAndIsReportedOnceUntilResurrection) {
    SceneObject& soldier = Character("soldier", {0, 0, 0});
    Gun& gun = GiveGun(soldier);
    // An empty gun gives the reload something to do; the ASSERT below makes sure that one is
    // really under way when death comes.
    gun.loadedBullets = 0;
    CharacterMotor& motor = MotorOf(soldier);
    // The cover is where the character already stands, so taking it moves nothing and the position
    // check after death can expect the origin.
    OneCover provider(CoverPlacement{{0, 0, 0}, {0, 0, 1}, true, {}});
    motor.SetCoverProvider(&provider);
    Frames(1);
    motor.InputTakeCover();
    motor.InputReload();
    ASSERT_TRUE(motor.IsReloading());

    auto& health = *soldier.FindComponent<CharacterHealth>();
    // This blow alone kills. Kill and the further damage then reach a character already dead and
    // must not report a second death.
    health.TakeDamage(150.0f);
    health.Kill();
    health.TakeDamage(10.0f);
    EXPECT_EQ(Heard(soldier).deaths, 1);
    // An order given after death must leave no target behind and move nothing.
    motor.InputMoveTo({0, 0, 5}, CharacterMotor::kRun);
    Frames(1);
    EXPECT_FALSE(motor.IsReloading());
    EXPECT_EQ(motor.Cover(), nullptr);
    // Death leaves the cover with the same report as walking out of it, and just once.
    EXPECT_EQ(Heard(soldier).coversLeft, 1);
    EXPECT_FALSE(motor.HasMoveTarget());
    EXPECT_EQ(soldier.GetTransform().GetPosition(), glm::vec3(0.0f));

    health.Resurrect();
    // Resurrecting a living character does nothing, so one resurrection is heard.
    health.Resurrect();
    EXPECT_EQ(Heard(soldier).resurrections, 1);
    EXPECT_FLOAT_EQ(health.Health, health.MaxHealth);
    // Being resurrected makes death reportable again, so this second death counts.
    health.TakeDamage(100.0f);
    EXPECT_EQ(Heard(soldier).deaths, 2);
}

} // namespace
} // namespace kestrel::platform::testing
