// Guns and melee through the motor: hits, deaths and their alerts, friendly fire, fire rate and
// reloads.

#include "KitFixture.h"
#include "platform/kit/Gun.h"
#include "platform/kit/Melee.h"

namespace kestrel::platform::testing {
namespace {

using WeaponsTest = KitTest;

class ShootingTest : public KitTest {
protected:
    // Repeats the aim and fire inputs before each frame, as a held trigger would. The count is in
    // frames, not shots: the motor's fire rate decides how many leave the gun, one in 15 frames at
    // four per second.
    void FireAt(CharacterMotor& motor, glm::vec3 target, std::uint64_t frames) {
        for (std::uint64_t frame = 0; frame < frames; ++frame) {
            motor.InputAim(target);
            motor.InputFire();
            Frames(1);
        }
    }
};

TEST_F(ShootingTest, AShotThatKillsReportsOneDeathAndOneDeathAlert) {
    SceneObject& shooter = Character("shooter", {0, 0, 0});
    Gun& gun = GiveGun(shooter, 30.0f);
    // 30 damage against 25 health: the first of the four shots kills, and the other three are
    // fired at a dead body.
    SceneObject& victim = Character("victim", {0, 0, 6}, 25.0f);
    SceneObject& witness = Character("witness", {4, 0, 3});
    Frames(1);

    FireAt(MotorOf(shooter), Chest(victim), 60); // four shots at four per second
    EXPECT_EQ(MotorOf(shooter).ShotCount(), 4u);
    EXPECT_EQ(gun.LoadedBulletsLeft(), 8);
    // The total includes the loaded bullets, so a shot lowers both counts: 12 - 4 = 8 and 120 - 4
    // = 116.
    EXPECT_EQ(gun.TotalBulletsLeft(), 116);

    const ListenerRecorder& hurt = Heard(victim);
    EXPECT_EQ(hurt.deaths, 1);
    ASSERT_EQ(hurt.hits.size(), 1u) << "a dead body takes no more hits";
    EXPECT_EQ(hurt.hits[0].Attacker.Get(), &shooter);
    EXPECT_NEAR(hurt.hits[0].Position.z, 6.0f - 0.3f, 0.01f) << "on the capsule's face";
    EXPECT_NEAR(hurt.hits[0].Normal.z, -1.0f, 0.01f);
    // Health stops at 0 and does not go on to 25 - 30 = -5.
    EXPECT_FLOAT_EQ(victim.FindComponent<CharacterHealth>()->Health, 0.0f);
    EXPECT_FALSE(MotorOf(victim).IsAlive());

    const ListenerRecorder& heard = Heard(witness);
    ASSERT_EQ(heard.AlertsOf(AlertType::Death), 1);
    // A death names the victim as both actor and object, while a shot names the shooter as its
    // actor. The witness may hear no other type.
    for (const GeneratedAlert& alert : heard.alerts) {
        if (alert.Type == AlertType::Death) {
            EXPECT_EQ(alert.Actor.Get(), &victim);
            EXPECT_EQ(alert.Object.Get(), &victim);
        } else {
            EXPECT_EQ(alert.Type, AlertType::Shot);
            EXPECT_EQ(alert.Actor.Get(), &shooter);
        }
    }
    EXPECT_EQ(heard.AlertsOf(AlertType::Shot), 4);
    EXPECT_EQ(Heard(shooter).alerts.size(), 1u) << "the shooter hears the death, not its own shots";
}

TEST_F(ShootingTest, AlertsReachOnlyTheLivingWithinHearingRange) {
    kit->Alerts().ShotRange = 10.0f;
    SceneObject& shooter = Character("shooter", {0, 0, 0});
    GiveGun(shooter);
    SceneObject& near = Character("near", {-9, 0, 0});
    // With a capsule radius of 0.3 its nearest point is 10.7 m away, just outside the range of 10.
    SceneObject& far = Character("far", {-11, 0, 0});
    // Well within the range, so death alone can keep the shot from its ears.
    SceneObject& dead = Character("dead", {-5, 0, 0});
    Frames(1);
    dead.FindComponent<CharacterHealth>()->Kill();
    Heard(near).alerts.clear();
    // One frame is enough for the first shot, and nobody stands along +z to be hit by it.
    FireAt(MotorOf(shooter), {0, 1, 10}, 1);
    EXPECT_EQ(Heard(near).AlertsOf(AlertType::Shot), 1) << "its capsule lies within the range";
    EXPECT_EQ(Heard(far).AlertsOf(AlertType::Shot), 0);
    EXPECT_EQ(Heard(dead).AlertsOf(AlertType::Shot), 0);
}

TEST_F(ShootingTest, AFriendInTheLineOfFireHoldsTheShot) {
    SceneObject& shooter = Character("shooter", {0, 0, 0});
    Gun& gun = GiveGun(shooter);
    SceneObject& friendly = Character("friend", {0, 0, 3});
    SceneObject& enemy = Character("enemy", {0, 0, 8});
    CharacterMotor& motor = MotorOf(shooter);
    // The test is asked about the character in the line of fire; comparing addresses makes exactly
    // one object a friend.
    motor.SetFriendTest([&](const SceneObject& other) { return &other == &friendly; });
    Frames(1);

    // Half a second would be time for two shots, so a count of 0 shows that the friend held them
    // back.
    FireAt(motor, Chest(enemy), 30);
    EXPECT_EQ(motor.ShotCount(), 0u);
    EXPECT_EQ(gun.LoadedBulletsLeft(), 12);
    EXPECT_TRUE(Heard(friendly).hits.empty());

    friendly.GetTransform().SetPosition({3, 0, 3});
    // The shot leaves in the first frame with a clear line, so the held attempts must not have
    // started a new firing interval.
    FireAt(motor, Chest(enemy), 1);
    EXPECT_EQ(motor.ShotCount(), 1u);
    EXPECT_EQ(Heard(enemy).hits.size(), 1u);

    // An empty function removes the friend test.
    motor.SetFriendTest({});
    friendly.GetTransform().SetPosition({0, 0, 3});
    // The last shot was just fired, so these 15 frames cover one firing interval and hold exactly
    // one more shot.
    FireAt(motor, Chest(enemy), 15);
    EXPECT_EQ(Heard(friendly).hits.size(), 1u) << "without a friend test anyone can be hit";
}

TEST_F(ShootingTest, ReloadTakesTheReloadTimeAndFillsTheMagazineFromTheRest) {
    SceneObject& shooter = Character("shooter", {0, 0, 0});
    Gun& gun = GiveGun(shooter);
    // The total of 8 contains the loaded bullet, so 7 lie outside the magazine and filling it
    // takes 4 of them.
    gun.magazineSize = 5;
    gun.loadedBullets = 1;
    gun.totalBullets = 8;
    gun.reloadTime = 1.0f;
    CharacterMotor& motor = MotorOf(shooter);
    Frames(1);
    ASSERT_TRUE(gun.CanLoad());

    motor.InputReload();
    EXPECT_TRUE(motor.IsReloading());
    // Stops one frame short of the reload time, with the trigger held throughout. The last frame
    // runs without fire, or the fresh magazine could lose a bullet before it is counted.
    FireAt(motor, {0, 1, 10}, FramesOf(1.0) - 1);
    EXPECT_TRUE(motor.IsReloading());
    EXPECT_EQ(motor.ShotCount(), 0u) << "no shot while reloading";
    EXPECT_EQ(gun.LoadedBulletsLeft(), 1);
    Frames(1);
    EXPECT_FALSE(motor.IsReloading());
    EXPECT_EQ(gun.LoadedBulletsLeft(), 5);
    // Reloading moves bullets into the magazine and spends none.
    EXPECT_EQ(gun.TotalBulletsLeft(), 8);
    EXPECT_FALSE(gun.CanLoad());

    motor.InputReload();
    EXPECT_FALSE(motor.IsReloading()) << "a full magazine is not reloaded";
    // Two seconds would allow eight shots, but the five loaded bullets run out first and no reload
    // starts by itself: 8 - 5 = 3 remain.
    FireAt(motor, {0, 1, 10}, 60 * 2);
    EXPECT_EQ(gun.LoadedBulletsLeft(), 0);
    EXPECT_EQ(gun.TotalBulletsLeft(), 3);
    motor.InputReload();
    Frames(FramesOf(1.0));
    EXPECT_EQ(gun.LoadedBulletsLeft(), 3) << "what is left";
}

TEST_F(ShootingTest, AimingErrorOfTheFrameScattersTheShot) {
    SceneObject& shooter = Character("shooter", {0, 0, 0});
    Gun& gun = GiveGun(shooter);
    // Enough bullets for 20 shots, since a reload would upset the timing of the loop.
    gun.magazineSize = gun.loadedBullets = 30;
    SceneObject& target = Character("target", {0, 0, 20}, 1e6f);
    Frames(1);
    int hits = 0;
    EXPECT_FLOAT_EQ(gun.CurrentSpread(), 0.0f);
    for (int shot = 0; shot < 20; ++shot) {
        // The error has to be added anew before each shot because it lasts one frame. Each FireAt
        // runs exactly one firing interval, so the shot falls in its first frame, the one that
        // still has the error.
        gun.AddErrorThisFrame(30.0f);
        EXPECT_FLOAT_EQ(gun.CurrentSpread(), 30.0f);
        FireAt(MotorOf(shooter), Chest(target), 15);
    }
    hits = static_cast<int>(Heard(target).hits.size());
    EXPECT_EQ(MotorOf(shooter).ShotCount(), 20u);
    // Seen from 20 m, the 0.6 m body covers less than 2 degrees.
    EXPECT_LT(hits, 10) << "a 30 degree cone mostly misses a 0.6 m body at 20 m";
    EXPECT_FLOAT_EQ(gun.CurrentSpread(), 0.0f) << "the error lasts one frame";
}

TEST_F(WeaponsTest, MeleeStrikesTheCharacterInFrontUnlessItBlocks) {
    // Gives a character an inventory whose single entry is a melee weapon in the right hand; the
    // weapon sits on a child object of the character.
    const auto giveFist = [&](SceneObject& character) {
        auto& melee = engine.CreateObject("fist", &character.GetTransform()).AddComponent<Melee>();
        melee.damage = 10.0f;
        WeaponDescription hands;
        hands.RightMelee = &melee;
        character.AddComponent<CharacterInventory>().Weapons.push_back(hands);
    };
    SceneObject& fighter = Character("fighter", {0, 0, 0});
    giveFist(fighter);
    SceneObject& front = Character("front", {0, 0, 1});
    SceneObject& behind = Character("behind", {0, 0, -1});
    CharacterMotor& motor = MotorOf(fighter);
    Frames(1);
    // A reference to the live field, so each check below reads the health of that moment.
    const float& health = front.FindComponent<CharacterHealth>()->Health;

    MotorOf(front).InputBlock();
    motor.InputMelee();
    EXPECT_TRUE(motor.IsStriking());
    Frames(1);
    EXPECT_FLOAT_EQ(health, 90.0f) << "nothing to block with: the block does nothing";
    // The first strike is still running, so this order is refused and not queued.
    motor.InputMelee();
    EXPECT_FLOAT_EQ(health, 90.0f) << "one strike per meleeDuration";

    giveFist(front);
    MotorOf(front).InputEquip(0);
    // Waits until the first strike is over; without this the next one would be refused and the
    // blocked check would pass for the wrong reason.
    Frames(FramesOf(motor.meleeDuration));
    MotorOf(front).InputBlock();
    Frames(1);
    // Makes sure the block is really up, or the unchanged health below would prove nothing about
    // blocking.
    ASSERT_TRUE(MotorOf(front).IsBlocking());
    motor.InputMelee();
    // A strike lands within the call itself, so no frame is needed before the health is read.
    EXPECT_FLOAT_EQ(health, 90.0f) << "blocked";
    Frames(FramesOf(motor.meleeDuration));
    // The block was not ordered again during the wait and has lapsed, so this strike goes through.
    motor.InputMelee();
    EXPECT_FLOAT_EQ(health, 80.0f);
    // The two strikes that did damage; the blocked one is not reported as a hit.
    EXPECT_EQ(Heard(front).hits.size(), 2u);
    // It stands as close as the front character, but on the side the fighter does not face.
    EXPECT_FLOAT_EQ(behind.FindComponent<CharacterHealth>()->Health, 100.0f);
}

} // namespace
} // namespace kestrel::platform::testing
