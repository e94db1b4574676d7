// Entering and leaving the mission car, and its door.
#include "game/CarEnterExit.h"

#include "game/carDoor.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/physics/RigidBody.h"
#include "platform/store/PrefStore.h"
#include "support/TestEngine.h"

#include <glm/gtc/quaternion.hpp>
#include <gtest/gtest.h>
#include <map>
#include <string>

namespace kestrel::game {
namespace {

using platform::SceneObject;

// Covers getting into and out of a car, and a door that swings back after a delay. The fixture
// wires CarEnterExit to scene objects named after its fields and starts in the on-foot state. A
// call to enter or leave switches some objects at once and starts a shot; the rest change when the
// shot ends about a second later, so tests advance the engine between call and check. Shots and
// door closings can overlap, and two tests pin down what happens then.
class CarEnterExitTest : public ::testing::Test {
protected:
    CarEnterExitTest() {
        car.GetTransform().SetPosition({10, 0, 0});
        // The parked car is kinematic; entering releases it to physics and leaving fixes it again.
        car.AddComponent<platform::RigidBody>().kinematic = true;
        for (const char* name : {"carCamera", "carCanvas", "touchControlsPanel", "mainCamera", "Player", "EnterPlayer",
                                 "AnimationCamera", "ExitPlayer", "Position1", "Position2", "arrow"}) {
            objects[name] = &engine.CreateObject(name);
        }
        for (const char* hidden : {"carCamera", "carCanvas", "EnterPlayer", "AnimationCamera", "ExitPlayer", "arrow"}) {
            objects[hidden]->SetShown(false);
        }
        // Relative to the car at (10, 0, 0) this is an offset of (-2, 0, 1), which the leaving
        // test relies on.
        objects["Player"]->GetTransform().SetPosition({8, 0, 1});
        objects["Position1"]->GetTransform().SetPosition({9, 0, 0});
        objects["Position2"]->GetTransform().SetPosition({11, 0, 0});
        enterExit.carCamera = objects["carCamera"];
        enterExit.carCanvas = objects["carCanvas"];
        enterExit.touchControlsPanel = objects["touchControlsPanel"];
        enterExit.mainCamera = objects["mainCamera"];
        enterExit.Player = objects["Player"];
        enterExit.EnterPlayer = objects["EnterPlayer"];
        enterExit.AnimationCamera = objects["AnimationCamera"];
        enterExit.ExitPlayer = objects["ExitPlayer"];
        enterExit.Position1 = objects["Position1"];
        enterExit.Position2 = objects["Position2"];
        enterExit.arrow = objects["arrow"];
        enterExit.carTransform = &car;
        engine.Step();
    }

    // Reads the object's own flag, not its parents', which matters once the player is a child of
    // the car. The name must be one the constructor listed, since the map adds a null entry for
    // any other.
    [[nodiscard]] bool Shown(const char* name) { return objects[name]->IsShownSelf(); }
    // Counts 60 frames to the second. The added half rounds to the nearest frame before the cast
    // cuts off the fraction: 0.5 s gives 30.5, so 30 frames.
    void RunSeconds(double seconds) { engine.RunFrames(static_cast<std::uint64_t>(seconds * 60.0 + 0.5)); }
    [[nodiscard]] bool Kinematic() const { return car.FindComponent<platform::RigidBody>()->kinematic; }

