// State perception: the target search, target keeping and visibility, the per-frame timers, very
// close enemies and telling friends.

#include "ai/runtime/PerceptionFixtures.h"
#include "support/CaseNames.h"
#include "support/ai/TestCover.h"

#include <gtest/gtest.h>

namespace kestrel::ai::test {
namespace {

using kestrel::testing::PrintTo;

using EventList = std::vector<AIEvent>;

// The enemy at 9 is nearest but blocked, and the friend at 5 is no candidate. That leaves two
// enemies at distance 10, where the one added first must win, so a later one has to be strictly
// nearer to replace it.
TEST_F(PerceptionTest, FirstUpdateTargetsNearestEnemyInSightFirstFoundOnEqualDistance) {
    // Beyond the close threshold, so the target search (not the close-enemy check) decides.
    testing::TestActor& hidden = AddCharacter({0.0f, 0.0f, 9.0f}, 1);
    testing::TestActor& first = AddCharacter({10.0f, 0.0f, 0.0f}, 1);
    AddCharacter({-10.0f, 0.0f, 0.0f}, 1);
    AddCharacter({0.0f, 0.0f, 5.0f}, 0); // a friend nearer still
    // Looks at a character go to its top position, so refusing exactly that point hides this one
    // enemy and nobody else.
    queries.Sight = [&hidden](glm::vec3, glm::vec3 point) { return point != hidden.TopPosition(); };
    Start();
    Frames(1);
    EXPECT_EQ(state.Target, Of(first));
    EXPECT_TRUE(state.IsTargetVisible);
}

// Movement is measured from the last recorded position, not from the previous frame. Each frame
// moves the enemy 0.006, which is below the step, so a frame-to-frame comparison would leave the
// record at 10 for good.
TEST_F(PerceptionTest, VisibleTargetMovingSlowlyIsRecordedInStepsJustOverOneHundredth) {
    brain.Graph->SetVeryCloseTargets = false;
    testing::TestActor& enemy = AddCharacter({0.0f, 0.0f, 10.0f}, 1);
    Start();
    Frames(1);
    ASSERT_EQ(state.Target, Of(enemy));
    Clear();
    std::vector<float> recorded;
    for (int i = 1; i <= 6; ++i) {
        // Computed from the start each time, so rounding does not add up over the frames.
        enemy.Body.Position.z = 10.0f + 0.006f * static_cast<float>(i);
        Frames(1);
        recorded.push_back(state.TargetPosition.z);
    }
    // 0.006 and 0.012 from the start: only the second is news; then 0.018 (0.006 on), 0.024...
    const std::vector<float> expected{10.0f, 10.012f, 10.012f, 10.024f, 10.024f, 10.036f};
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_NEAR(recorded[i], expected[i], 1e-5f) << "frame " << i;
    }
    // One event for each recorded step: 10.012, 10.024 and 10.036.
    EXPECT_EQ(Events(), EventList(3, AIEvent::NewTargetPosition));
}

struct InvestigationCase {
    const char* Name;
    bool NearCover;
    float Timer;
};

class InvestigationTimerTest : public PerceptionTest, public ::testing::WithParamInterface<InvestigationCase> {};

// The cover decides which timer applies: 1 s for a target lost in the open, 8 s for one last seen
// near cover. The loop notes when sight is lost and how long the target had been invisible when
// the investigation was triggered.
TEST_P(InvestigationTimerTest, LostTargetIsInvestigatedOnceJustAfterItsTimer) {
    testing::TestCover cover;
    testing::TestActor& enemy = AddCharacter({0.0f, 0.0f, 20.0f}, 1);
    if (GetParam().NearCover) {
        // Set before the first frame, so the cover is already there when the target is last seen.
        enemy.CurrentCover = KitRef<Cover>(&cover);
    }
    Start();
    Frames(1);
    ASSERT_EQ(state.Target, Of(enemy));
    HideAll();
    bool lost = false;
    float invisibleWhenInvestigated = -1.0f;
    // The frames must outlast the longer timer of 8 s. The loop also runs on after the trigger, so
    // a second Investigate would be counted below.
    for (int frame = 1; frame <= 240; ++frame) {
        Frames(1);
        if (!lost && !state.IsTargetVisible) {
            lost = true;
            // Cleared once, at the first frame without sight, so the events counted at the end are
            // those since the loss.
            Clear();
        }
        if (invisibleWhenInvestigated < 0.0f && state.WasInvestigationTriggered) {
            invisibleWhenInvestigated = state.TargetInvisibleTime;
        }
    }
    ASSERT_TRUE(lost);
    EXPECT_EQ(state.WasTargetLastSeenNearCover, GetParam().NearCover);
    EXPECT_GT(invisibleWhenInvestigated, GetParam().Timer);
    // The trigger is noticed by a frame, so it may come up to one frame after the timer; the extra
    // hundredth of a frame allows for rounding.
    EXPECT_LE(invisibleWhenInvestigated, GetParam().Timer + kFrame * 1.01f);
    const EventList events = Events();
    EXPECT_EQ(std::count(events.begin(), events.end(), AIEvent::Investigate), 1);
}

INSTANTIATE_TEST_SUITE_P(Timers, InvestigationTimerTest,
                         ::testing::Values(InvestigationCase{"AwayFromCover", false, 1.0f},
                                           InvestigationCase{"NearCover", true, 8.0f}),
                         ::testing::PrintToStringParamName());

// The events depend on what changed. A new target is announced with its position, TargetInvisible
// follows if it cannot be seen, and naming the same target again is silent unless a position is
// given with it.
TEST_F(PerceptionTest, SetTargetRaisesNewTargetThenInvisibleOnlyWhenOutOfSight) {
    brain.Graph->TellFriendsAboutTarget = false;
    testing::TestActor& seen = AddCharacter({0.0f, 0.0f, 30.0f}, 1);
    testing::TestActor& unseen = AddCharacter({5.0f, 0.0f, 30.0f}, 1);
    // The two enemies differ in x, 0 and 5, so x alone tells which one is being looked at.
    queries.Sight = [&unseen](glm::vec3, glm::vec3 point) { return point.x != unseen.Position().x; };
    Start();
    state.SetTarget(Of(seen));
    EXPECT_EQ(Events(), (EventList{AIEvent::NewTarget, AIEvent::NewTargetPosition}));
    Clear();
    state.SetTarget(Of(unseen));
    EXPECT_EQ(Events(), (EventList{AIEvent::NewTarget, AIEvent::NewTargetPosition, AIEvent::TargetInvisible}));
    Clear();
    // The same target 0.05 further: nothing for SetTarget, a new position for SetTargetAt.
    unseen.Body.Position.z += 0.05f;
    state.SetTarget(Of(unseen));
    EXPECT_EQ(Events(), EventList{});
    // The shift of 0.05 is well over the step of about 0.01 that counts as a new position. The
    // target itself is unchanged, so NewTarget is not repeated.
    state.SetTargetAt(Of(unseen), unseen.Position());
    EXPECT_EQ(Events(), EventList{AIEvent::NewTargetPosition});
    Clear();
    // Clearing a target: NoTarget, then TargetInvisible (the clear counts as a change).
    state.SetTarget(Of(seen));
    Clear();
    state.SetTarget(ObjectRef());
    EXPECT_EQ(Events(), (EventList{AIEvent::NoTarget, AIEvent::TargetInvisible}));
}

// The list of close enemies is refreshed less often than it is read, so its entries can die or be
// destroyed in between. The two methods are called directly, because a frame might refresh the
// list and hide the case.
TEST_F(PerceptionTest, VeryCloseEnemyBecomesTargetButNeverADeadOrDestroyedOne) {
    testing::TestActor& dying = AddCharacter({0.0f, 0.0f, 2.0f}, 1);
    AddCharacter({0.0f, 0.0f, 3.0f}, 1);
    testing::TestActor& other = AddCharacter({0.0f, 0.0f, 5.0f}, 1);
    Start();
    state.updateFriendsAndCloseEnemies();
    ASSERT_EQ(state._closeEnemyCount, 3);
    // Between two refreshes of the list the nearest dies and the next is destroyed.
    dying.Alive = false;
    // Index 2 is the enemy at distance 3, since index 0 is the character itself. It is taken out
    // of both lists that point to it before its owner is reset, so neither keeps a dangling
    // pointer.
    queries.Characters.erase(queries.Characters.begin() + 2);
    registry.Characters.erase(registry.Characters.begin() + 2);
    characters[2].reset();
    state.checkVeryCloseEnemies();
    EXPECT_EQ(state.Target, Of(other));
}

// One pass finds both friends and close enemies, but each has its own range. The enemy at 6 is
// past the communication distance of 3 and must still be found, while the friend at 5 must not
// count. With the visible-target search off, the target can come from the close-enemy check alone.
TEST_F(PerceptionTest, CloseEnemiesAreFoundUpToTheThresholdWhenCommunicationReachesLess) {
    brain.Graph->SetVisibleTargetIfNone = false;
    brain.Graph->CommunicationDistance = 3.0f;
    testing::TestActor& enemy = AddCharacter({0.0f, 0.0f, 6.0f}, 1);
    TestHost& farFriend = AddHost({0.0f, 0.0f, -5.0f}, 0);
    TestHost& nearFriend = AddHost({0.0f, 0.0f, -2.0f}, 0);
    Start();
    Frames(1);
    EXPECT_EQ(state.Target, Of(enemy));
    ASSERT_EQ(state._friendCount, 1);
    EXPECT_EQ(state._friends[0].Get(), &nearFriend);
    // This friend matters just by standing out of range; the cast marks the reference as used.
    static_cast<void>(farFriend);
}

TEST_F(PerceptionTest, FriendAndCloseEnemyListsHoldOnlyThisPassInFoundOrder) {
    brain.Graph->SetVisibleTargetIfNone = false;
    std::vector<TestHost*> friends{&AddHost({0.0f, 0.0f, -2.0f}, 0), &AddHost({0.0f, 0.0f, -3.0f}, 0),
                                   &AddHost({0.0f, 0.0f, -4.0f}, 0)};
    std::vector<testing::TestActor*> enemies{&AddCharacter({0.0f, 0.0f, 3.0f}, 1),
                                             &AddCharacter({0.0f, 0.0f, 4.0f}, 1)};
    Start();
    state.updateFriendsAndCloseEnemies();
    ASSERT_EQ(state._friendCount, 3);
    ASSERT_EQ(state._closeEnemyCount, 2);

    // Fewer found, then as many again: each pass holds its own characters alone, in the order they
    // were found, whatever the lists held before.
    const glm::vec3 far(100.0f, 0.0f, 0.0f);
    // Index 0 is the character itself, so index 1 is the first friend added.
    testing::TestActor& firstFriend = *characters[1];
    const glm::vec3 friendAt = firstFriend.Body.Position;
    const glm::vec3 enemyAt = enemies[0]->Body.Position;
    firstFriend.Body.Position = far;
    enemies[0]->Body.Position = far;
    state.updateFriendsAndCloseEnemies();
    ASSERT_EQ(state._friendCount, 2);
    ASSERT_EQ(state._closeEnemyCount, 1);
    // The second friend has moved up to slot 0. Slots at or past the count are not looked at here,
    // so the count has to be read before the list.
    EXPECT_EQ(state._friends[0].Get(), friends[1]);
    EXPECT_EQ(state._closeEnemies[0].Get(), enemies[1]);
    firstFriend.Body.Position = friendAt;
    enemies[0]->Body.Position = enemyAt;
    state.updateFriendsAndCloseEnemies();
    ASSERT_EQ(state._friendCount, 3);
    ASSERT_EQ(state._closeEnemyCount, 2);
    for (std::size_t i = 0; i < friends.size(); ++i) {
        EXPECT_EQ(state._friends[i].Get(), friends[i]);
    }
    EXPECT_EQ(state._closeEnemies[0].Get(), enemies[0]);
}

// Two friends differ in whether they see the target already. The report goes to the one that does
// not, and sending it resets the timer for the next one.
TEST_F(PerceptionTest, FriendsHearTheTargetUnlessTheyAlreadySeeIt) {
    testing::TestActor& enemy = AddCharacter({0.0f, 0.0f, 12.0f}, 1);
    TestHost& blind = AddHost({3.0f, 0.0f, 0.0f}, 0);
    TestHost& seeing = AddHost({-3.0f, 0.0f, 0.0f}, 0);
    Start();
    seeing.Hosted.Target = Of(enemy);
    seeing.Hosted.IsTargetVisible = true;
    blind.Hosted.Target = ObjectRef();
    Frames(1);
    ASSERT_EQ(state.Target, Of(enemy));
    // blind took the reported target at the reported position; seeing got no event.
    EXPECT_EQ(blind.Hosted.Target, Of(enemy));
    EXPECT_EQ(Events(blind.Hosted).front(), AIEvent::HearFriendTarget);
    EXPECT_EQ(Events(seeing.Hosted), EventList{});
    // The sender records itself as the source of the report as well as the friend it told.
    EXPECT_EQ(state.TargetSenderLastFrame, Of(self));
    EXPECT_EQ(state.TargetSendTimer, 0.0f);

    // Reports then go out once per CommunicateDelay of visible time; a friend that sees the
    // target still counts, so the timer restarts.
    Clear(blind.Hosted);
    // Now both friends see the target, so no report has anything new to say and neither should
    // queue an event.
    blind.Hosted.IsTargetVisible = true;
    float timer = 0.0f;
    int restarts = 0;
    for (int i = 0; i < 45; ++i) {
        const float before = state.TargetSendTimer;
        Frames(1);
        timer = std::max(timer, state.TargetSendTimer);
        // A value lower than the frame before means the timer was restarted, and that is how the
        // restarts are counted.
        restarts += state.TargetSendTimer < before ? 1 : 0;
    }
    EXPECT_EQ(restarts, 2);
    EXPECT_LE(timer, brain.Graph->CommunicateDelay + 2.0f * kFrame);
    EXPECT_EQ(Events(blind.Hosted), EventList{});
}

TEST_F(PerceptionTest, DestroyedFriendIsSkipped) {
    testing::TestActor& enemy = AddCharacter({0.0f, 0.0f, 12.0f}, 1);
    AddHost({3.0f, 0.0f, 0.0f}, 0);
    Start();
    Frames(1);
    ASSERT_EQ(state._friendCount, 1);
    // Both containers are emptied to destroy the friend. No frame follows, so the friend list
    // still counts one entry whose object is gone, and the spread must report that it told nobody.
    ownHosts.clear();
    hosts.clear();
    ASSERT_EQ(state.Target, Of(enemy));
    EXPECT_FALSE(state.SpreadTargetToFriends());
}

} // namespace
} // namespace kestrel::ai::test
