// The player's controller turns input into the motor's commands; its camera follows it.

#include "platform/kit/ThirdPersonController.h"

#include "KitFixture.h"
#include "platform/kit/ThirdPersonCamera.h"

#include <cmath>
#include <glm/geometric.hpp>

namespace kestrel::platform::testing {
namespace {

// Each test starts with a player at the origin who owns two guns. They are given in the order
// pistol, rifle and so become inventory entries 0 and 1, which the number-key test relies on.
// Members are initialised in the order of their declaration, so player has to stay declared first:
// the others are made from it.
class ThirdPersonControllerTest : public KitTest {
protected:
    ThirdPersonControllerTest()
        : player(Character("player", {0, 0, 0})), pistol(GiveGun(player)), rifle(GiveGun(player)),
          controller(player.AddComponent<ThirdPersonController>()), motor(MotorOf(player)) {
        // No gun is in hand at the start, so a test that finds one equipped knows that its own key
        // press did it.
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
    // Sixty frames make one second, so the distance walked along +x equals the speed itself.
    Frames(60);
    EXPECT_NEAR(player.GetTransform().GetPosition().x, motor.speed * controller.moveMagnitude, 0.1f);
    EXPECT_NEAR(player.GetTransform().GetPosition().z, 0.0f, 1e-3f);
    controller.SetMoveInput({0, 0});
    // One frame without input has to be enough to stop; there is no coasting.
    Frames(1);
    EXPECT_FLOAT_EQ(motor.CurrentSpeed(), 0.0f);
}

TEST_F(ThirdPersonControllerTest, NumberKeysEquipEntriesAndHeldFireShootsAtTheAimPoint) {
    // Keys count from 1 and inventory entries from 0, so key 2 gives index 1.
    engine.GetInput().QueueKeyDown("2");
    Frames(1);
    EXPECT_EQ(motor.WeaponIndex(), 1);
    EXPECT_TRUE(motor.IsEquipped());

    // Health 1000 keeps the target alive through the whole burst; a dead body would record no
    // further hits.
    SceneObject& target = Character("target", {0, 0, 10}, 1000.0f);
    controller.SetAimInput(Chest(target));
    controller.SetFireHeld(true);
    Frames(60);
    EXPECT_EQ(motor.ShotCount(), 4u) << "at the rifle's fire rate";
    EXPECT_EQ(Heard(target).hits.size(), 4u);
    // Fire is released before the reload, or a shot right after it could take a bullet from the
    // full magazine checked below.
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
    // Fire() leaves an order that PendingShots() counts. Without a gun the order must be
    // discarded, not kept for a gun equipped later, so the count is back at 0.
    controller.Fire();
    Frames(2);
    EXPECT_EQ(controller.PendingShots(), 0);
    bool warned = false;
    for (const LogLine& line : engine.GetLog().Lines()) {
        warned = warned || line.Text == "ThirdPersonController on \"player\": cannot fire: no gun selected";
    }
    EXPECT_TRUE(warned);
}

class ThirdPersonCameraTest : public ThirdPersonControllerTest {
protected:
    ThirdPersonCameraTest() : camera(engine.CreateObject("camera").AddComponent<ThirdPersonCamera>()) {
        // Set before the first frame, in which the camera takes its starting yaw from the target.
        camera.target = &player;
    }

    [[nodiscard]] glm::vec3 Position() const { return camera.GetTransform().GetPosition(); }
    [[nodiscard]] glm::vec3 LookPoint() const {
        return player.GetTransform().GetPosition() + glm::vec3(0.0f, camera.lookHeight, 0.0f);
    }
    // How straight the camera looks at the player's chest: 1 when it is at the centre of the view.
    [[nodiscard]] float Aim() const {
        // The dot product of two unit vectors is the cosine of the angle between them; the 1e-5
        // that the tests allow is about a quarter of a degree.
        return glm::dot(camera.GetTransform().Forward(), glm::normalize(LookPoint() - Position()));
    }

