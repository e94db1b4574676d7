// The "Detect" folder and QueryActors on the test actor: who and what is found, in which order
// the success values come, and what sight, teams, grenade fuses and blast radii leave out.

#include "ai/actions/DetectActions.h"

#include "ai/actions/ActionRig.h"
#include "ai/actions/QueryActors.h"

#include <gtest/gtest.h>

namespace kestrel::ai::test {
namespace {

// Keeps the array's order, so comparing the outcome with a list also checks the order of the
// finds.
std::vector<ObjectRef> Objects(const Value& array) {
    std::vector<ObjectRef> objects;
    for (const Value& element : array.Elements()) {
        objects.push_back(element.SceneObject());
    }
    return objects;
}

// Self at the origin on side 0; a friend at 3 m, enemies at 5 m and 9 m, a hidden enemy at 4 m
// (everything taller than 1 m at z = 4 is hidden) and an enemy beyond the 40 m view distance.
class DetectActorsTest : public ::testing::Test {
protected:
    // The references are bound from calls on rig, so rig has to stay declared before them: members
    // are initialised in declaration order, whatever this list says.
    DetectActorsTest()
        : ally(rig.AddCharacter(glm::vec3(0, 0, 3), 0)), near(rig.AddCharacter(glm::vec3(5, 0, 0), 1)),
          far(rig.AddCharacter(glm::vec3(0, 0, 9), 1)), hidden(rig.AddCharacter(glm::vec3(0, 0, 4), 1)),
          distant(rig.AddCharacter(glm::vec3(0, 0, 60), 1)) {
        // Only points at z = 4 and above 1 m are blocked. The hidden enemy stands exactly there,
        // so moving it or changing the height at which detection looks would bring it into view.
        rig.queries.Sight = [](glm::vec3, glm::vec3 point) { return !(point.z == 4.0f && point.y > 1.0f); };
    }

    ActionRig rig;
    testing::TestActor& ally;
    testing::TestActor& near;
    testing::TestActor& far;
    testing::TestActor& hidden;
    testing::TestActor& distant;
};

TEST_F(DetectActorsTest, FindsTheVisibleCharactersOfTheTeamWithClosestAndAverage) {
    struct Case {
        ActorTeam Team;
        std::vector<testing::TestActor*> Found;
        testing::TestActor* Closest;
    };
    // Found is in the order the fixture added the characters, not by distance. The hidden enemy at
    // 4 m and the one at 60 m belong to no case.
    const Case cases[] = {{ActorTeam::Enemy, {&near, &far}, &near},
                          {ActorTeam::Friendly, {&ally}, &ally},
                          {ActorTeam::All, {&ally, &near, &far}, &ally}};
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.Team));
        DetectActors detect;
        detect.Team = Value(c.Team);
        detect.ObstacleIgnoreDistance = Value(2.5f);
        const AIResult result = rig.Update(detect);
        ASSERT_EQ(result.Type, AIResultType::Success);
        ASSERT_EQ(result.Values.size(), 3u);
        EXPECT_EQ(result.Values[0].Type, ValueType::Array);
        EXPECT_EQ(result.Values[0].SubType, ValueType::SceneObject);
        std::vector<ObjectRef> expected;
        glm::vec3 sum(0.0f);
        for (testing::TestActor* actor : c.Found) {
            expected.push_back(actor->SceneObject());
            // The average is worked out from the same actors: for the enemies it is (5, 0, 9) / 2
            // = (2.5, 0, 4.5).
            sum += actor->Position();
        }
        EXPECT_EQ(Objects(result.Values[0]), expected);
        EXPECT_EQ(result.Values[1].SceneObject(), c.Closest->SceneObject());
        EXPECT_EQ(result.Values[2].Type, ValueType::Vector3);
        EXPECT_EQ(result.Values[2].Vector3(), sum / static_cast<float>(c.Found.size()));
        // Shows that the node's setting reached the sight query.
        EXPECT_EQ(rig.queries.LastObstacleIgnoreDistance, 2.5f);
    }
}

TEST_F(DetectActorsTest, SingleActorGivesTheClosestAndNoneWhenNothingIsSeen) {
    DetectSingleActor single;
    single.Team = Value(ActorTeam::Enemy);
    const AIResult result = rig.Update(single);
    ASSERT_EQ(result.Type, AIResultType::Success);
    ASSERT_EQ(result.Values.size(), 1u);
    // The hidden enemy is closer, 4 m against 5 m, but closeness counts only among those seen.
    EXPECT_EQ(result.Values[0].SceneObject(), near.SceneObject());

    // Replaces the fixture's sight test for the rest of this test, so nobody can be seen and both
    // detections fail instead of succeeding with empty values.
    rig.queries.Sight = [](glm::vec3, glm::vec3) { return false; };
    EXPECT_EQ(rig.Update(single).Type, AIResultType::Failure);
    EXPECT_EQ(rig.Update(DetectActors()).Type, AIResultType::Failure);
}

