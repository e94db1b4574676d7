// The motor's frame rule, movement along paths, speeds, heights and arming.

#include "platform/kit/CharacterMotor.h"

#include "KitFixture.h"
#include "platform/navigation/ReplanBudget.h"
#include "platform/render/Animator.h"
#include "support/CaseNames.h"

#include <algorithm>
#include <cmath>
#include <fmt/format.h>
#include <functional>
#include <glm/geometric.hpp>

namespace kestrel::platform::testing {
namespace {

using CharacterMotorTest = KitTest;

// A move command counts only for the frame it is given in, so a walker that stops hearing from its
// controller stops walking instead of going on to an old target.
TEST_F(CharacterMotorTest, MoveTargetNotGivenAgainIsDroppedAtTheEndOfThatFrame) {
    SceneObject& walker = Character("walker", {0, 0, 0});
    CharacterMotor& motor = MotorOf(walker);
    int drops = 0;
    motor.SetMoveTargetDroppedCallback([&] { ++drops; });

    motor.InputMoveTo({0, 0, 10}, CharacterMotor::kRun);
    Frames(1);
    EXPECT_TRUE(motor.HasMoveTarget());
    const float afterFirst = walker.GetTransform().GetPosition().z;
    // The engine runs 60 frames a second and kRun is the base speed itself, so one frame covers a
    // sixtieth of the speed.
    EXPECT_NEAR(afterFirst, motor.speed / 60.0f, 1e-4f) << "moved one frame at run speed";
    // The length is what is left of the way after the step, not the length the path was planned
    // with.
    EXPECT_NEAR(motor.MovePathLength(), 10.0f - afterFirst, 1e-4f);

    Frames(1); // no InputMoveTo in this frame
    EXPECT_FALSE(motor.HasMoveTarget());
    EXPECT_EQ(drops, 1);
    EXPECT_FLOAT_EQ(walker.GetTransform().GetPosition().z, afterFirst) << "a dropped target moves nothing";
    EXPECT_FLOAT_EQ(motor.MovePathLength(), 0.0f);

    // The drop is reported on the change from having a target to having none, so further idle
    // frames must not call the callback again.
    Frames(3);
    EXPECT_EQ(drops, 1) << "dropped once";
}

TEST_F(CharacterMotorTest, ReachingTheTargetWhileItIsRenewedIsNoDrop) {
    SceneObject& walker = Character("walker", {0, 0, 0});
    CharacterMotor& motor = MotorOf(walker);
    int drops = 0;
    motor.SetMoveTargetDroppedCallback([&] { ++drops; });
    // The loop lasts one second for a way of 1 m, so the default speed has to be at least 1 m/s.
    // The remaining frames renew a target that has already been reached, and that must not count
    // as a drop.
    for (int frame = 0; frame < 60; ++frame) {
        motor.InputMoveTo({0, 0, 1}, CharacterMotor::kRun);
        Frames(1);
    }
    EXPECT_NEAR(walker.GetTransform().GetPosition().z, 1.0f, 1e-4f);
    EXPECT_EQ(drops, 0);
    EXPECT_FLOAT_EQ(motor.MovePathLength(), 0.0f);
}

TEST_F(CharacterMotorTest, WalksAroundAWallAlongTheNavigationPathToTheTarget) {
    // The wall has to stand before BuildNavigation, because the mesh is built from what exists at
    // that moment.
    Wall({0, 1, 0}, {2, 2, 16}); // x -1..1, z -8..8
    BuildNavigation();
    SceneObject& walker = Character("walker", {-10, 0, 0});
    CharacterMotor& motor = MotorOf(walker);
    const glm::vec3 target(10, 0, 0);
    ASSERT_TRUE(motor.CanMoveTo(target));
    // The target lies within the wall's footprint, so no complete path ends there.
    EXPECT_FALSE(motor.CanMoveTo({0, 0, 0})) << "inside the wall";

    motor.InputMoveTo(target, CharacterMotor::kSprint);
    // This is read before any frame has run, so the path has to be known as soon as the target is
    // given.
    const float planned = motor.MovePathLength();
    // The straight line is 20 m. Round a wall corner at x ±1, z 8 it is at least 2 × √(9² + 8²) +
    // 2, about 26.1 m, so 25 tells the two apart.
    EXPECT_GT(planned, 25.0f) << "around the wall, not through it";
    bool crossedTheWall = false;
    const auto apart = [&] {
        return glm::distance(walker.GetTransform().GetPosition(), target); // feet on the ground
    };
    // The limit of 600 frames, ten seconds, ends the loop if the walker gets stuck. The command is
    // repeated each time round, as the target would be dropped otherwise.
    for (int frame = 0; frame < 600 && apart() > 0.05f; ++frame) {
        motor.InputMoveTo(target, CharacterMotor::kSprint);
        Frames(1);
        const glm::vec3 at = walker.GetTransform().GetPosition();
        // The flag stays set once it is true, so a single frame inside the wall's footprint fails
        // the test even if the walker still arrives.
        crossedTheWall = crossedTheWall || (std::abs(at.x) < 1.0f && std::abs(at.z) < 8.0f);
    }
    EXPECT_NEAR(apart(), 0.0f, 0.05f);
    EXPECT_FALSE(crossedTheWall);
    EXPECT_NEAR(glm::length(motor.MoveDirection()), 1.0f, 1e-4f);
}

TEST_F(CharacterMotorTest, CanMoveToAvoidingChecksEverySegmentOfThePath) {
    Wall({0, 1, 0}, {2, 2, 16});
    BuildNavigation();
    SceneObject& walker = Character("walker", {-10, 0, 0});
    const CharacterMotor& motor = MotorOf(walker);
    const glm::vec3 target(10, 0, 0);
    // The path turns round one end of the wall; find which.
    NavMeshPath path;
    // Start and target lie level with the wall's middle, so both ways round are equally long and
    // either may be chosen. The test asks the mesh instead of assuming one.
    navigation->Mesh().CalculatePath({-10, 0, 0}, target, kAllNavAreas, path);
    // A path round the wall has at least a start, one turn and an end. Corner 1, read next, is
    // then a turn beside the wall and its z gives the side.
    ASSERT_GE(path.Corners().size(), 3u);
    const float side = path.Corners()[1].z > 0.0f ? 1.0f : -1.0f;

    // The avoided point is 1 m beyond the wall's end at z ±8, where the path turns. A radius of 2
    // m reaches the path and one of 0.1 m does not.
    EXPECT_FALSE(motor.CanMoveToAvoiding(target, {0, 0, side * 9.0f}, 2.0f)) << "passes the wall's end";
    EXPECT_TRUE(motor.CanMoveToAvoiding(target, {0, 0, side * 9.0f}, 0.1f));
    // Mirrored to the other end, the point is about 13 m from the nearest part of the path, far
    // outside the 2 m radius.
    EXPECT_TRUE(motor.CanMoveToAvoiding(target, {0, 0, -side * 9.0f}, 2.0f)) << "the other end is far";
    // The point is 2 m past the target, so only the last stretch of the path comes within 3 m. A
    // check that left out the final segment would miss it.
    EXPECT_FALSE(motor.CanMoveToAvoiding(target, {12, 0, 0}, 3.0f)) << "the end point is too near";
    // The avoided point is 30 m away and cannot be the cause, so the refusal has to come from the
    // target inside the wall.
    EXPECT_FALSE(motor.CanMoveToAvoiding({0, 0, 0}, {0, 0, 30}, 1.0f)) << "no complete path";
}

struct SpeedCase {
    float magnitude;
    bool crouched;
    bool slowedDown;
    float metresPerSecond; // with a base speed of 4
};

// GoogleTest finds this by argument type, and PrintToStringParamName turns its output into the
// test's name. Names must be unique within the suite: three cases share kRun, and only the
// suffixes keep them apart.
void PrintTo(const SpeedCase& c, std::ostream* os) {
    *os << kestrel::testing::CaseIdentifier(
        fmt::format("Magnitude{}{}{}", c.magnitude, c.crouched ? "Crouched" : "", c.slowedDown ? "SlowedDown" : ""));
}

class MotorSpeedTest : public KitTest, public ::testing::WithParamInterface<SpeedCase> {};

TEST_P(MotorSpeedTest, MovesAtTheMagnitudeOverTheBaseSpeed) {
    const SpeedCase& c = GetParam();
    // Starting at z -15 leaves room on the ground, which ends at z 20: the fastest case covers 8 m
    // and stops at -7.
    SceneObject& walker = Character("walker", {0, 0, -15});
    CharacterMotor& motor = MotorOf(walker);
    motor.speed = 4.0f;
    // Sixty frames are one second, so the distance covered equals the speed in metres per second.
    for (int frame = 0; frame < 60; ++frame) {
        // The third argument is the minimum duration. With 0 the movement ends with its frame, so
        // it is given anew each time.
        motor.InputMovement({0, 0, 1}, c.magnitude, 0.0f, c.slowedDown);
        // Crouching ends with its frame as well and has to be repeated along with the movement.
        if (c.crouched) {
            motor.InputCrouch();
        }
        Frames(1);
    }
    EXPECT_NEAR(walker.GetTransform().GetPosition().z + 15.0f, c.metresPerSecond, 1e-3f);
    EXPECT_NEAR(motor.CurrentSpeed(), c.metresPerSecond, 1e-2f);
    Frames(1);
    EXPECT_FLOAT_EQ(motor.CurrentSpeed(), 0.0f) << "a movement lasts for the frame it was given in";
}

// Walking halves the base speed of 4 and sprinting doubles it. Crouching and slowing down each
// halve a run, so 4 becomes 2 in both of the last cases.
INSTANTIATE_TEST_SUITE_P(Speeds, MotorSpeedTest,
                         ::testing::Values(SpeedCase{CharacterMotor::kWalk, false, false, 2.0f},
                                           SpeedCase{CharacterMotor::kRun, false, false, 4.0f},
                                           SpeedCase{CharacterMotor::kSprint, false, false, 8.0f},
                                           SpeedCase{CharacterMotor::kRun, true, false, 2.0f},
                                           SpeedCase{CharacterMotor::kRun, false, true, 2.0f}),
                         ::testing::PrintToStringParamName());

TEST_F(CharacterMotorTest, MovementWithAMinimumDurationGoesOnWithoutRepeats) {
    SceneObject& walker = Character("walker", {0, 0, 0});
    CharacterMotor& motor = MotorOf(walker);
    motor.InputMovement({1, 0, 0}, CharacterMotor::kRun, 0.5f);
    // The movement was given once for half a second, but a whole second runs. The distance
    // therefore shows both that it went on by itself and that it stopped.
    Frames(60);
    // The tolerance is one frame's step, since the half second may end a frame earlier or later.
    EXPECT_NEAR(walker.GetTransform().GetPosition().x, motor.speed * 0.5f, motor.speed / 60.0f + 1e-4f);
}

TEST_F(CharacterMotorTest, HeightsAreReportedAndTheCapsuleFollowsThePose) {
    SceneObject& walker = Character("walker", {0, 0, 0});
    CharacterMotor& motor = MotorOf(walker);
    const ListenerRecorder& heard = Heard(walker);
    // The first frame reports both heights once, although nothing has changed yet, so listeners
    // need not ask for the starting values.
    Frames(1);
    ASSERT_EQ(heard.standingHeights.size(), 1u);
    EXPECT_FLOAT_EQ(heard.standingHeights[0], motor.standingHeight);
    ASSERT_EQ(heard.currentHeights.size(), 1u);
    EXPECT_FLOAT_EQ(heard.currentHeights[0], motor.standingHeight);

    motor.InputCrouch();
    Frames(1);
    EXPECT_TRUE(motor.IsCrouching());
    ASSERT_EQ(heard.currentHeights.size(), 2u);
    EXPECT_FLOAT_EQ(heard.currentHeights[1], motor.crouchHeight);
    const Collider::Bounds crouched = walker.FindComponent<CapsuleCollider>()->GetBounds();
    // The 1.8 m capsule shrinks in the ratio of crouch height to standing height. Its centre has
    // to come down too, or the lower end would leave the ground.
    EXPECT_NEAR(crouched.Size().y, 1.8f * motor.crouchHeight / motor.standingHeight, 1e-4f);
    EXPECT_NEAR(crouched.Min.y, 0.0f, 1e-4f) << "feet stay on the ground";

    Frames(2); // crouching is a command of the frame: it ends without repeats
    EXPECT_FALSE(motor.IsCrouching());
    // The three reports are the standing height at start, the crouch height, and the standing
    // height again. Frames without a change add nothing.
    EXPECT_EQ(heard.currentHeights.size(), 3u) << "one report per change";
    EXPECT_EQ(heard.standingHeights.size(), 1u);
}

TEST_F(CharacterMotorTest, EquippingTakesTheEquipTimeAndSelectsByInventoryEntry) {
    SceneObject& soldier = Character("soldier", {0, 0, 0});
    Gun& pistol = GiveGun(soldier);
    Gun& rifle = GiveGun(soldier);
    CharacterMotor& motor = MotorOf(soldier);
    // GiveGun sets startArmed and Character sets the equip time to 0, so both are overridden after
    // those calls and before the first frame, in which the motor starts.
    motor.startArmed = false;
    motor.equipDuration = 0.5f;
    Frames(1);
    EXPECT_TRUE(motor.IsUnequipped());
    EXPECT_EQ(motor.Weapon().Gun.Get(), &pistol) << "entry 0 selected at start";

    // The selection changes at once, but the weapon counts as equipped only when the equip time
    // has passed. In between the motor is neither equipped nor unequipped.
    motor.InputEquip(1);
    EXPECT_EQ(motor.Weapon().Gun.Get(), &rifle);
    EXPECT_EQ(motor.WeaponIndex(), 1);
    EXPECT_FALSE(motor.IsEquipped());
    EXPECT_FALSE(motor.IsUnequipped()) << "drawing";
    // Half a second is 30 frames: after 29 the weapon is still being drawn, and the next frame
    // completes it.
    Frames(FramesOf(0.5) - 1);
    EXPECT_FALSE(motor.IsEquipped());
    Frames(1);
    EXPECT_TRUE(motor.IsEquipped());
    EXPECT_TRUE(rifle.GetSceneObject().IsShownSelf());
    EXPECT_FALSE(pistol.GetSceneObject().IsShownSelf()) << "only the armed weapon is shown";

    motor.InputUnequip();
    // Putting the weapon away takes the equip time too, and the item is hidden by the end of it.
    Frames(FramesOf(0.5));
    EXPECT_TRUE(motor.IsUnequipped());
    EXPECT_FALSE(rifle.GetSceneObject().IsShownSelf());
}

TEST_F(CharacterMotorTest, LookAndAimTurnTheBodyAndTheHead) {
    SceneObject& soldier = Character("soldier", {0, 0, 0});
    CharacterMotor& motor = MotorOf(soldier);
    // At 60 frames a second this is 1.5 degrees a frame. After the first frame the forward x is
    // sin 1.5°, about 0.03, which is below the 0.1 checked there.
    motor.turnSpeed = 90.0f; // a quarter turn takes a second
    const glm::vec3 east(10, 1.8f, 0);
    motor.InputLook(east);
    Frames(1);
    EXPECT_EQ(motor.BodyLookTarget(), east);
    EXPECT_NEAR(glm::distance(motor.HeadDirection(), glm::vec3(1, 0, 0)), 0.0f, 1e-4f) << "the head turns at once";
    EXPECT_LT(soldier.GetTransform().Forward().x, 0.1f) << "the body turns at its speed";
    // With the frame before the loop this makes 61 frames, or up to 91.5 degrees, just enough for
    // the quarter turn.
    for (int frame = 0; frame < 60; ++frame) {
        motor.InputAim(east);
        Frames(1);
    }
    EXPECT_NEAR(soldier.GetTransform().Forward().x, 1.0f, 1e-3f);
    Frames(1);
    // With no command in this frame the look target falls back to a point 100 m ahead of the body,
    // which now faces +x.
    EXPECT_NEAR(glm::distance(motor.BodyLookTarget(), glm::vec3(100, 0, 0)), 0.0f, 0.1f)
        << "without a look command the body looks ahead";
}

TEST_F(CharacterMotorTest, ABodyFacingItsLookTargetIsLeftAsItIsUntilTheTargetMoves) {
    SceneObject& soldier = Character("soldier", {0, 0, 0});
    CharacterMotor& motor = MotorOf(soldier);
    glm::vec3 target(10, 1.8f, 3);
    // The half second has to be enough to turn by about 73 degrees at the default turn speed, so
    // that the body is settled when the epoch is read.
    for (int frame = 0; frame < 30; ++frame) {
        motor.InputLook(target);
        Frames(1);
    }
    // The epoch belongs to the whole engine, so a write to the transform of another object would
    // show here as well.
    const std::uint64_t settled = engine.TransformEpoch();
    const glm::quat facing = soldier.GetTransform().GetRotation();
    for (int frame = 0; frame < 10; ++frame) {
        motor.InputLook(target);
        Frames(1);
    }
    EXPECT_EQ(engine.TransformEpoch(), settled) << "no transform written while the body faces its way";
    // The comparison is exact on purpose: rewriting an almost equal rotation would be a change
    // too.
    EXPECT_EQ(soldier.GetTransform().GetRotation(), facing);

    target = {-10, 1.8f, 0};
    // From about 73 degrees to -90 is 163 degrees in half a second, so the default turn speed must
    // reach some 327 degrees a second.
    for (int frame = 0; frame < 30; ++frame) {
        motor.InputLook(target);
        Frames(1);
    }
    EXPECT_NEAR(soldier.GetTransform().Forward().x, -1.0f, 1e-3f) << "a moved target turns the body again";
}

TEST_F(CharacterMotorTest, AnAnimatorThatAppearsBelowTheCharacterAfterStartIsFound) {
    struct Case {
        const char* name;
        // Makes an animator appear below walker; hidden is a hidden object with one, made before.
        std::function<void(SceneObject& walker, SceneObject& hidden)> appear;
    };
    const std::vector<Case> cases{
        {"added to a new child",
         [this](SceneObject& walker, SceneObject&) {
             engine.CreateObject("body", &walker.GetTransform()).AddComponent<Animator>();
         }},
        {"a hidden child shown", [](SceneObject&, SceneObject& hidden) { hidden.SetShown(true); }},
        {"moved under the character",
         [](SceneObject& walker, SceneObject& hidden) {
             hidden.SetShown(true);
             hidden.GetTransform().SetParent(&walker.GetTransform());
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SceneObject& walker = Character("walker", {0, 0, 0});
        // Only this case needs the hidden object below the walker from the start. In the others it
        // stands alone, so that it cannot be found before its time.
        const bool child = std::string(c.name) == "a hidden child shown";
        SceneObject& hidden = engine.CreateObject("hidden body", child ? &walker.GetTransform() : nullptr);
        // Hiding comes before the animator is added, so the animator has not been on a shown
        // object before the case acts.
        hidden.SetShown(false);
        auto& later = hidden.AddComponent<Animator>();
        CharacterMotor& motor = MotorOf(walker);
        // These frames let the motor start and run without an animator, so one that is looked up
        // only at start would be missed.
        for (int frame = 0; frame < 5; ++frame) {
            motor.InputMoveTo({0, 0, 10}, CharacterMotor::kRun);
            Frames(1);
        }
        c.appear(walker, hidden);
        // The command has to be given for this frame too, or the walker would stand still and the
        // animator would get no running speed.
        motor.InputMoveTo({0, 0, 10}, CharacterMotor::kRun);
        Frames(1);
        Animator* found = walker.FindComponentBelow<Animator>();
        ASSERT_NE(found, nullptr);
        EXPECT_NEAR(found->GetFloat("Speed"), motor.speed, 1e-3f);
        // The first case makes an animator of its own, while the other two bring out the one
        // prepared above.
        EXPECT_EQ(found == &later, !std::string(c.name).starts_with("added"));
        // The cases share one engine and the next walker is placed on the same spot, so this one
        // is taken out of play first.
        walker.SetShown(false);
        hidden.SetShown(false);
    }
}

// Standing walkers (speed 0) whose targets drift away along +x by 0.1 m a frame: the path they
// hold ends where the target was when it was planned, so its length tells whether it was planned
// again.
class ReplanTest : public KitTest {
protected:
    static constexpr float kDrift = 0.1f;

    // The mesh covers the open ground without walls, so planned paths are straight and their
    // length is simply the distance to the planned end.
    void SetUp() override { BuildNavigation(); }

    CharacterMotor& StandingWalker(glm::vec3 at) {
        CharacterMotor& motor = MotorOf(Character("walker", at));
        motor.speed = 0.0f;
        return motor;
    }
    // Drives the walkers toward their targets plus the drift of frames, for frames frames.
    void Drift(const std::vector<CharacterMotor*>& walkers, const std::vector<glm::vec3>& targets, int& frames,
               int count) {
        // The caller's count of frames goes on across calls, so the drift never jumps back. The
        // first frame has a drift of 0, and the nth has (n - 1) × 0.1 m.
        for (int frame = 0; frame < count; ++frame, ++frames) {
            for (std::size_t i = 0; i < walkers.size(); ++i) {
                walkers[i]->InputMoveTo(targets[i] + glm::vec3(kDrift * static_cast<float>(frames), 0, 0),
                                        CharacterMotor::kWalk);
            }
            Frames(1);
        }
    }
};

TEST_F(ReplanTest, APathIsPlannedAgainOnceTheTargetMovedByAShareOfTheWayToIt) {
    struct Case {
        const char* name;
        float distance;
        int frames;
        bool planned;
    };
    // A re-plan falls due when the target has moved by more than a tenth of the way to it. For 15
    // m, a drift of 1.5 m is below 1.65 m, while 3 m is above 1.8 m. For 3 m, a drift of 0.6 m is
    // above 0.36 m.
    for (const Case& c : {Case{"a far target that moved 1.5 m keeps its path", 15.0f, 15, false},
                          Case{"a far target that moved 3 m is planned again", 15.0f, 30, true},
                          Case{"a near target that moved 0.6 m is planned again", 3.0f, 6, true}}) {
        SCOPED_TRACE(c.name);
        CharacterMotor& motor = StandingWalker({-12, 0, 0});
        const glm::vec3 target(-12.0f + c.distance, 0, 0);
        int frames = 0;
        // One frame more than the case names, because the first one has no drift: 16 frames end at
        // 1.5 m.
        Drift({&motor}, {target}, frames, c.frames + 1);
        // The walker stands still, so a kept path keeps its first length. The 5 cm margin is half
        // of one frame's drift.
        EXPECT_EQ(motor.MovePathLength() > c.distance + 0.05f, c.planned) << motor.MovePathLength();
        motor.GetSceneObject().SetShown(false);
    }
}

TEST_F(ReplanTest, RePlansPastTheFrameBudgetWaitForTheNextFrameInSceneOrder) {
    // Four walkers more than one frame's budget, so some are sure to wait.
    const int count = ReplanBudget::kPerFrame + 4;
    std::vector<CharacterMotor*> walkers;
    std::vector<glm::vec3> targets;
    for (int i = 0; i < count; ++i) {
        const float z = -10.0f + static_cast<float>(i);
        walkers.push_back(&StandingWalker({-12, 0, z}));
        // All walkers have the same 15 m to go and the same drift, so their re-plans fall due in
        // the same frame and compete for the budget.
        targets.emplace_back(3, 0, z);
    }
    const auto planned = [&] {
        std::vector<bool> again;
        for (const CharacterMotor* walker : walkers) {
            again.push_back(walker->MovePathLength() > 15.05f);
        }
        return again;
    };
    int frames = 0;
    Drift(walkers, targets, frames, 1);
    // It stops at the first frame in which the front walker has a new path. That one is first in
    // scene order, so it is served as soon as re-plans fall due.
    while (frames < 60 && !planned().front()) {
        Drift(walkers, targets, frames, 1);
    }
    std::vector<bool> expected(static_cast<std::size_t>(count), true);
    std::fill(expected.begin() + ReplanBudget::kPerFrame, expected.end(), false);
    EXPECT_EQ(planned(), expected) << "the budget's worth in the frame they fell due, the first in scene order";
    // The walkers already served have only 0.1 m of new drift and ask for nothing, so the fresh
    // budget is left for the four that waited.
    Drift(walkers, targets, frames, 1);
    EXPECT_EQ(planned(), std::vector<bool>(static_cast<std::size_t>(count), true)) << "the rest in the next";
}

// Spends the whole re-plan budget in every frame before any motor asks for it.
struct BudgetDrain : Component {
    // Has to be set before the first frame, since Update uses it without a check.
    NavigationSystem* navigation = nullptr;

protected:
    void Update() override {
        // Take gives out one re-plan at a time and returns false once the frame's budget is used
        // up, which ends the loop.
        while (navigation->Replans().Take()) {
        }
    }
};

TEST_F(ReplanTest, ARePlanHeldBackForTheMostFramesIsMadeWithoutTheBudget) {
    // The drain is created before the walker so that it comes first in scene order and empties the
    // budget before the motor asks.
    engine.CreateObject("drain").AddComponent<BudgetDrain>().navigation = navigation;
    CharacterMotor& motor = StandingWalker({-12, 0, 0});
    const glm::vec3 target(3, 0, 0);
    int frames = 0;
    int due = 0; // frames in which the re-plan was due, the one that made it included
    Drift({&motor}, {target}, frames, 1);
    // With no budget at all, only the limit on waiting can lengthen the path. The 60 frames keep
    // the loop from running on if that never happens.
    while (frames < 60 && motor.MovePathLength() < 15.05f) {
        Drift({&motor}, {target}, frames, 1);
        // Due once the target moved by more than a tenth of the way: 1.7 m, from the 18th frame.
        due += frames > 17 ? 1 : 0;
    }
    EXPECT_EQ(due, ReplanBudget::kMostHeldFrames + 1) << "held back for the most frames, then made";
}

} // namespace
} // namespace kestrel::platform::testing