    ThirdPersonCamera& camera;
};

TEST_F(ThirdPersonCameraTest, StartsBehindTheWayThePlayerFacesAndTurnsWithTheLookInput) {
    player.GetTransform().SetEulerAngles({0.0f, 90.0f, 0.0f}); // a spawn point facing +x
    Frames(1);
    EXPECT_NEAR(controller.cameraYaw, 90.0f, 1e-3f) << "the movement keys go the way the view looks";
    // At yaw 90 the view looks along +x, so the camera stands back along -x by distance and above
    // the look point by height.
    const glm::vec3 behindAlongX = LookPoint() + glm::vec3(-camera.distance, camera.height, 0.0f);
    EXPECT_LT(glm::distance(Position(), behindAlongX), 1e-3f);
    EXPECT_NEAR(Aim(), 1.0f, 1e-5f);

    controller.cameraYaw = 180.0f; // the look input turned the view south
    controller.SetMoveInput({0, 1});
    Frames(30);
    // More than 1 m in 30 frames is over 3 cm a frame, so a camera using the player's position of
    // the frame before would miss the 1 mm tolerance below.
    ASSERT_LT(player.GetTransform().GetPosition().z, -1.0f) << "the player walked the way it looks";
    const glm::vec3 behindAlongMinusZ = LookPoint() + glm::vec3(0.0f, camera.height, camera.distance);
    EXPECT_LT(glm::distance(Position(), behindAlongMinusZ), 1e-3f) << "in the frame the player moved";
    EXPECT_NEAR(Aim(), 1.0f, 1e-5f);
}

TEST_F(ThirdPersonCameraTest, AWallBehindThePlayerPullsTheCameraInFrontOfIt) {
    // A wall 3 m behind the player (the camera would stand 6 m behind), and a character on the
    // line before it, which must not pull the camera in.
    Wall({0.0f, 2.0f, -3.5f}, {10.0f, 4.0f, 1.0f});
    Character("bystander", {0.0f, 0.0f, -1.5f});
    Frames(2);
    const float reach = glm::distance(Position(), LookPoint());
    // The camera is pulled in along the sloping line from the look point, so the wall's 3 m are
    // divided by the cosine of the slope. With a distance of 6 that is half of the line's full
    // length.
    const float toWall = 3.0f / std::cos(std::atan2(camera.height, camera.distance));
    EXPECT_NEAR(reach, toWall - ThirdPersonCamera::kWallClearance, 0.05f);
    EXPECT_NEAR(Aim(), 1.0f, 1e-5f);

    controller.cameraYaw = 180.0f; // turned away from the wall: the full distance again
    Frames(1);
    EXPECT_NEAR(glm::distance(Position(), LookPoint()), std::hypot(camera.distance, camera.height), 1e-3f);
}

TEST_F(ThirdPersonCameraTest, FollowsTheYawOfWhicheverCharacterItIsGivenAndOfAControllerAddedLater) {
    Frames(1);
    // 180 differs from the other character's 90, so a yaw kept from the first target would put the
    // camera on the wrong side.
    controller.cameraYaw = 180.0f;
    SceneObject& other = Character("other", {20.0f, 0.0f, 0.0f});
    other.GetTransform().SetEulerAngles({0.0f, 90.0f, 0.0f});
    const auto behind = [&](float yaw) {
        return ThirdPersonCamera::Behind(other.GetTransform().GetPosition(), yaw, camera.distance, camera.height,
                                         camera.lookHeight)
            .Position;
    };

    camera.target = &other; // no controller: the way the character faces
    Frames(1);
    EXPECT_LT(glm::distance(Position(), behind(90.0f)), 1e-3f) << "not the first target's controller yaw";

    // The camera has already followed this character without a controller, so it must look for one
    // again and then prefer its 270 to the facing of 90.
    other.AddComponent<ThirdPersonController>().cameraYaw = 270.0f;
    Frames(1);
    EXPECT_LT(glm::distance(Position(), behind(270.0f)), 1e-3f) << "the controller added after the first look";
}

} // namespace
} // namespace kestrel::platform::testing
