// The car kit under the engine's frame: a car on its wheels, driven by the player's controls and
// by AI drivers that read "CarEnter" from the store.
#include "platform/vehicles/Car.h"

#include "platform/components/PlatformComponents.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/physics/RigidBody.h"
#include "platform/store/PrefStore.h"
#include "platform/vehicles/CarAIControl.h"
#include "platform/vehicles/CarUserControl.h"
#include "support/TestEngine.h"

#include <gtest/gtest.h>
#include <memory>

namespace kestrel::platform {
namespace {

class CarTest : public ::testing::Test {
protected:
    CarTest() {
        RegisterPlatformComponents(engine.GetRegistry());
        engine.AddSystem(std::make_unique<PhysicsSystem>(engine));
        SceneObject& ground = engine.CreateObject("Ground");
        ground.GetTransform().SetPosition({0, -0.5f, 0});
        ground.AddComponent<BoxCollider>().size = {400, 1, 400};
    }

    SceneObject& MakeCar(std::string name, glm::vec3 at, bool kinematic) {
        SceneObject& car = engine.CreateObject(std::move(name));
        car.SetLayer(Car::kCarLayer);
        car.GetTransform().SetPosition(at);
        auto& box = car.AddComponent<BoxCollider>();
        box.size = {2, 1, 4};
        box.center = {0, 1, 0};
        auto& body = car.AddComponent<RigidBody>();
        body.mass = 1000.0f;
        body.kinematic = kinematic;
        car.AddComponent<Car>();
        return car;
    }

    void RunSeconds(double seconds) { engine.RunFrames(static_cast<std::uint64_t>(seconds * 60.0 + 0.5)); }

