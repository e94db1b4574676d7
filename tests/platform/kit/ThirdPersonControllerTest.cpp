// The player's controller turns input into the motor's commands.

#include "platform/kit/ThirdPersonController.h"

#include "KitFixture.h"

namespace kestrel::platform::testing {
namespace {

class ThirdPersonControllerTest : public KitTest {
protected:
    ThirdPersonControllerTest()
        : player(Character("player", {0, 0, 0})), pistol(GiveGun(player)), rifle(GiveGun(player)),
          controller(player.AddComponent<ThirdPersonController>()), motor(MotorOf(player)) {
        motor.startArmed = false;
    }

    SceneObject& player;
    Gun& pistol;
    Gun& rifle;
    ThirdPersonController& controller;
    CharacterMotor& motor;
};

TEST_F(ThirdPersonControllerTest, AxesMoveRelativeToTheCamera) {
    controller.cameraYaw = 90.0f; // the camera looks along +x
    controller.SetMoveInput({0, 1});
    Frames(60);
    EXPECT_NEAR(player.GetTransform().GetPosition().x, motor.speed * controller.moveMagnitude, 0.1f);
    EXPECT_NEAR(player.GetTransform().GetPosition().z, 0.0f, 1e-3f);
    controller.SetMoveInput({0, 0});
    Frames(1);
    EXPECT_FLOAT_EQ(motor.CurrentSpeed(), 0.0f);
}

TEST_F(ThirdPersonControllerTest, NumberKeysEquipEntriesAndHeldFireShootsAtTheAimPoint) {
    engine.GetInput().QueueKeyDown("2");
    Frames(1);
    EXPECT_EQ(motor.WeaponIndex(), 1);
    EXPECT_TRUE(motor.IsEquipped());

    SceneObject& target = Character("target", {0, 0, 10}, 1000.0f);
    controller.SetAimInput(Chest(target));
    controller.SetFireHeld(true);
    Frames(60);
    EXPECT_EQ(motor.ShotCount(), 4u) << "at the rifle's fire rate";
    EXPECT_EQ(Heard(target).hits.size(), 4u);
    controller.SetFireHeld(false);

    engine.GetInput().QueueKeyDown("r");
    Frames(1);
    EXPECT_TRUE(motor.IsReloading());
    Frames(FramesOf(rifle.reloadTime));
    EXPECT_EQ(rifle.LoadedBulletsLeft(), rifle.magazineSize);
    EXPECT_EQ(pistol.LoadedBulletsLeft(), pistol.magazineSize) << "the other gun was never used";
}

TEST_F(ThirdPersonControllerTest, AFireOrderWithoutAGunIsDroppedWithAWarning) {
    player.FindComponent<CharacterInventory>()->Weapons.clear();
    motor.startWeapon = -1;
    controller.Fire();
    Frames(2);
    EXPECT_EQ(controller.PendingShots(), 0);
    bool warned = false;
    for (const LogLine& line : engine.GetLog().Lines()) {
        warned = warned || line.Text == "ThirdPersonController on \"player\": cannot fire: no gun selected";
    }
    EXPECT_TRUE(warned);
}

} // namespace
} // namespace kestrel::platform::testing
