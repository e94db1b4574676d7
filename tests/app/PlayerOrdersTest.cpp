// The scenario orders to the player character (move-to, aim, aim-at, fire, equip) through its
// ThirdPersonController, to the player's car (drive, brake) through its CarUserControl, and the
// finger drag.

#include "app/Registration.h"
#include "app/ScenarioRunner.h"
#include "game/rotateGun.h"
#include "platform/core/Engine.h"
#include "platform/kit/CharacterHealth.h"
#include "platform/kit/CharacterInventory.h"
#include "platform/kit/CharacterMotor.h"
#include "platform/kit/KitComponents.h"
#include "platform/kit/KitSystem.h"
#include "platform/kit/ThirdPersonController.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/physics/RigidBody.h"
#include "platform/vehicles/Car.h"
#include "platform/vehicles/CarUserControl.h"
#include "support/KitCharacter.h"
#include "support/TestEngine.h"

#include <glm/geometric.hpp>
#include <gtest/gtest.h>
#include <memory>
#include <string>

namespace kestrel::app {
namespace {

using namespace platform;

// Runs short scenario texts against a live engine with physics and the kit, then reads the results
// from the components. Orders reach the player through its ThirdPersonController and the car
// through its CarUserControl, and the frames and waits in the text let the engine act on them. The
// constructor sets up the ground, an armed player and a target. Runs within one test share the
// engine, so weapon, aim and positions carry over from one to the next.
class PlayerOrders : public ::testing::Test {
protected:
    PlayerOrders() : m_engine(testing::QuietSettings()) {
        RegisterAllComponents(m_engine.GetRegistry());
        RegisterKitComponents(m_engine.GetRegistry());
        m_engine.AddSystem(std::make_unique<PhysicsSystem>(m_engine));
        InstallKit(m_engine);
        SceneObject& ground = m_engine.CreateObject("ground");
        // The box is 1 thick and centred at -0.5, so its top lies at y = 0, where the characters
        // stand.
        ground.GetTransform().SetPosition({0, -0.5f, 0});
        ground.AddComponent<BoxCollider>().size = {40, 1, 40};
        m_player = &Character("player", {0, 0, 0});
        m_player->AddComponent<ThirdPersonController>();
        auto& inventory = m_player->AddComponent<CharacterInventory>();
        // The order fixes the numbers the equip order takes: 0 is the pistol and 1 the rifle.
        for (const WeaponType type : {WeaponType::Pistol, WeaponType::Rifle}) {
            SceneObject& item = m_engine.CreateObject("gun", &m_player->GetTransform());
            auto& gun = item.AddComponent<Gun>();
            gun.type = type;
            // Without spread each shot goes exactly where it is aimed, so the tests can expect
            // exact health values.
            gun.spread = 0.0f;
            inventory.Weapons.push_back(WeaponDescription{&item, &gun, {}, {}});
        }
        m_target = &Character("target", {0, 0, 10});
    }

    SceneObject& Character(const char* name, glm::vec3 position) {
        SceneObject& character = testing::MakeCharacter(m_engine, name, position);
        // -1 is no inventory entry, so the weapon a test sees in hand comes from its equip order.
        character.FindComponent<CharacterMotor>()->startWeapon = -1;
        return character;
    }

    // Returns an empty string on success. On failure the message starts with the name given here
    // and the line of the order, as in "player.scenario:1: ...".
    std::string Run(const std::string& text) {
        ScenarioRunner runner(m_engine);
        return runner.Run(text, "player.scenario").Message();
    }

