/*
 * Runs the movement actions against a small test world and checks the commands they give and the
 * result they report. A test sets a position, calls Enter where the action needs a starting
 * record, then Update, and places the character by hand before the next Update, since a command is
 * only recorded and moves no one. What an action remembers between updates, such as the covered
 * distance or the chosen point, lives in one ActionState that the test passes in each time. Walls,
 * blocked lines and random draws come from the world's scripted queries and seeded scene.
 */
#include "ActionWorld.h"
#include "ai/actions/Approach.h"
#include "ai/actions/MaintainDistance.h"
#include "ai/actions/MaintainDistanceExtension.h"
#include "ai/actions/Move.h"
#include "ai/actions/MoveDistanceFrom.h"
#include "ai/actions/MoveFrom.h"
#include "ai/actions/MoveTo.h"
#include "ai/actions/MoveToRandomAgainst.h"
#include "ai/actions/MoveToRandomFrom.h"
#include "ai/actions/MoveTowards.h"

#include <gtest/gtest.h>

namespace kestrel::ai::test {
namespace {

Value At(glm::vec3 position) {
    return Value(position, ValueType::Vector3);
}

class MovementActions : public ::testing::Test {
protected:
    ActionWorld m_world;
    ActionState m_values;

    // Passes the same m_values each time, so what one update records is seen by the next. It does
    // not call Enter: a test whose action measures from a starting point must do that first.
    template <class A> AIResult Run(const A& action) { return action.Update(m_world.Ai(), 0, m_values); }
    // Also drops the recorded commands, so the checks that follow see only those of later updates.
    void MoveSelfTo(glm::vec3 position) {
        m_world.Self.Body.Position = position;
        m_world.Self.Commands.clear();
    }
};

// The limits themselves belong to the calmer side: exactly 6 still follows at speed 1 and only
// 6.01 charges at 2, while exactly 2.5 and exactly 1 both stand still. At 0.99 the character backs
// away at 0.5.
TEST_F(MovementActions, MaintainDistanceChargesFollowsBacksAwayOrStands) {
    struct Case {
        float Distance;
        const char* Command;
        float Speed;
    };
    // Defaults: MinDistance 1, MaxDistance 2.5, ChargeDistance 6.
    const Case cases[] = {{6.01f, "InputMoveTo", 2.0f}, {6.0f, "InputMoveTo", 1.0f}, {2.51f, "InputMoveTo", 1.0f},
                          {2.5f, nullptr, 0.0f},        {1.0f, nullptr, 0.0f},       {0.99f, "InputMovement", 0.5f}};
    MaintainDistance keep;
    MaintainDistanceExtension extension;
    for (const Case& c : cases) {
        keep.Position = At({0.0f, 0.0f, c.Distance});
        extension.Position = keep.Position;
        // Form 0 is the action and form 1 the extension; both must give the same command at the
        // same distance.
        for (int form = 0; form < 2; ++form) {
            MoveSelfTo(glm::vec3(0.0f));
            if (form == 0) {
                EXPECT_EQ(Run(keep).Type, AIResultType::Hold);
            } else {
                ExtensionState state;
                extension.Update(m_world.Ai(), 0, state);
            }
            const auto& commands = m_world.Self.Commands;
            if (c.Command == nullptr) {
                EXPECT_TRUE(commands.empty()) << "at " << c.Distance;
                // Standing still gives no command, so there is no commands[0] to look at.
                continue;
            }
            ASSERT_EQ(commands.size(), 1u) << "at " << c.Distance;
            EXPECT_EQ(commands[0].Name, c.Command) << "at " << c.Distance;
            EXPECT_FLOAT_EQ(commands[0].Number, c.Speed) << "at " << c.Distance;
            // The std::string makes this a comparison of text; two const char pointers would
            // compare addresses.
            if (c.Command == std::string("InputMovement")) {
                EXPECT_EQ(commands[0].Vector, glm::vec3(0.0f, 0.0f, -1.0f)) << "straight away";
            }
        }
    }
}

TEST_F(MovementActions, MoveDistanceFromCountsOnlyMovementAwayFromThePosition) {
    MoveDistanceFrom from;
    // Far behind, so the way away stays +z however the character is pushed.
    from.Position = At({0.0f, 0.0f, -1000.0f});
    from.Distance = Value(1.0f);
    from.Enter(m_world.Ai(), 0, m_values);
    EXPECT_EQ(Run(from).Type, AIResultType::Hold);
    EXPECT_EQ(m_world.Self.Commands.back().Vector, glm::vec3(0.0f, 0.0f, 1.0f));

    // From (3, 0, 0) the way away is (3, 0, 1000) normalised, whose x is about 0.003. A sideways
    // push of 3 thus counts for 0.009 at most, within the tolerance below.
    MoveSelfTo({3.0f, 0.0f, 0.0f}); // pushed sideways: next to nothing counts
    EXPECT_EQ(Run(from).Type, AIResultType::Hold);
    EXPECT_NEAR(m_values.Covered, 0.0f, 0.01f);
    MoveSelfTo({3.0f, 0.0f, 0.0f}); // a blocked line: the character does not move, and so holds on
    EXPECT_EQ(Run(from).Type, AIResultType::Hold);
    MoveSelfTo({3.0f, 0.0f, -0.5f}); // pushed back: counts against
    EXPECT_EQ(Run(from).Type, AIResultType::Hold);
    EXPECT_NEAR(m_values.Covered, -0.5f, 0.01f);
    // The character had fallen back to about -0.5 and now gains 1.5 along +z, which makes about 1
    // and meets the Distance.
    MoveSelfTo({3.0f, 0.0f, 1.0f});
    EXPECT_EQ(Run(from).Type, AIResultType::Finish);
}

TEST_F(MovementActions, MoveAndMoveTowardsFinishAfterTheDistanceAlongTheirDirection) {
    Move move;
    move.Direction = Value(ai::Direction::Right);
    move.Distance = Value(2.0f);
    move.Enter(m_world.Ai(), 0, m_values);
    EXPECT_EQ(Run(move).Type, AIResultType::Hold);
    EXPECT_NEAR(m_world.Self.Commands.back().Vector.x, 1.0f, 1e-5f);
    // At 1.99 of 2 the action still holds, and exactly 2 finishes it: reaching the distance is
    // enough.
    MoveSelfTo({1.99f, 0.0f, 0.0f});
    EXPECT_EQ(Run(move).Type, AIResultType::Hold);
    MoveSelfTo({2.0f, 0.0f, 0.0f});
    EXPECT_EQ(Run(move).Type, AIResultType::Finish);

    // The record still holds the 2 units covered by Move, so it is emptied and the character put
    // back before the next action enters.
    m_values = {};
    MoveSelfTo(glm::vec3(0.0f));
    MoveTowards towards;
    towards.Position = At({0.0f, 0.0f, 10.0f});
    towards.Facing = Value(CharacterFacing::Back);
    towards.Enter(m_world.Ai(), 0, m_values);
    EXPECT_EQ(Run(towards).Type, AIResultType::Hold);
    ASSERT_EQ(m_world.Self.CommandNames(), (std::vector<std::string>{"InputLook", "InputMovement"}));
    // Facing is relative to the movement and not to the body: moving along +z while facing back
    // means looking at a point 100 away along -z.
    EXPECT_EQ(m_world.Self.Commands[0].Vector, glm::vec3(0.0f, 0.0f, -100.0f)) << "facing back from the move";
    MoveSelfTo({0.0f, 0.0f, 1.0f});
    EXPECT_EQ(Run(towards).Type, AIResultType::Finish);
}

TEST_F(MovementActions, MoveToFinishesWithinAHandOfThePointAndAStepOfItsHeight) {
    MoveTo to;
    to.Position = At({0.0f, 0.0f, 5.0f});
    to.Speed = Value(CharacterSpeed::Sprint);
    struct Case {
        glm::vec3 Self;
        AIResultType Result;
    };
    // Height and ground distance are judged apart. 0.29 off with a height of exactly 1 finishes;
    // 1.01 high fails even right above the point, and so does 0.3 off at the right height. The
    // commands are cleared before each case, so the speed check also shows that the update that
    // finishes still gives its move command.
    for (const Case& c :
         {Case{{0.0f, 0.0f, 0.0f}, AIResultType::Hold}, Case{{0.0f, 1.0f, 4.71f}, AIResultType::Finish},
          Case{{0.0f, 1.01f, 5.0f}, AIResultType::Hold}, Case{{0.3f, 0.0f, 5.0f}, AIResultType::Hold}}) {
        MoveSelfTo(c.Self);
        EXPECT_EQ(Run(to).Type, c.Result) << c.Self.x << " " << c.Self.y << " " << c.Self.z;
        EXPECT_FLOAT_EQ(m_world.Self.Commands.back().Number, 2.0f);
    }
    MoveFrom from;
    from.Position = At({0.0f, 0.0f, 5.0f});
    MoveSelfTo(glm::vec3(0.0f));
    // MoveFrom has no distance to cover here, so it just keeps moving away and holds.
    EXPECT_EQ(Run(from).Type, AIResultType::Hold);
    EXPECT_EQ(m_world.Self.Commands.back().Vector, glm::vec3(0.0f, 0.0f, -1.0f));
}

// The target hides behind a low wall facing the character; only the wall's left end (+x) is open.
class ApproachAroundCover : public MovementActions {
protected:
    glm::vec3 m_target{0.0f, 0.0f, 10.0f};
    LineCover* m_wall = nullptr;
    Approach m_approach;

