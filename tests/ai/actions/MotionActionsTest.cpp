// The aim, roll and waypoint actions and the aim, move, crouch and fire extensions on the test
// actor: the commands they give and when they are done.

#include "ai/actions/ActionRig.h"
#include "ai/actions/AimActions.h"
#include "ai/actions/AimExtensions.h"
#include "ai/actions/ComplexActions.h"
#include "ai/actions/CrouchExtension.h"
#include "ai/actions/FireExtensions.h"
#include "ai/actions/MoveExtensions.h"
#include "ai/actions/RollActions.h"

#include <glm/geometric.hpp>
#include <gtest/gtest.h>

namespace kestrel::ai::test {
namespace {

// Compares by distance, because the expected vectors come from normalising and scaling and are
// seldom exact. A NaN component also fails, as no comparison with NaN is true. A failure is
// reported at the line in here, so the actual vector is printed, and table tests add a
// SCOPED_TRACE to tell the cases apart.
void ExpectNear(glm::vec3 actual, glm::vec3 expected) {
    EXPECT_LT(glm::distance(actual, expected), 1e-3f) << actual.x << ", " << actual.y << ", " << actual.z;
}

TEST(TurnTest, SucceedsOnceTheBodyLooksAlongTheDirectionWhateverItsLength) {
    struct Case {
        const char* Name;
        glm::vec3 Direction;
        glm::vec3 LookTarget;
        AIResultType Result;
    };
    const Case cases[] = {
        {"already looking", {0, 0, 1}, {0, 0, 10}, AIResultType::Success},
        {"a long direction already looked along", {0, 0, 5}, {0, 0, 10}, AIResultType::Success},
        // Length 2 at 45 degrees: the dot product with the unit look is 1.41 unnormalised.
        {"a long direction 45 degrees off", {glm::sqrt(2.0f), 0, glm::sqrt(2.0f)}, {0, 0, 10}, AIResultType::Hold},
        {"looking the other way", {0, 0, -1}, {0, 0, 10}, AIResultType::Hold},
    };
    // Each case gets a new rig, so the recorded commands belong to that case alone.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        ActionRig rig;
        rig.self.LookTarget = c.LookTarget;
        Turn turn;
        turn.Direction = Value(c.Direction, ValueType::Vector3);
        const AIResult result = rig.Update(turn);
        EXPECT_EQ(result.Type, c.Result);
        // A body that already looks the right way must get no command at all, and the result may
        // be held.
        if (c.Result == AIResultType::Success) {
            EXPECT_TRUE(result.CanHold);
            EXPECT_TRUE(rig.self.Commands.empty());
        } else {
            ASSERT_EQ(rig.self.Commands.size(), 1u);
            EXPECT_EQ(rig.self.Commands[0].Name, "InputLook");
            // InputLook takes a point, not a direction: the normalised direction times 100. For
            // the 45 degree case that is about (70.7, 0, 70.7), whatever the length of the
            // direction given.
            ExpectNear(rig.self.Commands[0].Vector, glm::normalize(c.Direction) * 100.0f);
        }
    }
}

// The actor stands at the origin and looks along +z. Turning towards (10, 0, 0) needs a look along
// +x, so it holds and gives a command. Turning from (0, 0, -3) means looking along +z, which is
// already so, and it succeeds without one. The test actor only records InputLook and does not
// turn, so the second check still starts from the old look.
TEST(TurnTest, FromAndTowardsAPosition) {
    ActionRig rig;
    rig.self.LookTarget = glm::vec3(0, 0, 10);
    TurnTowards towards;
    towards.Position = Value(glm::vec3(10, 0, 0), ValueType::Vector3);
    EXPECT_EQ(rig.Update(towards).Type, AIResultType::Hold);
    TurnFrom from;
    from.Position = Value(glm::vec3(0, 0, -3), ValueType::Vector3);
    EXPECT_EQ(rig.Update(from).Type, AIResultType::Success);
    ASSERT_EQ(rig.self.Commands.size(), 1u);
    ExpectNear(rig.self.Commands[0].Vector, glm::vec3(100, 0, 0));

    Aim aim;
    aim.Target = Value(glm::vec3(1, 1, 1), ValueType::Vector3);
    EXPECT_EQ(rig.Update(aim).Type, AIResultType::Hold);
    // The look command from TurnTowards is still in the list, hence back().
    EXPECT_EQ(rig.self.Commands.back().Name, "InputAim");
}

// Enter turns the direction into an angle in the record, with Right as 90 degrees. Only the first
// update asks for the roll. Once the actor has been seen rolling, the action waits for that to
// end, so one InputRoll is recorded over the four updates.
TEST(RollTest, AsksUntilTheRollBeginsAndFinishesWhenItIsOver) {
    ActionRig rig;
    Roll roll;
    roll.Direction = Value(Direction::Right);
    rig.Enter(roll);
    EXPECT_FLOAT_EQ(rig.record.Angle, 90.0f);
    EXPECT_EQ(rig.Update(roll).Type, AIResultType::Hold);
    rig.self.Rolling = true;
    EXPECT_EQ(rig.Update(roll).Type, AIResultType::Hold);
    EXPECT_EQ(rig.Update(roll).Type, AIResultType::Hold);
    rig.self.Rolling = false;
    EXPECT_EQ(rig.Update(roll).Type, AIResultType::Finish);
    EXPECT_EQ(rig.self.CommandNames(), std::vector<std::string>{"InputRoll"});
}

TEST(RollFromTest, TurnsAsideFromABlockedWayAndGivesUpWhenEveryWayIsBlocked) {
    ActionRig rig;
    RollFrom roll;
    roll.Position = Value(glm::vec3(0, 0, -5), ValueType::Vector3); // straight away is +z, angle 0
    // Everything with a positive x is blocked, and straight ahead: -30 is the first free way.
    rig.queries.NavigationBlocked = [](glm::vec3, glm::vec3 to) { return to.x >= -0.01f; };
    // Angles are measured from +z and grow towards +x. At 0 degrees the end point has x = 0, which
    // is above -0.01 and so blocked, and positive angles end at a larger x. At -30 degrees x is
    // minus half the roll's length, which is free.
    rig.Enter(roll);
    EXPECT_FALSE(rig.record.IsInvalid);
    EXPECT_FLOAT_EQ(rig.record.Angle, -30.0f);

    rig.queries.NavigationBlocked = [](glm::vec3, glm::vec3) { return true; };
    rig.Enter(roll);
    EXPECT_TRUE(rig.record.IsInvalid);
    // Clearing first makes the check below speak for this update alone: with no free way the
    // action finishes at once instead of holding for a roll that never starts.
    rig.self.Commands.clear();
    EXPECT_EQ(rig.Update(roll).Type, AIResultType::Finish);
    EXPECT_TRUE(rig.self.Commands.empty());

    // The direction to (-4, 0, 0) is -x, which is -90 degrees. Navigation is still blocked
    // everywhere here, and the recorded angle is the direct one all the same.
    RollTowards towards;
    towards.Position = Value(glm::vec3(-4, 0, 0), ValueType::Vector3);
    rig.Enter(towards);
    EXPECT_FLOAT_EQ(rig.record.Angle, -90.0f);
}

TEST(FollowWaypointsTest, StartsAtTheNearestPointWaitsWherePausedAndGoesRound) {
    ActionRig rig;
    // The flag decides the speed towards a point: with true the move command carries 1, with false
    // 0.5. The last number is the wait there in seconds, so only the middle point makes the
    // character stop.
    rig.self.Route = {
        {glm::vec3(0, 0, 20), false, 0.0f}, {glm::vec3(10, 0, 0), true, 0.5f}, {glm::vec3(20, 0, 0), false, 0.0f}};
    // From (9, 0, 1) the middle point is about 1.4 away, the last about 11 and the first about 21.
    // The route therefore begins at the middle point and not at the front of the list.
    rig.self.Body.Position = glm::vec3(9, 0, 1);
    auto& follow = rig.Place(std::make_unique<FollowWaypoints>());
    static_cast<void>(follow);
    rig.Frames(1);
    ASSERT_FALSE(rig.self.Commands.empty());
    EXPECT_EQ(rig.self.Commands.back().Name, "InputMoveTo");
    EXPECT_EQ(rig.self.Commands.back().Vector, glm::vec3(10, 0, 0));
    EXPECT_EQ(rig.self.Commands.back().Number, 1.0f);

    rig.self.Body.Position = glm::vec3(10, 0, 0.5f); // reached: waits 0.5 s without moving
    rig.self.Commands.clear();
    // Frames last 0.1 s, so five of them lie within the 0.5 s wait. The two after that leave room
    // for the update that notices the end of the wait and moves on.
    rig.Frames(5);
    EXPECT_TRUE(rig.self.Commands.empty());
    rig.Frames(2);
    ASSERT_FALSE(rig.self.Commands.empty());
    EXPECT_EQ(rig.self.Commands.back().Vector, glm::vec3(20, 0, 0));
    EXPECT_EQ(rig.self.Commands.back().Number, 0.5f);

    // The last point has no wait, so the same frame that finds it reached already sends the
    // character on to index 0. The route has no end: the node stays active until something else
    // moves the layer or the route is gone.
    rig.self.Body.Position = glm::vec3(20, 0, 0); // no pause: on to the first point at once
    rig.Frames(1);
    EXPECT_EQ(rig.self.Commands.back().Vector, glm::vec3(0, 0, 20));
    EXPECT_EQ(rig.Where(), "action");

    // The route is read again while the action runs, so emptying it midway ends the node with a
    // failure.
    rig.self.Route.clear();
    rig.Frames(1);
    EXPECT_EQ(rig.Where(), "failed");
}

TEST(FollowWaypointsTest, LooksAlongTheFacing) {
    ActionRig rig;
    rig.self.Route = {{glm::vec3(0, 0, 10), false, 0.0f}, {glm::vec3(0, 0, 20), false, 0.0f}};
    FollowWaypoints follow;
    follow.Facing = Value(glm::vec3(1, 0, 0), ValueType::Vector3);
    rig.Enter(follow);
    // Enter only marks that no waypoint is chosen yet. The first update picks one, which is why
    // the move command appears there.
    EXPECT_EQ(rig.record.Index, -1);
    static_cast<void>(rig.Update(follow));
    EXPECT_EQ(rig.self.CommandNames(), (std::vector<std::string>{"InputLook", "InputMoveTo"}));
}

// Each row makes one extension, updates it once with the actor at the origin and compares the
// first command. Look commands carry a point 100 away, movement commands a unit direction, and
// InputMoveTo and the aim and fire commands the target itself. Number is the speed where there is
// one: 0.5 by default, 1 for Run and 2 for Sprint.
TEST(ExtensionsTest, EachGivesItsCommandEveryFrame) {
    struct Case {
        const char* Name;
        // A factory rather than a finished object, because a unique_ptr cannot be copied out of an
        // initialiser list. Some of the lambdas capture east by reference, so it has to be
        // declared before the table and outlive it.
        std::function<std::unique_ptr<BaseExtension>()> Make;
        std::vector<std::string> Commands;
        glm::vec3 Vector;
        float Number;
    };
    const Value east(glm::vec3(4, 0, 0), ValueType::Vector3);
    const Case cases[] = {
        {"aim",
         [&] {
             auto e = std::make_unique<AimExtension>();
             e->Target = east;
             return e;
         },
         {"InputAim"},
         {4, 0, 0},
         0.0f},
        {"turn", [] { return std::make_unique<TurnExtension>(); }, {"InputLook"}, {0, 0, 100}, 0.0f},
        {"turn from",
         [&] {
             auto e = std::make_unique<TurnFromExtension>();
             e->Position = east;
             return e;
         },
         {"InputLook"},
         {-100, 0, 0},
         0.0f},
        {"turn towards",
         [&] {
             auto e = std::make_unique<TurnTowardsExtension>();
             e->Position = east;
             return e;
         },
         {"InputLook"},
         {100, 0, 0},
         0.0f},
        {"move", [] { return std::make_unique<MoveExtension>(); }, {"InputMovement"}, {0, 0, 1}, 0.5f},
        {"move from",
         [&] {
             auto e = std::make_unique<MoveFromExtension>();
             e->Position = east;
             e->Speed = Value(CharacterSpeed::Sprint);
             return e;
         },
         {"InputMovement"},
         {-1, 0, 0},
         2.0f},
        {"move to",
         [&] {
             auto e = std::make_unique<MoveToExtension>();
             e->Position = east;
             e->Speed = Value(CharacterSpeed::Run);
             return e;
         },
         {"InputMoveTo"},
         {4, 0, 0},
         1.0f},
        {"move towards",
         [&] {
             auto e = std::make_unique<MoveTowardsExtension>();
             e->Position = east;
             return e;
         },
         {"InputMovement"},
         {1, 0, 0},
         0.5f},
        {"crouch", [] { return std::make_unique<CrouchExtension>(); }, {"InputCrouch"}, {0, 0, 0}, 0.0f},
        {"fire, armed",
         [&] {
             auto e = std::make_unique<FireExtension>();
             e->Target = east;
             return e;
         },
         {"InputFireAvoidFriendly"},
         {4, 0, 0},
         0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        ActionRig rig;
        testing::TestGun gun;
        // Only the fire row needs the gun; the other rows must give the same command with one in
        // hand.
        rig.self.Arm(&gun);
        // The temporary unique_ptr lives until the end of this full expression, so the extension
        // exists for the whole update.
        rig.Update(*c.Make());
        EXPECT_EQ(rig.self.CommandNames(), c.Commands);
        ASSERT_FALSE(rig.self.Commands.empty());
        ExpectNear(rig.self.Commands[0].Vector, c.Vector);
        EXPECT_EQ(rig.self.Commands[0].Number, c.Number);
    }
}

TEST(ExtensionsTest, MeleeAndFireExtensionsArmAWeaponThatIsNotArmed) {
    ActionRig rig;
    testing::TestGun gun;
    rig.self.Arm(&gun);
    // The actor has the gun but has not drawn it, so the fire extension asks for InputEquip
    // instead of firing. The block and hit extensions then add nothing, which leaves that single
    // command.
    rig.self.Equipped = false;
    rig.Update(FireExtension());
    rig.Update(BlockExtension()); // a gun has no melee part: nothing
    rig.Update(HitExtension());
    EXPECT_EQ(rig.self.CommandNames(), std::vector<std::string>{"InputEquip"});
    rig.self.Arm(nullptr);
    rig.Update(FireExtension()); // no gun: nothing
    // Still the one InputEquip from before: without a gun the fire extension gives no command.
    EXPECT_EQ(rig.self.Commands.size(), 1u);
}

} // namespace
} // namespace kestrel::ai::test
