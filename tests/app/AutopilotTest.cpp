// What the autopilot reads of a mission (the shown mission root, the nearest living enemy, the
// open finish point, which of its hosts is in charge) and what the autoplay run's tallies count.

#include "ai/autopilot/MissionView.h"
#include "app/MissionTally.h"
#include "app/Registration.h"
#include "platform/core/Engine.h"
#include "platform/kit/CharacterHealth.h"
#include "platform/kit/Hit.h"
#include "platform/kit/ThirdPersonController.h"
#include "platform/physics/BoxCollider.h"
#include "platform/vehicles/CarUserControl.h"
#include "support/TestEngine.h"

#include <gtest/gtest.h>
#include <string>

namespace kestrel::app {
namespace {

using namespace platform;
using ai::autopilot::Seat;

// Builds small scenes in a quiet engine and checks what the autopilot and the mission tally read
// from them. The view functions take the scene as it stands at the call, so a test arranges
// objects, hides some and asks. The tally works the other way round: it is attached first and
// fills its figures as hits land. The engine owns every object, and the references the helpers
// return point into it.
class Autopilot : public ::testing::Test {
protected:
    Autopilot() : m_engine(testing::QuietSettings()) { RegisterAllComponents(m_engine.GetRegistry()); }

    // Parents in these tests sit at the origin, so a child's position reads the same in world
    // space and in its parent's.
    SceneObject& Make(const std::string& name, glm::vec3 position, SceneObject* parent = nullptr) {
        SceneObject& object = m_engine.CreateObject(name, parent != nullptr ? &parent->GetTransform() : nullptr);
        object.GetTransform().SetPosition(position);
        return object;
    }
    SceneObject& Character(const std::string& name, glm::vec3 position, SceneObject* parent = nullptr) {
        SceneObject& character = Make(name, position, parent);
        // 25 health sets up the tally test: one hit of 20 leaves 5 and a second one kills, a hit
        // of 7 leaves 18, and 30 kills at once.
        character.AddComponent<CharacterHealth>().Health = 25.0f;
        return character;
    }

    Engine m_engine;
};

TEST_F(Autopilot, ReadsTheShownMissionItsNearestLivingEnemyAndItsOpenFinish) {
    SceneObject& player = Character("Player", {0, 0, 0});
    // This root is hidden, and its character at distance 1 would be the nearest of all if hidden
    // missions counted.
    SceneObject& earlier = Make("Levels0", {0, 0, 0});
    Character("waiting", {1, 0, 0}, &earlier);
    earlier.SetShown(false);
    SceneObject& mission = Make("Levels1", {0, 0, 0});
    SceneObject& near = Character("near", {5, 0, 0}, &mission);
    SceneObject& dead = Character("dead", {2, 0, 0}, &mission);
    // Dead at distance 2, nearer than the living one at 5, so the search has to skip it by its
    // health and not by its distance.
    dead.FindComponent<CharacterHealth>()->Kill();
    // At 30 this one is also within the reach of 40, so the answer below depends on picking the
    // nearest.
    Character("far", {30, 0, 0}, &mission);
    // A hidden finish with the right component, which must not be reported.
    SceneObject& closed = Make("closed", {3, 0, 0}, &mission);
    closed.AddComponent<BoxCollider>();
    closed.SetShown(false);
    // The open finish sits one level below this plain object, so the search has to go deeper than
    // the mission's direct children.
    SceneObject& area = Make("area", {0, 0, 0}, &mission);
    SceneObject& open = Make("open", {9, 0, 0}, &area);
    open.AddComponent<BoxCollider>();
    Make("Levels2", {0, 0, 0}).SetShown(false);

    EXPECT_EQ(ai::autopilot::ActiveMission(m_engine, "Levels"), &mission);
    EXPECT_EQ(ai::autopilot::NearestEnemy(mission, player, 40.0f), &near);
    // The reach of 4 ends before the living enemy at 5, and the dead one at 2 does not stand in
    // for it.
    EXPECT_EQ(ai::autopilot::NearestEnemy(mission, player, 4.0f), nullptr); // the dead one is nearer
    EXPECT_EQ(ai::autopilot::ShownWith(mission, "BoxCollider"), &open);
    // Levels0 and Levels2 are hidden already, so no root with this prefix is shown any more.
    mission.SetShown(false);
    EXPECT_EQ(ai::autopilot::ActiveMission(m_engine, "Levels"), nullptr);
}

TEST_F(Autopilot, ThePlayerIsInChargeOnFootAndTheCarOnlyWhileThePlayerIsHiddenInIt) {
    SceneObject& player = Character("Player", {0, 0, 0});
    player.AddComponent<ThirdPersonController>();
    SceneObject& car = Make("Car", {3, 0, 0});
    car.AddComponent<CarUserControl>();
    // Has health but neither of the two controllers, so it never holds a seat whatever is shown.
    SceneObject& bystander = Character("bystander", {6, 0, 0});
    struct Case {
        bool PlayerShown;
        bool CarShown;
        Seat Player;
        Seat Car;
    };
    // The car needs two things at once: to be shown itself, and a hidden player. With both hidden
    // nobody is in charge.
    const Case cases[] = {
        {true, true, Seat::OnFoot, Seat::None},
        {false, true, Seat::None, Seat::AtWheel},
        {false, false, Seat::None, Seat::None},
        {true, false, Seat::OnFoot, Seat::None},
    };
    for (const Case& c : cases) {
        // Both objects are set in every case, so nothing carries over from the case before.
        player.SetShown(c.PlayerShown);
        car.SetShown(c.CarShown);
        EXPECT_EQ(ai::autopilot::SeatOf(player, "Player"), c.Player) << c.PlayerShown << c.CarShown;
        EXPECT_EQ(ai::autopilot::SeatOf(car, "Player"), c.Car) << c.PlayerShown << c.CarShown;
        EXPECT_EQ(ai::autopilot::SeatOf(bystander, "Player"), Seat::None);
    }
}

TEST_F(Autopilot, TalliesCountThePlayersHitsEveryKillButItsOwnDeathAndTheDamageItTook) {
    SceneObject& player = Character("Player", {0, 0, 0});
    SceneObject& enemy = Character("enemy", {5, 0, 0});
    SceneObject& other = Character("other", {9, 0, 0});
    FightFigures figures;
    // Attached before the first hit. It keeps writing to figures afterwards, so figures has to
    // live as long as hits can still land.
    TallyMission(m_engine.GetActiveScene(), player, figures);

    Hit byPlayer;
    byPlayer.Attacker = Ref<SceneObject>(&player);
    byPlayer.Damage = 20.0f;
    // Two hits of 20 against 25 health: the second one kills, giving two shots hit and one kill.
    enemy.FindComponent<CharacterHealth>()->Deal(byPlayer);
    enemy.FindComponent<CharacterHealth>()->Deal(byPlayer);
    // A hit by someone else on the player adds to the damage taken but not to the shots hit.
    Hit byOther;
    byOther.Attacker = Ref<SceneObject>(&other);
    byOther.Damage = 7.0f;
    player.FindComponent<CharacterHealth>()->Deal(byOther);
    EXPECT_DOUBLE_EQ(figures.DamageTaken, 7.0);
    other.FindComponent<CharacterHealth>()->TakeDamage(30.0f); // a hazard: a kill, no hit of the player's
    // The player's own death must not raise the kills, which stay at two: enemy and other.
    player.FindComponent<CharacterHealth>()->Kill();

    EXPECT_EQ(figures.ShotsHit, 2u);
    EXPECT_EQ(figures.Kills, 2u);
}

} // namespace
} // namespace kestrel::app