    Engine engine{testing::QuietSettings()};
};

TEST_F(CarTest, DrivesAheadTurnsRightAndBrakesToAStop) {
    SceneObject& object = MakeCar("Car", {0, 0.3f, 0}, false);
    auto& controls = object.AddComponent<CarUserControl>();
    Car& car = *object.FindComponent<Car>();
    RunSeconds(1.0);
    EXPECT_EQ(car.WheelsOnGround(), 4);
    EXPECT_NEAR(object.GetTransform().GetPosition().z, 0.0f, 0.2f);

    controls.Drive(1.0f, 0.0f);
    RunSeconds(3.0);
    EXPECT_GT(car.ForwardSpeed(), 5.0f);
    EXPECT_GT(object.GetTransform().GetPosition().z, 8.0f);
    EXPECT_NEAR(object.GetTransform().GetPosition().x, 0.0f, 0.5f);

    controls.Drive(1.0f, 1.0f);
    RunSeconds(1.0);
    EXPECT_GT(object.GetTransform().GetPosition().x, 1.0f); // +x is the right

    controls.Brake();
    RunSeconds(4.0);
    EXPECT_NEAR(car.ForwardSpeed(), 0.0f, 0.2f);
    EXPECT_NEAR(car.SpeedKmh(), car.ForwardSpeed() * 3.6f, 1e-4f);
}

TEST_F(CarTest, AKinematicCarStandsWhateverItIsTold) {
    SceneObject& object = MakeCar("Car", {0, 0.3f, 0}, true);
    object.AddComponent<CarUserControl>().Drive(1.0f, 0.0f);
    RunSeconds(2.0);
    EXPECT_EQ(object.GetTransform().GetPosition(), glm::vec3(0, 0.3f, 0));
    EXPECT_EQ(object.FindComponent<Car>()->WheelsOnGround(), 0);
}

TEST_F(CarTest, ADestroyedCarTakesItsWheelsAndLeavesTheOthersDriving) {
    SceneObject& first = MakeCar("First", {0, 0.3f, 0}, false);
    SceneObject& second = MakeCar("Second", {10, 0.3f, 0}, false);
    second.AddComponent<CarUserControl>().Drive(1.0f, 0.0f);
    RunSeconds(0.5);
    engine.Destroy(first);
    RunSeconds(0.5);
    SceneObject& third = MakeCar("Third", {-10, 0.3f, 0}, false); // may reuse the first's wheels
    RunSeconds(2.0);
    EXPECT_EQ(third.FindComponent<Car>()->WheelsOnGround(), 4);
    EXPECT_GT(second.FindComponent<Car>()->ForwardSpeed(), 3.0f);
    engine.Destroy(second);
    engine.Destroy(third);
    RunSeconds(0.5);
}

TEST_F(CarTest, AICarsChaseOnlyWhileThePlayerDrives) {
    SceneObject& player = MakeCar("Player car", {0, 0.3f, 40}, true);
    player.AddComponent<CarUserControl>();
    SceneObject& police = MakeCar("Police", {0, 0.3f, 0}, false);
    auto& driver = police.AddComponent<CarAIControl>();
    driver.waypoints = {Waypoint{{-30, 0, 0}}, Waypoint{{-30, 0, -30}}};
    engine.GetPrefs().SetInt("CarEnter", 1);

    // Starting resets the key: the mission begins on foot as far as the police know.
    engine.Step();
    EXPECT_EQ(engine.GetPrefs().GetInt("CarEnter", -1), 0);
    RunSeconds(3.0);
    EXPECT_EQ(driver.Mode(), CarAIMode::FollowWaypoints);
    EXPECT_LT(police.GetTransform().GetPosition().x, -3.0f); // heading for its first waypoint

    engine.GetPrefs().SetInt("CarEnter", 1);
    engine.Step();
    EXPECT_EQ(driver.Mode(), CarAIMode::ChaseTarget);
    EXPECT_EQ(driver.ChaseTarget().Get(), player.FindComponent<Car>());
    const float before = glm::distance(police.GetTransform().GetPosition(), player.GetTransform().GetPosition());
    RunSeconds(4.0);
    EXPECT_LT(glm::distance(police.GetTransform().GetPosition(), player.GetTransform().GetPosition()), before - 5.0f);

    // Any other value keeps the mode; 0 sends it back to its route.
    engine.GetPrefs().SetInt("CarEnter", 7);
    engine.Step();
    EXPECT_EQ(driver.Mode(), CarAIMode::ChaseTarget);
    engine.GetPrefs().SetInt("CarEnter", 0);
    engine.Step();
    EXPECT_EQ(driver.Mode(), CarAIMode::FollowWaypoints);

    // A second AI car started while the player drives stops every chase.
    engine.GetPrefs().SetInt("CarEnter", 1);
    engine.Step();
    MakeCar("Late police", {20, 0.3f, 0}, false).AddComponent<CarAIControl>();
    engine.Step();
    EXPECT_EQ(engine.GetPrefs().GetInt("CarEnter", -1), 0);
    engine.Step();
    EXPECT_EQ(driver.Mode(), CarAIMode::FollowWaypoints);
}

} // namespace
// The driver keeps the car it found; a copy made of a driving car must drive its own car, and a
// driver whose object gets its car later must find it.
TEST_F(CarTest, AnAIDriverDrivesTheCarOnItsOwnObject) {
    SceneObject& police = MakeCar("Police", {0, 0.3f, 0}, false);
    police.AddComponent<CarAIControl>().waypoints = {Waypoint{{-60, 0, 0}}};
    RunSeconds(1.0);
    SceneObject& copy = engine.Copy(police, {0, 0.3f, 30}, glm::quat(1, 0, 0, 0));
    copy.FindComponent<CarAIControl>()->waypoints = {Waypoint{{60, 0, 30}}}; // the other way
    SceneObject& late = engine.CreateObject("Late");
    late.GetTransform().SetPosition({0, 0.3f, -30});
    late.AddComponent<CarAIControl>().waypoints = {Waypoint{{-60, 0, -30}}};
    RunSeconds(0.5);
    MakeCar("unused", {0, 0.3f, 60}, true); // a car elsewhere changes nothing
    auto& box = late.AddComponent<BoxCollider>();
    box.size = {2, 1, 4};
    box.center = {0, 1, 0};
    late.AddComponent<RigidBody>().mass = 1000.0f;
    late.SetLayer(Car::kCarLayer);
    late.AddComponent<Car>();
    RunSeconds(3.0);
    EXPECT_LT(police.GetTransform().GetPosition().x, -3.0f);
    EXPECT_GT(copy.GetTransform().GetPosition().x, 3.0f);
    EXPECT_LT(late.GetTransform().GetPosition().x, -3.0f);
}

} // namespace kestrel::platform