    // These three are initialised in declaration order and each needs the one before it, so the
    // order must stay.
    platform::Engine engine{testing::QuietSettings()};
    SceneObject& car = engine.CreateObject("Car");
    CarEnterExit& enterExit = car.AddComponent<CarEnterExit>();
    std::map<std::string, SceneObject*> objects;
};

TEST_F(CarEnterExitTest, EnteringPlaysTheShotThenDrivesWithThePlayerCarried) {
    enterExit.CarEnter();
    EXPECT_FALSE(Shown("touchControlsPanel"));
    EXPECT_FALSE(Shown("mainCamera"));
    EXPECT_FALSE(Shown("Player"));
    EXPECT_TRUE(Shown("EnterPlayer"));
    EXPECT_TRUE(Shown("AnimationCamera"));
    EXPECT_FALSE(Shown("carCamera"));
    EXPECT_EQ(objects["EnterPlayer"]->GetTransform().GetPosition(), glm::vec3(9, 0, 0));
    EXPECT_EQ(engine.GetPrefs().GetInt("CarEnter"), 1);
    EXPECT_FALSE(Kinematic());
    EXPECT_TRUE(Shown("arrow"));
    EXPECT_EQ(objects["Player"]->GetTransform().GetParent(), &car.GetTransform());
    // Becoming a child of the car keeps the world position; taken as a local one, (8, 0, 1) would
    // land at (18, 0, 1).
    EXPECT_EQ(objects["Player"]->GetTransform().GetPosition(), glm::vec3(8, 0, 1));

    RunSeconds(1.0);
    EXPECT_FALSE(Shown("AnimationCamera"));
    EXPECT_TRUE(Shown("carCamera"));
    EXPECT_TRUE(Shown("carCanvas"));
}

TEST_F(CarEnterExitTest, LeavingPutsThePlayerBackBesideTheCarWhereItGotIn) {
    enterExit.CarEnter();
    RunSeconds(1.5);
    car.GetTransform().SetPosition({50, 0, 20}); // driven away
    car.GetTransform().SetEulerAngles({0, 90, 0});
    enterExit.CarExit();
    EXPECT_FALSE(Shown("carCamera"));
    EXPECT_FALSE(Shown("carCanvas"));
    EXPECT_FALSE(Shown("EnterPlayer"));
    EXPECT_TRUE(Shown("ExitPlayer"));
    EXPECT_TRUE(Shown("AnimationCamera"));
    // Position2 is not attached to the car, so the exit figure stands at its old place although
    // the car is now at x = 50.
    EXPECT_EQ(objects["ExitPlayer"]->GetTransform().GetPosition(), glm::vec3(11, 0, 0));
    // The fallback of -1 tells a stored 0 from a missing key.
    EXPECT_EQ(engine.GetPrefs().GetInt("CarEnter", -1), 0);
    EXPECT_TRUE(Kinematic());
    EXPECT_FALSE(Shown("arrow"));
    EXPECT_FALSE(Shown("Player"));

    RunSeconds(1.0);
    EXPECT_FALSE(Shown("AnimationCamera"));
    EXPECT_FALSE(Shown("ExitPlayer"));
    EXPECT_TRUE(Shown("Player"));
    EXPECT_TRUE(Shown("mainCamera"));
    EXPECT_TRUE(Shown("touchControlsPanel"));
    // It got in 2 m to the left of the car and 1 m ahead (car axes); the car now faces +x.
    const glm::vec3 at = objects["Player"]->GetTransform().GetPosition();
    // Turned 90 degrees about y, the offset (-2, 0, 1) becomes (1, 0, 2), and added to the car at
    // (50, 0, 20) it gives (51, 0, 22).
    EXPECT_NEAR(at.x, 51.0f, 1e-4f);
    EXPECT_NEAR(at.z, 22.0f, 1e-4f);
    car.GetTransform().SetPosition({60, 0, 20});
    EXPECT_NEAR(objects["Player"]->GetTransform().GetPosition().x, 61.0f, 1e-4f); // still carried
}

TEST_F(CarEnterExitTest, EnteringAndLeavingAtOnceLetsTheLastShotDecideTheCamera) {
    enterExit.CarEnter();
    RunSeconds(0.5);
    // The entry shot still has half a second to run, so it ends at 1.0 s and the exit shot at 1.5
    // s.
    enterExit.CarExit();
    RunSeconds(0.5); // the entry shot ends: the car camera comes on
    EXPECT_TRUE(Shown("carCamera"));
    EXPECT_FALSE(Shown("AnimationCamera"));
    // The exit shot ends last and brings the on-foot view back; it never hides the car camera
    // the entry shot showed after the exit began.
    RunSeconds(0.5);
    EXPECT_TRUE(Shown("mainCamera"));
    EXPECT_TRUE(Shown("Player"));
    EXPECT_TRUE(Shown("carCamera"));
    EXPECT_EQ(engine.GetPrefs().GetInt("CarEnter", -1), 0);
}

TEST_F(CarEnterExitTest, MissingObjectsAreSkipped) {
    enterExit.Player = nullptr;
    enterExit.carCamera = nullptr;
    // Position1 is destroyed while the field still refers to it, a different case from the two
    // references cleared above. The step lets the destruction take effect.
    engine.Destroy(*objects["Position1"]);
    engine.Step();
    enterExit.CarEnter();
    RunSeconds(1.0);
    EXPECT_TRUE(Shown("carCanvas"));
    EXPECT_EQ(engine.GetPrefs().GetInt("CarEnter"), 1);
}

TEST(CarDoorTest, OpeningTwiceTurnsItTwiceAndBothClosingsRestoreTheStartRotation) {
    platform::Engine engine{testing::QuietSettings()};
    SceneObject& door = engine.CreateObject("Door");
    door.GetTransform().SetLocalEulerAngles({0, 10, 0});
    auto& swing = door.AddComponent<carDoor>();
    engine.Step();
    const glm::quat closed = door.GetTransform().GetLocalRotation();

    swing.doorOpen();
    engine.RunFrames(30);
    swing.doorOpen();
    // Each opening adds 60 degrees to the current angle: 10 + 60 + 60 = 130.
    EXPECT_NEAR(door.GetTransform().GetLocalEulerAngles().y, 130.0f, 1e-3f);
    engine.RunFrames(30); // 1 s after the first opening
    // A dot product of 1 between unit quaternions means the same rotation. Closing goes back to
    // the start rotation outright; undoing only its own 60 degrees would leave the door at 70.
    EXPECT_NEAR(glm::dot(door.GetTransform().GetLocalRotation(), closed), 1.0f, 1e-5f);
    swing.doorOpen();
    engine.RunFrames(30); // 1 s after the second opening: restored again, though opened meanwhile
    EXPECT_NEAR(glm::dot(door.GetTransform().GetLocalRotation(), closed), 1.0f, 1e-5f);
    std::size_t opens = 0;
    std::size_t closes = 0;
    for (const auto& line : engine.GetLog().Lines()) {
        opens += line.Text == "open" ? 1 : 0;
        closes += line.Text == "close" ? 1 : 0;
    }
    EXPECT_EQ(opens, 3u);
    // The third opening came at 1 s, so its closing is not due until 2 s, and the run stops at 1.5
    // s.
    EXPECT_EQ(closes, 2u);
}

} // namespace
} // namespace kestrel::game