    void SetUp() override {
        m_world.Self.Body.Position = {0.5f, 0.0f, 0.0f};
        // The world takes ownership of the wall; m_wall only refers to it, so that a test can
        // change which ends are open.
        m_wall = &m_world.Add(
            std::make_unique<LineCover>(glm::vec3(0.0f, 0.0f, 9.5f), glm::vec3(0.0f, 0.0f, -1.0f), 1.0f, 1.0f));
        m_wall->IsOpenRight = false;
        m_approach.Position = At(m_target);
    }
};

TEST_F(ApproachAroundCover, GoesPastTheOpenEndThenToTheTarget) {
    m_approach.Enter(m_world.Ai(), 0, m_values);
    EXPECT_EQ(m_values.ApproachPosition, glm::vec3(4.0f, 0.0f, 9.5f));
    EXPECT_EQ(Run(m_approach).Type, AIResultType::Hold);
    EXPECT_FLOAT_EQ(m_world.Self.Commands.back().Number, 1.0f) << "runs while far";

    // This is 0.49 from the side point, close enough to count as reached. That update drops the
    // cover and aims at the target itself, but still holds; finishing is left to a later one.
    MoveSelfTo({4.0f, 0.0f, 9.01f});
    EXPECT_EQ(Run(m_approach).Type, AIResultType::Hold);
    EXPECT_FLOAT_EQ(m_world.Self.Commands.back().Number, 0.5f) << "walks when near";
    EXPECT_FALSE(m_values.ApproachCover) << "side point reached";
    EXPECT_EQ(m_values.ApproachPosition, m_target);

    MoveSelfTo({0.0f, 0.0f, 9.91f});
    EXPECT_EQ(Run(m_approach).Type, AIResultType::Finish);
}

TEST_F(ApproachAroundCover, BlockedSidePointComesInHalfWayOrTheCoverIsPassedBy) {
    // Lines that start at the usual side point, x = 4, are blocked, while those from x = 2.5 are
    // free. Both numbers fit an offset from x = 1: first 3, then half of it, 1.5.
    m_world.Queries.Obstructed = [](glm::vec3 from, glm::vec3) { return from.x > 3.0f; };
    m_approach.Enter(m_world.Ai(), 0, m_values);
    EXPECT_EQ(m_values.ApproachPosition, glm::vec3(2.5f, 0.0f, 9.5f));

    m_world.Queries.Obstructed = [](glm::vec3, glm::vec3) { return true; };
    // Without this the cover and point from the first Enter would still be in the record, and the
    // checks could not tell an old choice from a new one.
    m_values = {};
    m_approach.Enter(m_world.Ai(), 0, m_values);
    EXPECT_EQ(m_values.ApproachPosition, m_target);
    EXPECT_FALSE(m_values.ApproachCover);
}

// A shift of the target by less than 0.5 keeps the chosen point. A larger one makes a new choice,
// but the recorded cover stays even when that finds nothing, and while it stays the action cannot
// finish. At 0.9 from the target the stop distance of 1 is met and it still holds; at 0.4 the
// cover is dropped, and only the update after that finishes.
TEST_F(ApproachAroundCover, MovedTargetKeepsTheCoverUntilTheCharacterIsNearTheTarget) {
    m_approach.Enter(m_world.Ai(), 0, m_values);
    m_approach.Position = At(m_target + glm::vec3(0.0f, 0.0f, 0.49f));
    m_world.Queries.Obstructed = [](glm::vec3, glm::vec3) { return true; }; // a new choice would find nothing
    EXPECT_EQ(Run(m_approach).Type, AIResultType::Hold);
    EXPECT_EQ(m_values.ApproachPosition, glm::vec3(4.0f, 0.0f, 9.5f)) << "moved less than 0.5: same point";

    const glm::vec3 open{0.0f, 0.0f, -5.0f};
    m_approach.Position = At(open);
    m_approach.StopDistance = Value(1.0f);
    MoveSelfTo(open + glm::vec3(0.9f, 0.0f, 0.0f));
    EXPECT_EQ(Run(m_approach).Type, AIResultType::Hold) << "the cover is still recorded";
    EXPECT_EQ(m_values.ApproachPosition, open);
    EXPECT_EQ(Run(m_approach).Type, AIResultType::Hold) << "within the stop distance, but not within 0.5";
    MoveSelfTo(open + glm::vec3(0.4f, 0.0f, 0.0f));
    EXPECT_EQ(Run(m_approach).Type, AIResultType::Hold) << "the cover is let go";
    EXPECT_FALSE(m_values.ApproachCover);
    EXPECT_EQ(Run(m_approach).Type, AIResultType::Finish);
}

TEST_F(MovementActions, RandomPointAgainstKeepsTheGroundInSight) {
    MoveToRandomAgainst random;
    random.SightGround = At({0.0f, 0.0f, 10.0f});
    // Only points right of the character see the ground.
    m_world.Queries.Obstructed = [](glm::vec3 from, glm::vec3) { return from.x < 0.0f; };
    // Eight seeds give eight different series of draws, so the limits are tested on more than one
    // lucky point. The 1e-4 allows for rounding at both ends of the range from 2 to 10.
    for (std::uint32_t seed = 1; seed <= 8; ++seed) {
        m_world.Scene.Draws.Seed(seed);
        ASSERT_TRUE(random.FindNew(m_world.Ai(), m_values)) << seed;
        const float distance = glm::distance(m_values.Position, glm::vec3(0.0f));
        EXPECT_GE(m_values.Position.x, 0.0f) << seed;
        EXPECT_TRUE(distance >= 2.0f - 1e-4f && distance <= 10.0f + 1e-4f) << seed;
    }
    m_world.Queries.Obstructed = [](glm::vec3, glm::vec3) { return true; };
    EXPECT_FALSE(random.FindNew(m_world.Ai(), m_values));
    // Even when nothing is found, Position is written, with the character's own place. The update
    // after it then finishes rather than fails.
    EXPECT_EQ(m_values.Position, glm::vec3(0.0f)) << "stays where it stands";
    EXPECT_EQ(Run(random).Type, AIResultType::Finish);

    random.MaintainSight = Value(false);
    // With sight switched off, neither this tiny sight distance nor the blocked lines, which are
    // still in force, may rule out a point.
    random.SightDistance = Value(0.1f);
    EXPECT_TRUE(random.FindNew(m_world.Ai(), m_values)) << "sight ignored";
}

TEST_F(MovementActions, SameSeedTakesTheSamePoint) {
    MoveToRandomFrom random;
    ActionWorld other;
    // Each world draws from its own scene and each call writes its own record, so equal points can
    // only come from equal seeds. Another draw before FindNew in just one of the worlds would
    // break the match.
    ActionState otherValues;
    m_world.Scene.Draws.Seed(42);
    other.Scene.Draws.Seed(42);
    ASSERT_TRUE(random.FindNew(m_world.Ai(), m_values));
    ASSERT_TRUE(random.FindNew(other.Ai(), otherValues));
    EXPECT_EQ(m_values.Position, otherValues.Position);
}

// The neighbour stands 0.005 from the spot, inside both ranges tried. A range of 0.01 nevertheless
// reports the spot as free, and only 0.02 really looks for others.
TEST_F(MovementActions, IsBusyOnlyPastTheSmallestRange) {
    TestActor neighbour({3.0f, 0.0f, 0.0f});
    m_world.Queries.Crowd.Characters = {&neighbour, &m_world.Self};
    const glm::vec3 spot{3.0f, 0.0f, 0.005f};
    EXPECT_FALSE(MoveToRandomAgainst::IsBusy(m_world.Ai(), m_world.Self, spot, 0.01f));
    EXPECT_TRUE(MoveToRandomAgainst::IsBusy(m_world.Ai(), m_world.Self, spot, 0.02f));
    // The character stands exactly on this spot and the neighbour is 3 away, beyond the range of
    // 2, so only the character itself could make it busy.
    EXPECT_FALSE(MoveToRandomAgainst::IsBusy(m_world.Ai(), m_world.Self, glm::vec3(0.0f), 2.0f)) << "not itself";
    neighbour.Alive = false;
    EXPECT_FALSE(MoveToRandomAgainst::IsBusy(m_world.Ai(), m_world.Self, spot, 0.02f)) << "not the dead";
}

TEST_F(MovementActions, RandomPointFromFailsWhenNothingCanBeReached) {
    MoveToRandomFrom random;
    m_world.Self.Reachable = false;
    EXPECT_EQ(Run(random).Type, AIResultType::Failure);
    // The failed update leaves the record usable: with the same m_values the next one chooses a
    // point, marks the action as started and sets off at speed 1, without an Enter in between.
    m_world.Self.Reachable = true;
    EXPECT_EQ(Run(random).Type, AIResultType::Hold);
    EXPECT_TRUE(m_values.HasStarted);
    EXPECT_EQ(m_world.Self.Commands.back().Name, "InputMoveTo");
    EXPECT_FLOAT_EQ(m_world.Self.Commands.back().Number, 1.0f);
}

} // namespace
} // namespace kestrel::ai::test
