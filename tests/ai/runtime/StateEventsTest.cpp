// State events: the reactions to hits, sounds and deaths, the pending death, resurrection and spawn
// lists, and death and resurrection of the character itself.

#include "ai/runtime/PerceptionFixtures.h"
#include "support/CaseNames.h"

#include <gtest/gtest.h>

namespace kestrel::ai::test {
namespace {

using kestrel::testing::PrintTo;

using EventList = std::vector<AIEvent>;

// Vector values are built with an explicit type tag, and this fixes it to Vector3 so that the
// events below carry a plain point or direction.
Value At(glm::vec3 position) {
    return {position, ValueType::Vector3};
}

// No frame is run here, so the target can come from the hit alone. An attacker that can be told to
// be an enemy becomes the target; any other source leaves the target empty and sends the character
// to search where it was struck.
TEST_F(PerceptionTest, HitByEnemyTargetsItAndHitByUnknownSearchesAtTheHit) {
    testing::TestActor& enemy = AddCharacter({0.0f, 0.0f, 30.0f}, 1);
    testing::TestSceneObject stone({0.0f, 0.0f, 3.0f});
    Start();
    const glm::vec3 hit{0.5f, 1.0f, 0.0f};
    // Two ways of not knowing the attacker: an object that exists but is no character, and a
    // reference holding nothing. Both must give the same two events, so the queue is cleared at
    // the start of each round.
    for (const ObjectRef& unknown : {ObjectRef(&stone), ObjectRef()}) {
        Clear();
        state.Feed(AIEvent::GetHit, At(hit), At(glm::vec3(0.0f, 0.0f, 1.0f)), Value(unknown), false);
        ASSERT_EQ(Events(), (EventList{AIEvent::GetHit, AIEvent::Search}));
        // Entry 1 is the Search that follows GetHit. Its first value has to be the hit point,
        // (0.5, 1, 0), and not the position of the stone.
        EXPECT_EQ(state.Layers[0].CurrentEvents[1]->Value0.Vector3(), hit);
        EXPECT_TRUE(state.Target.IsNone());
    }
    Clear();
    state.Feed(AIEvent::GetHit, At(hit), At(glm::vec3(0.0f)), Value(Of(enemy)), false);
    EXPECT_EQ(state.Target, Of(enemy));
    // Just the first two entries are pinned down. Taking a target may queue more after NewTarget,
    // and this test leaves those open.
    EXPECT_EQ(Events().front(), AIEvent::GetHit);
    EXPECT_EQ(Events()[1], AIEvent::NewTarget);
}

// The order matters to anything that reacts to these events: the death is reported first, then the
// loss of the target, and EnemyDead last, when the target is already gone. Telling friends is
// switched off, which keeps the test to this one state.
TEST_F(PerceptionTest, DeathOfTheTargetQueuesDeadTargetDeadNoTargetThenEnemyDead) {
    brain.Graph->TellFriendsAboutTarget = false;
    testing::TestActor& enemy = AddCharacter({0.0f, 0.0f, 10.0f}, 1);
    Start();
    state.SetTarget(Of(enemy));
    // SetTarget queues events of its own, so they are dropped here; the exact comparison below
    // then covers the death alone.
    Clear();
    enemy.Alive = false;
    state.Feed(AIEvent::Dead, Value(Of(enemy)), false);
    EXPECT_EQ(Events(), (EventList{AIEvent::Dead, AIEvent::TargetDead, AIEvent::NoTarget, AIEvent::EnemyDead}));
    EXPECT_TRUE(state.Target.IsNone());
}

// The same death fed as a plain Dead event would wait in the pending list while the body is
// hidden, as PendingDeathTest shows. Fed as an alert it skips that list although everything is
// hidden. Search appears twice because the alert is handled both as a death and as an enemy sound,
// and each is followed by its own Search.
TEST_F(PerceptionTest, DeathAlertIsTakenAtOnceAndTheBodyNeverBecomesTheTarget) {
    testing::TestActor& enemy = AddCharacter({0.0f, 0.0f, 10.0f}, 1);
    HideAll();
    Start();
    enemy.Alive = false;
    GeneratedAlert alert;
    alert.Position = enemy.Position();
    alert.Type = AlertType::Death;
    alert.Object = Of(enemy);
    alert.Actor = enemy.BaseRef();
    state.Feed(alert);
    EXPECT_EQ(Events(), (EventList{AIEvent::Dead, AIEvent::Search, AIEvent::EnemyDead, AIEvent::HearEnemySound,
                                   AIEvent::Search}));
    EXPECT_TRUE(state.Target.IsNone());
    EXPECT_TRUE(state._deathCheck.empty());
}

// The enemy stands in the open, but no update runs between Start and the event, so the target must
// come from the sound and not from the visible-target search of a frame.
TEST_F(PerceptionTest, EnemySoundFromALivingEnemyTargetsIt) {
    brain.Graph->TellFriendsAboutTarget = false;
    testing::TestActor& enemy = AddCharacter({0.0f, 0.0f, 30.0f}, 1);
    Start();
    state.Feed(AIEvent::HearEnemySound, At(enemy.Position()), Value(Of(enemy)), true);
    EXPECT_EQ(state.Target, Of(enemy));
}

// AliveAgain is the state of the body at the moment it comes into sight, and Raised is the first
// event expected then.
struct PendingDeathCase {
    const char* Name;
    bool AliveAgain;
    AIEvent Raised;
};

// The parameter goes to registry.AnswersNear, so the same expectations are checked with and
// without the registry's answer for nearby characters.
class PendingThroughRegistryTest : public PerceptionTest, public ::testing::WithParamInterface<bool> {};

class PendingDeathTest : public PerceptionTest, public ::testing::WithParamInterface<PendingDeathCase> {};

// A death out of sight is stored instead of raised, then looked at again by later passes. Both
// target flags are off so that the frames run here do not add target events to the lists compared.
TEST_P(PendingDeathTest, UnseenDeathIsRaisedWhenTheBodyComesIntoSight) {
    brain.Graph->SetVisibleTargetIfNone = false;
    brain.Graph->SetVeryCloseTargets = false;
    testing::TestActor& friendly = AddCharacter({0.0f, 0.0f, 10.0f}, 0);
    HideAll();
    Start();
    Frames(1);
    friendly.Alive = false;
    state.Feed(AIEvent::Dead, Value(Of(friendly)), false);
    EXPECT_EQ(Events(), EventList{});
    ASSERT_EQ(state._deathCheck.size(), 1u);
    // The next pass is at most 11 frames away, as used below, so 20 frames hold at least one. The
    // entry must survive that failed look without raising anything.
    Frames(20);
    EXPECT_EQ(Events(), EventList{});
    // What is raised depends on the body when it is seen, not on the event that was stored: a Dead
    // entry whose character lives again comes out as Resurrected.
    friendly.Alive = GetParam().AliveAgain;
    queries.Sight = [](glm::vec3, glm::vec3) { return true; };
    Frames(11); // the next pass comes within 0.5 s
    ASSERT_FALSE(Events().empty());
    EXPECT_EQ(Events().front(), GetParam().Raised);
    EXPECT_TRUE(state._deathCheck.empty());
}

INSTANTIATE_TEST_SUITE_P(Bodies, PendingDeathTest,
                         ::testing::Values(PendingDeathCase{"StillDead", false, AIEvent::Dead},
                                           PendingDeathCase{"AliveAgain", true, AIEvent::Resurrected}),
                         ::testing::PrintToStringParamName());

// The feed and the later pass look at different heights, and this sight blocker lies between them.
// The feed leaves the death pending; the pass takes it off the list, yet no event follows. An
// empty pending list is therefore no proof that the death was reported.
TEST_F(PerceptionTest, DeathSeenOneMetreUpButNotOneAndAQuarterIsDroppedWithoutEvent) {
    testing::TestActor& friendly = AddCharacter({0.0f, 0.0f, 10.0f}, 0);
    HideAbove(1.1f);
    Start();
    friendly.Alive = false;
    state.Feed(AIEvent::Dead, Value(Of(friendly)), false);
    ASSERT_EQ(state._deathCheck.size(), 1u);
    state.CheckDeathsAndSpawns();
    EXPECT_TRUE(state._deathCheck.empty());
    EXPECT_EQ(Events(), EventList{});
}

// Spawns wait in a list of their own, but a pending death is what sets off the pass that tests
// them. Seeing the newcomer is not enough by itself.
TEST_F(PerceptionTest, PendingSpawnIsReTestedOnlyWhileADeathIsPending) {
    brain.Graph->SetVisibleTargetIfNone = false;
    brain.Graph->SetVeryCloseTargets = false;
    testing::TestActor& newcomer = AddCharacter({0.0f, 0.0f, 10.0f}, 0);
    testing::TestActor& fallen = AddCharacter({0.0f, 0.0f, 20.0f}, 0);
    HideAll();
    Start();
    state.Feed(AIEvent::Spawned, Value(Of(newcomer)), false);
    ASSERT_EQ(state._spawnCheck.size(), 1u);
    // Points nearer than z 20 are visible, so the newcomer at z 10 can be seen while the fallen
    // one at z 20 stays hidden. Its death then remains pending, and no Dead appears in the final
    // list.
    queries.Sight = [&fallen](glm::vec3, glm::vec3 point) { return point.z < fallen.Position().z; };
    Frames(20);
    EXPECT_EQ(state._spawnCheck.size(), 1u);
    fallen.Alive = false;
    state.Feed(AIEvent::Dead, Value(Of(fallen)), false);
    Frames(11);
    EXPECT_TRUE(state._spawnCheck.empty());
    EXPECT_EQ(Events(), (EventList{AIEvent::Spawned, AIEvent::FriendSpawned}));
}

// A long pending list is re-tested through the registry's characters near the state: entries beyond
// the view distance are not tested, and those tested keep their arrival order.
TEST_P(PendingThroughRegistryTest, LongPendingListTestsOnlyTheCharactersWithinViewDistance) {
    registry.AnswersNear = GetParam();
    brain.Graph->SetVisibleTargetIfNone = false;
    brain.Graph->SetVeryCloseTargets = false;
    std::vector<testing::TestActor*> arrivals;
    for (int i = 0; i < 24; ++i) {
        // Near ones (z 10..21) and far ones (z 100..111), heard of from the last to the first.
        const float z = i % 2 == 0 ? 10.0f + static_cast<float>(i / 2) : 100.0f + static_cast<float>(i / 2);
        // Inserting at the front reverses the order of creation: the arrivals run z 111, 21, 110,
        // 20 and so on down to 100, 10. A pass that fed the spawns in the order the characters
        // were added would fail the comparison of looks.
        arrivals.insert(arrivals.begin(), &AddCharacter({0.0f, 0.0f, z}, 0));
    }
    testing::TestActor& fallen = AddCharacter({0.0f, 0.0f, 5.0f}, 0);
    HideAll();
    Start();
    for (testing::TestActor* character : arrivals) {
        state.Feed(AIEvent::Spawned, Value(Of(*character)), false);
    }
    fallen.Alive = false;
    state.Feed(AIEvent::Dead, Value(Of(fallen)), false);
    ASSERT_EQ(state._spawnCheck.size(), arrivals.size());

    std::vector<float> tested;
    // The callback notes the height-free z of each look, which identifies the character since each
    // one stands at its own z.
    queries.Sight = [&tested](glm::vec3, glm::vec3 point) {
        tested.push_back(point.z);
        return true;
    };
    const int sightTests = queries.SightTests;
    state.CheckDeathsAndSpawns();

    // The death first, then the spawns in arrival order, each tested again as it is fed. Those out
    // of range fail on distance before any look (and without the index they are still tested).
    std::vector<float> expected{5.0f, 5.0f};
    for (testing::TestActor* character : arrivals) {
        // 50 separates the two groups, the near ones ending at z 21 and the far ones starting at
        // 100. Each near spawn counts twice, once for the pass and once for the feed.
        if (const float z = character->Position().z; z < 50.0f) {
            expected.insert(expected.end(), {z, z});
        }
    }
    EXPECT_EQ(tested, expected);
    // The death gives 2 looks and the 12 near spawns give 24, so 26 tests with the index. Without
    // it the 12 far spawns are tested as well, which makes 38.
    EXPECT_EQ(queries.SightTests - sightTests, static_cast<int>(expected.size()) + (GetParam() ? 0 : 12));
    // Those out of range stay pending either way.
    EXPECT_EQ(state._spawnCheck.size(), 12u);
    EXPECT_TRUE(state._deathCheck.empty());
}

INSTANTIATE_TEST_SUITE_P(Registry, PendingThroughRegistryTest, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& param) {
                             return param.param ? "WithIndex" : "WithoutIndex";
                         });

// One body is queued both as a death and as a spawn and then destroyed, so each list holds an
// entry whose object is gone. The second character keeps the death list from becoming empty and
// shows that living entries are still handled.
TEST_F(PerceptionTest, DestroyedPendingEntriesAreDroppedUntested) {
    auto body = std::make_unique<testing::TestSceneObject>(glm::vec3(0.0f, 0.0f, 5.0f));
    testing::TestActor& fallen = AddCharacter({0.0f, 0.0f, 20.0f}, 0);
    HideAll();
    Start();
    state.Feed(AIEvent::Dead, Value(ObjectRef(body.get())), false);
    state.Feed(AIEvent::Spawned, Value(ObjectRef(body.get())), false);
    state.Feed(AIEvent::Dead, Value(Of(fallen)), false);
    body.reset();
    // Read after the feeds, which make looks of their own, so that the difference below belongs to
    // the pass alone.
    const int sightTests = queries.SightTests;
    state.CheckDeathsAndSpawns();
    EXPECT_EQ(queries.SightTests, sightTests + 1); // the living entry only
    // The remaining entry is the second character, which is still hidden and so stays pending.
    EXPECT_EQ(state._deathCheck.size(), 1u);
    EXPECT_TRUE(state._spawnCheck.empty());
}

// Everything is hidden, yet the event does not wait: a character's own spawn needs no look.
TEST_F(PerceptionTest, SpawnOfTheCharacterItselfIsTakenAtOnce) {
    HideAll();
    Start();
    state.Feed(AIEvent::Spawned, Value(Of(self)), false);
    EXPECT_EQ(Events(), (EventList{AIEvent::Spawned, AIEvent::SelfSpawned}));
}

TEST_F(PerceptionTest, WithStopOnDeathADeadCharacterRunsNothingAndIsNeverAlive) {
    Start();
    Frames(3);
    // Take also empties the journal, which is why the next comparison can expect nothing at all.
    ASSERT_EQ(brain.Take(), (Journal{"Enter Idle", "Update Idle", "Update Idle", "Update Idle"}));
    self.Alive = false;
    Frames(3);
    EXPECT_EQ(brain.Take(), Journal{});
    EXPECT_EQ(state.GetBuiltin(BuiltinValue::AliveTime).Float(), 0.0f);
    brain.Graph->StopOnDeath = false;
    Frames(1);
    // With the flag off the same dead character updates again. There is no new Enter, so the layer
    // kept its node while it was stopped.
    EXPECT_EQ(brain.Take(), Journal{"Update Idle"});
}

struct ResurrectionCase {
    const char* Name;
    bool Continue;
};

class ResurrectionTest : public PerceptionTest, public ::testing::WithParamInterface<ResurrectionCase> {};

// Both cases run the same steps and differ in ContinueOnResurrection alone. Continuing keeps the
// target and the current node; restarting leaves and enters the node again and drops the target.
TEST_P(ResurrectionTest, ResurrectionRestartsTheLayersUnlessTheBrainContinues) {
    brain.Graph->ContinueOnResurrection = GetParam().Continue;
    testing::TestActor& enemy = AddCharacter({0.0f, 0.0f, 20.0f}, 1);
    Start();
    Frames(1);
    ASSERT_EQ(state.Target, Of(enemy));
    brain.Take();
    self.Alive = false;
    // A frame has to run while the character is dead. Otherwise both changes of Alive would fall
    // between two updates.
    Frames(1);
    Clear();
    // Queued while dead and after the Clear, so it shows whether the reset throws away events that
    // were already waiting.
    state.Feed(AIEvent::Trigger, false);
    self.Alive = true;
    Frames(1);
    if (GetParam().Continue) {
        EXPECT_EQ(state.Target, Of(enemy));
        EXPECT_EQ(brain.Take(), Journal{"Update Idle"});
    } else {
        // The target is forgotten without an event; what was queued before is still delivered.
        EXPECT_TRUE(state.Target.IsNone());
        EXPECT_EQ(brain.Take(), (Journal{"Exit Idle", "Enter Idle", "Update Idle"}));
        EXPECT_EQ(Events(), EventList{AIEvent::Trigger});
    }
}

// Leaving a node during the reset can itself raise an event. The test makes sure that this event
// reaches the restarted node instead of being lost with the old one.
TEST_F(PerceptionTest, EventRaisedByTheEscapeOfTheResurrectionResetIsDeliveredInItsOwnLayer) {
    brain.Graph->ContinueOnResurrection = false;
    const int freezer = 1;
    EventDesc raised;
    raised.Type = AIEvent::Search;
    brain.Script(idle).RaiseOnExit = raised;
    brain.OnEvent(idle, AIEvent::Search, brain.Action(freezer, "Alerted"));
    Start();
    Frames(1);
    self.Alive = false;
    Frames(1);
    self.Alive = true;
    brain.Take();
    // The first Exit and Enter are the reset. The Search raised by that exit then moves the
    // restarted Idle on to Alerted, which gives the second pair, and the update goes to the node
    // that is current at the end.
    Frames(1);
    // The escape queued Search in every layer, its own included, where the restarted node reacts.
    EXPECT_EQ(brain.Take(), (Journal{"Exit Idle", "Enter Idle", "Exit Idle", "Enter Alerted", "Update Alerted"}));
}

INSTANTIATE_TEST_SUITE_P(Brains, ResurrectionTest,
                         ::testing::Values(ResurrectionCase{"Continues", true}, ResurrectionCase{"Restarts", false}),
                         ::testing::PrintToStringParamName());

} // namespace
} // namespace kestrel::ai::test
