// The mission's trigger and hazard components: finish points, the player's death, the kill
// count, lasers and their targets, the police chase, impulse zones, the guide arrow and the route
// line.

#include "MissionFixture.h"
#include "game/CarHealthSystem.h"
#include "game/ForceArea.h"
#include "game/KillCounter.h"
#include "game/Laser.h"
#include "game/LevelWinScript.h"
#include "game/NavmeshPathDraw.h"
#include "game/PrefKeys.h"
#include "game/RemoveWhenDead.h"
#include "game/ResetOnDeath.h"
#include "game/Target.h"
#include "game/arrow_waypoints.h"
#include "platform/core/Log.h"
#include "platform/kit/CharacterHealth.h"
#include "platform/navigation/NavMeshSurface.h"
#include "platform/navigation/NavigationSystem.h"
#include "platform/render/Animator.h"
#include "platform/render/LineDrawing.h"
#include "platform/store/PrefStore.h"
#include "support/KitCharacter.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace kestrel::game {
namespace {

// Tests set a zone at the origin and a mover parked 20 m away, then bring the mover in and out to
// cause contacts. Both start hidden: Mover shows its object itself, while a zone is shown by the
// test once its component is filled in.
class MissionTriggersTest : public testing::MissionFixture {
protected:
    // A trigger box of 2 m at the origin.
    platform::SceneObject& Zone(const char* name) {
        platform::SceneObject& zone = Object(name, false);
        auto& box = zone.AddComponent<platform::BoxCollider>();
        // The box reaches 1 m to each side of the origin, so a mover at x = 20 is well clear of it
        // and one at the origin is inside.
        box.size = glm::vec3(2.0f);
        box.isTrigger = true;
        return zone;
    }
    // A kinematic body with a small sphere, far from the zones.
    platform::SceneObject& Mover(const char* name, const char* tag) {
        platform::SceneObject& mover = Object(name, false, {20, 0, 0});
        // The tag is what the components tell contacts apart by, so it is set before the mover is
        // shown.
        mover.SetTag(tag);
        mover.AddComponent<platform::SphereCollider>().radius = 0.2f;
        // Kinematic, so the mover stays where Enter and Leave put it.
        mover.AddComponent<platform::RigidBody>().kinematic = true;
        mover.SetShown(true);
        return mover;
    }
    // The step after the move lets physics notice the overlap and report the contact before the
    // test checks anything.
    void Enter(platform::SceneObject& mover) {
        mover.GetTransform().SetPosition({0, 0, 0});
        engine.Step();
    }
    // The step makes the separation count; without it the next Enter would not be a new contact.
    void Leave(platform::SceneObject& mover) {
        mover.GetTransform().SetPosition({20, 0, 0});
        engine.Step();
    }
};

TEST_F(MissionTriggersTest, FinishPointIgnoresAnythingButThePlayer) {
    LevelManges::LevelindexS = 2;
    platform::SceneObject& finish = Zone("FinishPoint");
    finish.AddComponent<LevelWinScript>();
    finish.SetShown(true);
    platform::SceneObject& police = Mover("Police car", "Police");
    Enter(police);
    RunGameSeconds(4.0);
    // A finish point hides itself on the player's contact, so being still shown means that the
    // police car was ignored.
    EXPECT_TRUE(finish.IsShownSelf());
    EXPECT_EQ(Prefs().GetInt(keys::kComplete, 0), 0);
}

TEST_F(MissionTriggersTest, FirstMissionFinishRaisesCompleteNineSecondsAfterTheContact) {
    LevelManges::LevelindexS = 0;
    platform::SceneObject& finish = Zone("FinishPoint");
    auto& win = finish.AddComponent<LevelWinScript>();
    win.Canvas = &Object("Canvas");
    win.CutCam = &Object("CutCam", false);
    win.text1 = &Object("text1", false);
    win.fade = &Object("fade").AddComponent<platform::Animator>();
    finish.SetShown(true);
    platform::SceneObject& player = Mover("Player", "Player");
    Enter(player);
    // The finish point is hidden from here on, yet its delayed steps must still run.
    EXPECT_FALSE(finish.IsShownSelf());
    EXPECT_FALSE(Shown("Canvas"));
    EXPECT_TRUE(Shown("CutCam"));
    EXPECT_TRUE(Shown("text1"));
    EXPECT_TRUE(player.IsShownSelf()) << "mission index 0 keeps the player";
    RunGameSeconds(8.45);
    EXPECT_EQ(win.fade->GetCurrentState(), "");
    RunGameSeconds(0.1);
    EXPECT_EQ(win.fade->GetCurrentState(), "UnFade");
    EXPECT_EQ(Prefs().GetInt(keys::kComplete, 0), 0);
    RunGameSeconds(0.5);
    EXPECT_EQ(Prefs().GetInt(keys::kComplete, 0), 1);
}

TEST_F(MissionTriggersTest, FinishOfTheVaultMissionOpensTheHeistsDoorLater) {
    LevelManges::LevelindexS = 3;
    platform::SceneObject& finish = Zone("FinishPoint");
    // No canvas, camera, text or fade is set here, so the contact has to cope with empty fields.
    finish.AddComponent<LevelWinScript>();
    finish.SetShown(true);
    platform::SceneObject& player = Mover("Player", "Player");
    Enter(player);
    EXPECT_FALSE(player.IsShownSelf()) << "the entering object is hidden";
    // This stored flag links the two halves of the test: mission index 3 writes it, and the finish
    // point of index 4 reads it.
    EXPECT_EQ(Prefs().GetInt(keys::kVault, 0), 1);
    EXPECT_TRUE(engine.GetLog().Contains("Level 4 Finish"));

    LevelManges::LevelindexS = 4;
    platform::SceneObject& heist = Object("HeistFinish", false);
    auto& door = Object("vaultDoor").AddComponent<platform::Animator>();
    // Switched off first, so that finding it enabled later proves the component did it.
    door.SetEnabled(false);
    heist.AddComponent<LevelWinScript>().vaultDoor = &door;
    heist.SetShown(true);
    // Nothing touches the second finish point: the door opens when the component starts.
    engine.Step();
    EXPECT_TRUE(door.IsEnabled());
    EXPECT_TRUE(engine.GetLog().Contains("door true"));
}

TEST_F(MissionTriggersTest, DeathRaisesFailAfterTheDelayOfGameTimeAndWaitsWhileFrozen) {
    // The callback adds the component while the character is being built, so it is in place before
    // the first step.
    platform::SceneObject& player = kestrel::testing::MakeCharacter(
        engine, "Player", {0, 0, 0}, [](platform::SceneObject& object) { object.AddComponent<ResetOnDeath>(); });
    engine.Step();
    player.FindComponent<platform::CharacterHealth>()->Kill();
    // One second of the delay passes before the freeze. Ten frozen seconds add nothing, then 1.9 s
    // more makes 2.9 s with no flag yet, and 0.2 s more makes 3.1 s with the flag set. The delay
    // therefore ends between those two points of game time.
    RunGameSeconds(1.0);
    engine.GetTime().SetTimeScale(0.0f);
    RunRealSeconds(10.0);
    EXPECT_EQ(Prefs().GetInt(keys::kFail, 0), 0) << "the frozen game holds the flag back";
    engine.GetTime().SetTimeScale(1.0f);
    RunGameSeconds(1.9);
    EXPECT_EQ(Prefs().GetInt(keys::kFail, 0), 0);
    RunGameSeconds(0.2);
    EXPECT_EQ(Prefs().GetInt(keys::kFail, 0), 1);
    EXPECT_TRUE(engine.GetLog().Contains("Game Failed"));
}

TEST_F(MissionTriggersTest, NegativeDeathDelayCountsAsNone) {
    platform::SceneObject& player =
        kestrel::testing::MakeCharacter(engine, "Player", {0, 0, 0}, [](platform::SceneObject& object) {
            object.AddComponent<ResetOnDeath>().Delay = -2.0f;
        });
    engine.Step();
    player.FindComponent<platform::CharacterHealth>()->Kill();
    // One step is enough: the negative delay must neither hold the flag back nor stop it from
    // being set.
    engine.Step();
    EXPECT_EQ(Prefs().GetInt(keys::kFail, 0), 1);
}

TEST_F(MissionTriggersTest, ShotEnemyIsRemovedAndCounted) {
    // Starts from 2 so that the test shows the counter adding to the stored number and not
    // overwriting it.
    Prefs().SetInt(keys::kCopKilled, 2);
    platform::SceneObject& enemy =
        kestrel::testing::MakeCharacter(engine, "Enemy", {0, 0, 0}, [](platform::SceneObject& object) {
            object.AddComponent<KillCounter>();
            object.AddComponent<RemoveWhenDead>().Delay = 0.5f;
        });
    engine.Step();
    enemy.FindComponent<platform::CharacterHealth>()->TakeDamage(150.0f);
    // The count is still 2 at 0.4 s and 3 at 0.6 s, so it rises around the removal delay of 0.5 s
    // and not at the moment of the hit.
    RunGameSeconds(0.4);
    EXPECT_EQ(Prefs().GetInt(keys::kCopKilled, 0), 2);
    RunGameSeconds(0.2);
    EXPECT_EQ(Prefs().GetInt(keys::kCopKilled, 0), 3);
}

// The beam starts at z = 0, 1 m up, and runs along z. The target's 1 m box is centred at z = 5, so
// its near face is at 4.5. Each test changes what the beam meets on the way.
class LaserTest : public MissionTriggersTest {
protected:
    LaserTest() {
        platform::SceneObject& emitter = Object("Laser", false, {0, 1, 0});
        line = &emitter.AddComponent<platform::LineDrawing>();
        laser = &emitter.AddComponent<Laser>();
        laser->lineRenderer = line;
        // Shown after the line is assigned, so the laser wakes with something to draw on. No step
        // has run yet; the first cast belongs to the test.
        emitter.SetShown(true);
        platform::SceneObject& guarded = Object("Target", false, {0, 1, 5});
        guarded.AddComponent<platform::BoxCollider>().size = glm::vec3(1.0f);
        target = &guarded.AddComponent<Target>();
        target->LevelFailPanel = &Object("LevelFailPanel", false);
        guarded.SetShown(true);
    }
    // Puts a pane 0.2 m thick at z = 2, between laser and target, with its near face at z = 1.9.
    // The layer decides whether the beam may pass.
    void Glass(int layer) {
        platform::SceneObject& glass = Object("Glass", false, {0, 1, 2});
        glass.SetLayer(layer);
        glass.AddComponent<platform::BoxCollider>().size = glm::vec3(1.0f, 1.0f, 0.2f);
        glass.SetShown(true);
    }
    // Set by the constructor; these point at components that belong to objects in the scene.
    platform::LineDrawing* line = nullptr;
    Laser* laser = nullptr;
    Target* target = nullptr;
};

TEST_F(LaserTest, HitOnATargetFailsTheMissionThreeSecondsLater) {
    engine.Step();
    EXPECT_TRUE(engine.GetLog().Contains("Target"));
    ASSERT_EQ(line->GetPositionCount(), 2u);
    // The second point of the line is the end of the beam, here the near face of the target.
    EXPECT_NEAR(line->GetPosition(1).z, 4.5f, 1e-3f);
    // One hit is enough: the countdown goes on although the beam has lost the target and the
    // target's own object is hidden.
    target->GetSceneObject().SetShown(false); // the beam leaves it
    RunGameSeconds(2.9);
    EXPECT_FALSE(Shown("LevelFailPanel"));
    // Runs to 3.1 s at most; the freeze that comes with the fail panel ends the call sooner.
    RunGameSeconds(0.2);
    EXPECT_TRUE(Shown("LevelFailPanel"));
    EXPECT_FLOAT_EQ(engine.GetTime().GetTimeScale(), 0.0f);
}

TEST_F(LaserTest, PassesThroughAnIgnoredLayerAndStopsAtAnOther) {
    Glass(5);
    // The mask has one bit for each layer: 1 << 5 is 32 and stands for layer 5 alone.
    laser->ignoreMask = 1 << 5;
    engine.Step();
    EXPECT_TRUE(engine.GetLog().Contains("Target"));
    // The first half logged the target's name, and that old entry would make the check below fail.
    engine.GetLog().Clear();
    laser->ignoreMask = 0;
    engine.Step();
    EXPECT_FALSE(engine.GetLog().Contains("Target"));
    EXPECT_NEAR(line->GetPosition(1).z, 1.9f, 1e-3f);
}

TEST_F(LaserTest, WithoutAHitTheBeamEndsAtItsLength) {
    target->GetSceneObject().SetShown(false);
    engine.Step();
    // The beam starts at z = 0, so its end gives the length directly: 8 m.
    EXPECT_NEAR(line->GetPosition(1).z, 8.0f, 1e-3f);
    EXPECT_FALSE(laser->rayHit.has_value());
}

// Nineteen contacts leave a health of 5 and the twentieth uses it up, which fits 100 points at 5 a
// contact. The arrest scene replaces the police cars at once; the fail panel and the freeze follow
// between 4.4 and 4.6 s later.
TEST_F(MissionTriggersTest, TwentiethPoliceContactArrestsThePlayer) {
    platform::SceneObject& car = Zone("Car");
    auto& health = car.AddComponent<CarHealthSystem>();
    health.LevelFailPanel = &Object("LevelFailPanel", false);
    health.PoliceCars = &Object("PoliceCars");
    health.Level6ArrestAnim = &Object("Level6ArrestAnim", false);
    car.SetShown(true);
    platform::SceneObject& police = Mover("Police", "Police");
    for (int contact = 1; contact <= 19; ++contact) {
        Enter(police);
        // The car has to leave between contacts, since it is the entry into the box that is
        // counted.
        Leave(police);
    }
    ASSERT_EQ(health.currentCarHealth, 5);
    EXPECT_FALSE(Shown("Level6ArrestAnim"));
    Enter(police);
    EXPECT_TRUE(Shown("Level6ArrestAnim"));
    EXPECT_FALSE(Shown("PoliceCars"));
    RunGameSeconds(4.4);
    EXPECT_FALSE(Shown("LevelFailPanel"));
    RunGameSeconds(0.2);
    EXPECT_TRUE(Shown("LevelFailPanel"));
    EXPECT_FLOAT_EQ(engine.GetTime().GetTimeScale(), 0.0f);
}

TEST_F(MissionTriggersTest, ImpulseZoneThrowsBodiesAndBlackensTheCar) {
    platform::SceneObject& zone = Zone("ForceArea");
    auto& area = zone.AddComponent<ForceArea>();
    area.forceDirection = {0, 2, 0};
    zone.SetShown(true);
    // Built outside the zone and then moved in, so that the body enters after both objects are
    // awake.
    platform::SceneObject& crate = Object("Crate", false, {20, 0, 0});
    crate.AddComponent<platform::SphereCollider>().radius = 0.2f;
    // Not made kinematic, unlike a Mover, because an impulse has to be able to move it.
    auto& body = crate.AddComponent<platform::RigidBody>();
    crate.SetShown(true);
    crate.GetTransform().SetPosition({0, 0, 0});
    engine.Step();
    // The zone pushes along its direction, here straight up, so one step is enough to give the
    // crate an upward speed.
    EXPECT_GT(body.GetVelocity().y, 0.0f);
    EXPECT_TRUE(engine.GetLog().Contains("Renderer component not found on the CAR GameObject."));
}

TEST_F(MissionTriggersTest, GuideArrowPointsAtTheMissionsTargetAndWarnsWithoutOne) {
    LevelManges::LevelindexS = 1;
    platform::SceneObject& arrow = Object("Arrow", false);
    auto& guide = arrow.AddComponent<arrow_waypoints>();
    // One slot for each mission index: index 0 is empty and index 1 lies 10 m along x, so the
    // arrow at the origin must face +x. Index 5 is past the end of the list.
    guide.targets = {nullptr, &Object("Target1", true, {10, 0, 0})};
    arrow.SetShown(true);
    engine.Step();
    EXPECT_NEAR(arrow.GetTransform().Forward().x, 1.0f, 1e-4f);
    // The index changes while the arrow is running, so the guide has to read it again on a later
    // frame. Both bad cases end in a log message.
    LevelManges::LevelindexS = 0;
    engine.Step();
    EXPECT_TRUE(engine.GetLog().Contains("Target transform is null for level index: 0"));
    LevelManges::LevelindexS = 5;
    engine.Step();
    EXPECT_TRUE(engine.GetLog().Contains("Unlocked level index is out of range: 5"));
}

TEST_F(MissionTriggersTest, RouteLineKeepsItsPointsWithoutADestinationAndStaysOffAfterAStop) {
    LevelManges::LevelindexS = 0;
    platform::SceneObject& player = Object("Player", false);
    auto& line = player.AddComponent<platform::LineDrawing>();
    auto& route = player.AddComponent<NavmeshPathDraw>();
    route.destinations = {nullptr, &Object("Destination1", true, {10, 0, 0})};
    player.SetShown(true);
    // Checked before any step, so the material must be assigned while the object wakes.
    EXPECT_EQ(line.baseMaterial->GetPath(), "material/path_mat");
    const std::vector<glm::vec3> drawn{{0, 0, 0}, {1, 0, 1}};
    // Points placed by hand act as a marker: a redraw or a clearing by the component would change
    // them.
    line.SetPositions(drawn);
    engine.RunFrames(12);
    EXPECT_EQ(line.GetPositions(), drawn) << "a missing destination keeps the old line";

    // This mission has a destination, so a missing one can no longer be the reason why the line is
    // left alone.
    LevelManges::LevelindexS = 1;
    // Stopping also empties the line, so the marker points have to be put back before the wait.
    route.Stop();
    EXPECT_EQ(line.GetPositionCount(), 0u);
    line.SetPositions(drawn);
    engine.RunFrames(12);
    EXPECT_TRUE(route.stopped);
    EXPECT_EQ(line.GetPositions(), drawn) << "no redraw after a stop";
    // An explicit draw lifts the stop.
    route.Draw();
    EXPECT_FALSE(route.stopped);
}

TEST_F(MissionTriggersTest, RouteLineFollowsThePathAroundObstaclesAndThePlayer) {
    // The fixture adds physics but no navigation, so this test brings its own.
    engine.AddSystem(std::make_unique<platform::NavigationSystem>(engine));
    // Centred half a metre down and 1 m thick, so its top is at y = 0. It spans 20 m from the
    // centre each way, which leaves room to pass the wall.
    Object("ground", false, {0, -0.5f, 0}).AddComponent<platform::BoxCollider>().size = {40, 1, 40};
    platform::SceneObject& wall = Object("wall", false, {0, 1, 0});
    wall.SetLayer(1);
    // Spans z from -8 to 8 and x from -1 to 1, so the straight way from x = -10 to x = 10 is
    // blocked and the route has to bend round an end.
    wall.AddComponent<platform::BoxCollider>().size = {2, 2, 16};
    // The value 1 sets bit 0 alone, so layer 0 is walkable and the wall on layer 1 is not.
    Object("navigation", false).AddComponent<platform::NavMeshSurface>().walkableLayers = 1;
    for (const char* name : {"ground", "wall", "navigation"}) {
        engine.GetActiveScene().FindIncludingInactive(name)->SetShown(true);
    }
    // Has to come after the obstacles are shown and before the player is, because the route is
    // first drawn when the player wakes.
    engine.GetSystem<platform::NavigationSystem>()->Rebuild();

    LevelManges::LevelindexS = 0;
    platform::SceneObject& player = Object("Player", false, {-10, 0, 0});
    auto& line = player.AddComponent<platform::LineDrawing>();
    player.AddComponent<NavmeshPathDraw>().destinations = {&Object("Destination0", true, {10, 0, 0})};
    player.SetShown(true);
    // A straight route has two points; a third means a bend. The ends are compared with a
    // tolerance of 0.3 m, as points on the mesh need not match the given positions exactly.
    ASSERT_GT(line.GetPositionCount(), 2u) << "the line goes round the wall";
    EXPECT_NEAR(glm::distance(line.GetPositions().front(), glm::vec3(-10, 0, 0)), 0.0f, 0.3f);
    EXPECT_NEAR(glm::distance(line.GetPositions().back(), glm::vec3(10, 0, 0)), 0.0f, 0.3f);
    player.GetTransform().SetPosition({-10, 0, 5});
    // Long enough for one of the periodic redraws, which must pick up the new position without a
    // call from the test.
    RunGameSeconds(0.12);
    EXPECT_NEAR(glm::distance(line.GetPositions().front(), glm::vec3(-10, 0, 5)), 0.0f, 0.3f)
        << "redrawn from where the player stands";
}

} // namespace
} // namespace kestrel::game