    Engine m_engine;
    // The engine owns both characters; these pointers are only for looking at them.
    SceneObject* m_player = nullptr;
    SceneObject* m_target = nullptr;
};

TEST_F(PlayerOrders, MoveAimFireAndEquipDriveThePlayersMotor) {
    // The walk gets time to finish before the aim is taken. The two fire orders follow each other
    // without a wait, so the second has to be remembered until the gun can shoot again.
    const std::string failure = Run(R"(
move-to 0 0 4
wait 2
equip 1
aim 0 1.2 10
fire
fire
wait 1
)");
    ASSERT_EQ(failure, "");
    const CharacterMotor& motor = *m_player->FindComponent<CharacterMotor>();
    EXPECT_LT(glm::distance(m_player->GetTransform().GetPosition(), glm::vec3(0, 0, 4)), 0.01f);
    EXPECT_EQ(motor.WeaponIndex(), 1);
    EXPECT_EQ(motor.Weapon().Gun->Type(), WeaponType::Rifle);
    EXPECT_TRUE(motor.IsEquipped());
    EXPECT_EQ(motor.ShotCount(), 2u) << "one shot per fire order";
    // Two hits leave 50 here and one hit leaves 75 in the next test, which fits 100 health and 25
    // a hit.
    EXPECT_FLOAT_EQ(m_target->FindComponent<CharacterHealth>()->Health, 50.0f);
    // No shot is still waiting, so both orders were carried out.
    EXPECT_EQ(m_player->FindComponent<ThirdPersonController>()->PendingShots(), 0);
}

TEST_F(PlayerOrders, AimAtFollowsANamedCharacterToWhereItStandsNow) {
    // Moved off the line straight ahead, so a shot aimed at the place where the target was created
    // would miss.
    m_target->GetTransform().SetPosition({4, 0, 8});
    const std::string failure = Run(R"(
equip 0
wait 1
aim-at target
fire
wait 1
)");
    ASSERT_EQ(failure, "");
    EXPECT_FLOAT_EQ(m_target->FindComponent<CharacterHealth>()->Health, 75.0f) << "one pistol shot hit";
    // Above the head the shot misses.
    ASSERT_EQ(Run("aim-at target 2.5\nfire\nwait 1\n"), "");
    // The second run gives no equip order and still fires the pistol from the first one. Aimed 2.5
    // above the target's position, the shot leaves the health at 75.
    EXPECT_FLOAT_EQ(m_target->FindComponent<CharacterHealth>()->Health, 75.0f);
}

TEST_F(PlayerOrders, BadOrdersFailWithTheirUsage) {
    EXPECT_EQ(Run("move-to 1 2\n"), "player.scenario:1: usage: move-to X Y Z");
    // Three arguments satisfy the count, so this one fails later, when the controller's method is
    // called with text for a number. The message therefore names the method and not the usage.
    EXPECT_EQ(Run("aim 1 2 x\n"), "player.scenario:1: ThirdPersonController.AimAt has an argument of the wrong kind");
    EXPECT_EQ(Run("equip\n"), "player.scenario:1: usage: equip N (an inventory entry, from 0)");
    EXPECT_EQ(Run("aim-at\n"),
              "player.scenario:1: usage: aim-at OBJECT [HEIGHT] (metres above the object's position; 0.8)");
    EXPECT_EQ(Run("aim-at target high\n"),
              "player.scenario:1: usage: aim-at OBJECT [HEIGHT] (metres above the object's position; 0.8)");
    // The object still exists but is hidden, and aim-at accepts only shown ones.
    m_target->SetShown(false);
    EXPECT_EQ(Run("aim-at target\n"),
              "player.scenario:1: expected a shown object \"target\" to aim at, but there is none");
    // Comes last because every order that needs the player's controller would fail from here on.
    m_player->FindComponent<ThirdPersonController>()->SetEnabled(false);
    EXPECT_EQ(Run("fire\n"),
              "player.scenario:1: expected an active ThirdPersonController to call Fire on, but there is none");
}

TEST_F(PlayerOrders, DriveAndBrakeSetThePlayersCarAndDragMovesAFinger) {
    SceneObject& car = m_engine.CreateObject("car");
    car.SetLayer(Car::kCarLayer);
    // The car starts at z = -10, on a ground that reaches from -20 to 20, which leaves it room to
    // roll forward.
    car.GetTransform().SetPosition({5, 0.3f, -10});
    auto& box = car.AddComponent<BoxCollider>();
    box.size = {2, 1, 4};
    // The underside of the box is 0.5 above the car's origin, so 0.8 above the ground at the
    // start.
    box.center = {0, 1, 0};
    car.AddComponent<RigidBody>().mass = 1000.0f;
    // Only read here: the orders go through CarUserControl, and this shows what arrived at the
    // car.
    const Car& wheels = car.AddComponent<Car>();
    car.AddComponent<CarUserControl>();
    SceneObject& showcase = m_engine.CreateObject("showcase");
    showcase.AddComponent<game::rotateGun>();

    ASSERT_EQ(Run("frames 1\ndrive 1 -0.5\nframes 1\n"), "");
    EXPECT_FLOAT_EQ(wheels.Throttle(), 1.0f);
    EXPECT_FLOAT_EQ(wheels.Steering(), -0.5f);
    EXPECT_FALSE(wheels.IsBraking());
    // The throttle from the previous run still drives the car during this wait. The brake is
    // checked with no frame after it, so the order itself must set it.
    ASSERT_EQ(Run("wait 2\nbrake\n"), "");
    // From -10 to beyond -8 means the car really travelled more than 2 forward.
    EXPECT_GT(car.GetTransform().GetPosition().z, -8.0f);
    EXPECT_TRUE(wheels.IsBraking());
    // A new drive order releases the brake, even with zero throttle.
    ASSERT_EQ(Run("drive 0 0\n"), "");
    EXPECT_FALSE(wheels.IsBraking());

    const glm::quat before = showcase.GetTransform().GetRotation();
    ASSERT_EQ(Run("drag 10 0\nframes 1\n"), "");
    // A drag of 10 pixels to the right turns the object by -1 degree about the vertical axis, a
    // tenth of a degree per pixel.
    const glm::quat expected = glm::angleAxis(glm::radians(-1.0f), glm::vec3(0, 1, 0)) * before;
    // A quaternion and its negative are the same rotation, so the absolute value of the dot
    // product is compared with 1.
    EXPECT_NEAR(std::fabs(glm::dot(showcase.GetTransform().GetRotation(), expected)), 1.0f, 1e-6f);

    EXPECT_EQ(Run("drive 1\n"), "player.scenario:1: usage: drive THROTTLE STEER (each -1 to 1)");
    // An argument too many is refused just like a missing one.
    EXPECT_EQ(Run("brake now\n"), "player.scenario:1: usage: brake");
    EXPECT_EQ(Run("drag 10\n"), "player.scenario:1: usage: drag DX DY (pixels)");
}

} // namespace
} // namespace kestrel::app