TEST_F(DetectActorsTest, TheDeadCountOnlyWithIncludeDead) {
    near.Alive = false;
    DetectActors detect;
    detect.Team = Value(ActorTeam::Enemy);
    // The dead are left out by default; the fallen enemy returns to its old place ahead of the
    // other once IncludeDead is set.
    EXPECT_EQ(Objects(rig.Update(detect).Values[0]), std::vector<ObjectRef>{far.SceneObject()});
    detect.IncludeDead = Value(true);
    EXPECT_EQ(Objects(rig.Update(detect).Values[0]), (std::vector<ObjectRef>{near.SceneObject(), far.SceneObject()}));
}

// QueryActors doesn't ask for sight: the hidden enemy is in the array and, at 4 m, is also the
// closest. Only the one at 60 m is left out.
TEST_F(DetectActorsTest, QueryActorsTakesEveryoneOfTheTeamWithinTheDistanceSeenOrNot) {
    QueryActors query;
    query.Team = Value(ActorTeam::Enemy);
    query.Distance = Value(10.0f);
    const AIResult result = rig.Update(query);
    ASSERT_EQ(result.Type, AIResultType::Success);
    EXPECT_EQ(Objects(result.Values[0]),
              (std::vector<ObjectRef>{near.SceneObject(), far.SceneObject(), hidden.SceneObject()}));
    EXPECT_EQ(result.Values[1].SceneObject(), hidden.SceneObject());
    // The closest enemy is at 4 m, so a radius of 2 m finds nobody, which is a failure and not an
    // empty success.
    query.Distance = Value(2.0f);
    EXPECT_EQ(rig.Update(query).Type, AIResultType::Failure);
}

TEST_F(DetectActorsTest, AFreshDetectionReusesTheNodesArrayAndCountsOnlyItsOwnFinds) {
    DetectActors detect;
    const AIResult first = rig.Update(detect);
    detect.Team = Value(ActorTeam::Friendly);
    const AIResult second = rig.Update(detect);
    // Both results refer to the same array, so the second update also changes what the first
    // result shows. A caller that wants to keep earlier finds has to copy them first.
    EXPECT_EQ(second.Values[0].Array, first.Values[0].Array);
    EXPECT_EQ(Objects(second.Values[0]), std::vector<ObjectRef>{ally.SceneObject()});
}

TEST(DetectGrenadesTest, ThreateningBurningGrenadesInSight) {
    ActionRig rig;
    // The numbers after the position are the time left and the blast radius: this one is 3 m away
    // with a radius of 5, so it threatens.
    testing::TestGrenade& close = rig.grenades.Add(glm::vec3(0, 0, 3), 1.0f, 5.0f);
    rig.grenades.Add(glm::vec3(0, 0, 8), 1.0f, 5.0f); // its blast does not reach
    rig.grenades.Add(glm::vec3(2, 0, 0), 3.0f, 5.0f); // more than TimeThreshold left
    // Within reach and short of time, but not activated, so it stays out of every count below.
    rig.grenades.Add(glm::vec3(-2, 0, 0), 1.0f, 5.0f).Activated = false;
    testing::TestGrenade& behind = rig.grenades.Add(glm::vec3(0, 0, -4), 0.5f, 5.0f);

    DetectGrenades detect;
    AIResult result = rig.Update(detect);
    ASSERT_EQ(result.Type, AIResultType::Success);
    EXPECT_EQ(Objects(result.Values[0]), (std::vector<ObjectRef>{close.SceneObject(), behind.SceneObject()}));
    EXPECT_EQ(result.Values[1].SceneObject(), close.SceneObject());
    // The mean of z = 3 and z = -4.
    EXPECT_EQ(result.Values[2].Vector3(), glm::vec3(0, 0, -0.5f));

    detect.OnlyThreatening = Value(false);
    detect.TimeThreshold = Value(5.0f);
    // Dropping the threat test admits the grenade at 8 m, and the longer threshold admits the one
    // with 3 s left: four of the five, without the inactive one.
    EXPECT_EQ(rig.Update(detect).Values[0].Count(), 4);

    // Only points with z above 0 can be seen now, which leaves the grenades at 3 m and 8 m.
    rig.queries.Sight = [](glm::vec3, glm::vec3 point) { return point.z > 0.0f; };
    detect.ObstacleIgnoreDistance = Value(0.5f);
    result = rig.Update(detect);
    EXPECT_EQ(result.Values[0].Count(), 2);
    EXPECT_EQ(rig.queries.LastObstacleIgnoreDistance, 0.5f);
}

} // namespace
} // namespace kestrel::ai::test
