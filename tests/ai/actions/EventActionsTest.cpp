// The event actions on the test actor and on other AI characters: who receives what, and which
// outcome the sender reports.

#include "ai/actions/EventActions.h"

#include "ai/actions/ActionRig.h"
#include "ai/actions/SetOffActions.h"

#include <gtest/gtest.h>

namespace kestrel::ai::test {
namespace {

using Events = std::vector<AIEvent>;

// Takes the back of layer 0's FutureEvents and falls back to the back of CurrentEvents when no
// future event waits. One of the two must hold an event, because back() on an empty container is
// undefined: call it only after something has been queued. The result is a reference into the
// state, so read it before the state is updated again.
const EventDesc& LastEvent(const State& state) {
    const auto& future = state.Layers[0].FutureEvents;
    return future.empty() ? *state.Layers[0].CurrentEvents.back() : *future.back();
}

// Value1 is handed over as a reference to a variable, and the 7 is stored only after the action
// was set up. Receiving 7 therefore shows that the payload is resolved during the update, and that
// the event carries the plain number rather than the reference.
TEST(GenerateEventTest, FeedsTheCharacterItselfWithTheResolvedPayload) {
    ActionRig rig;
    const std::int32_t variable = rig.brain.Graph->AddVariable(ValueType::Float, "Count", VariableClass::Listed);
    GenerateEvent generate(AIEvent::Search);
    generate.Value0 = Value(glm::vec3(1, 2, 3), ValueType::Vector3);
    generate.Value1 = Value::Variable(ValueType::Float, variable);
    rig.Ready();
    rig.state.Values[variable] = Value(7.0f);
    EXPECT_EQ(rig.Update(generate).Type, AIResultType::Finish);
    EXPECT_EQ(ActionRig::Queued(rig.state), Events{AIEvent::Search});
    EXPECT_EQ(LastEvent(rig.state).Value0.Vector3(), glm::vec3(1, 2, 3));
    EXPECT_EQ(LastEvent(rig.state).Value1.Float(), 7.0f);
    EXPECT_EQ(generate.GetEvent(*rig.brain.Graph), AIEvent::Search);
    EXPECT_EQ(GenerateEvent().Event, AIEvent::Investigate);
}

// Both actions feed the character's own state, so the two events queue up in the order of the
// updates. Position is given as an object, yet the event must carry a Vector3: the object is
// turned into its position before the event is queued.
TEST(SetOffInvestigateTest, FeedsAPositionEvent) {
    ActionRig rig;
    testing::TestSceneObject spot(glm::vec3(4, 0, 4));
    SetOffSearch search;
    search.Position = Value(ObjectRef(&spot));
    static_cast<void>(rig.Update(search));
    static_cast<void>(rig.Update(SetOffInvestigate()));
    EXPECT_EQ(ActionRig::Queued(rig.state), (Events{AIEvent::Search, AIEvent::Investigate}));
    // The front is the Search event, fed first, whose Position was the object reference.
    EXPECT_EQ(rig.state.Layers[0].CurrentEvents.front()->Value0.Type, ValueType::Vector3);
}

TEST(SendEventToTest, ReachesHostedTargetsOnlyAndTheMeaningfulElementsOfAnArray) {
    ActionRig rig;
    TestHost& first = rig.AddHost(glm::vec3(1, 0, 0), 0);
    TestHost& second = rig.AddHost(glm::vec3(2, 0, 0), 0);
    testing::TestActor& unhosted = rig.AddCharacter(glm::vec3(3, 0, 0), 0);

    SendEventTo send(AIEvent::Investigate);
    send.Target = Value(unhosted.SceneObject());
    // The only target has no host, so no one is reached and the action reports Failure.
    EXPECT_EQ(rig.Update(send).Type, AIResultType::Failure);

    // Count 2 of an array of three: the third element is left over and must get nothing.
    auto elements = std::make_shared<std::vector<Value>>(
        std::vector<Value>{Value(unhosted.SceneObject()), Value(first.Hosted.Object()), Value(second.Hosted.Object())});
    // The character without a host takes one of the two counted places, so only the first host is
    // reached. One reached target is enough for Finish, although the same unhosted character alone
    // gave Failure above.
    send.Target = Value(elements, 2, ValueType::SceneObject);
    EXPECT_EQ(rig.Update(send).Type, AIResultType::Finish);
    EXPECT_EQ(ActionRig::Queued(first.Hosted), Events{AIEvent::Investigate});
    EXPECT_TRUE(ActionRig::Queued(second.Hosted).empty());
}

// Self on side 0 at the origin; within 10 m: a friend without a host first, then two hosted
// friends and a hosted enemy; a hosted friend at 20 m.
class SendEventInAreaTest : public ::testing::Test {
protected:
    SendEventInAreaTest() {
        // The friend without a host is added first and stands nearest, at 1 m. A search that
        // stopped at the first friend it could not reach would then miss friendA at 2 m and
        // friendB at 3 m.
        rig.AddCharacter(glm::vec3(1, 0, 0), 0);
        friendA = &rig.AddHost(glm::vec3(2, 0, 0), 0);
        friendB = &rig.AddHost(glm::vec3(0, 0, 3), 0);
        enemy = &rig.AddHost(glm::vec3(4, 0, 0), 1);
        farFriend = &rig.AddHost(glm::vec3(20, 0, 0), 0);
    }

    ActionRig rig;
    // These point at hosts obtained from the rig and are set in the constructor body. The tests
    // only read through them and must not delete them.
    TestHost* friendA;
    TestHost* friendB;
    TestHost* enemy;
    TestHost* farFriend;
};

// Team, Center and Radius keep their defaults, which reach the friends at 2 m and 3 m but neither
// the enemy at 4 m nor the friend at 20 m. The sender's own queue stays empty too.
TEST_F(SendEventInAreaTest, AFriendWithoutAHostIsPassedOverAndTheOthersAreReached) {
    SendEventInArea send(AIEvent::Search);
    send.Value0 = Value(5.0f);
    EXPECT_EQ(rig.Update(send).Type, AIResultType::Finish);
    EXPECT_EQ(ActionRig::Queued(friendA->Hosted), Events{AIEvent::Search});
    EXPECT_EQ(ActionRig::Queued(friendB->Hosted), Events{AIEvent::Search});
    EXPECT_EQ(LastEvent(friendB->Hosted).Value0.Float(), 5.0f);
    EXPECT_TRUE(ActionRig::Queued(enemy->Hosted).empty());
    EXPECT_TRUE(ActionRig::Queued(farFriend->Hosted).empty());
    EXPECT_TRUE(ActionRig::Queued(rig.state).empty());
}

// One action is changed step by step, so each send keeps the settings made before it. The queues
// are not cleared in between, which matters for the final count.
TEST_F(SendEventInAreaTest, CenterRadiusTeamAndSelf) {
    SendEventInArea send;
    send.Team = Value(ActorTeam::Enemy);
    EXPECT_EQ(rig.Update(send).Type, AIResultType::Finish);
    EXPECT_EQ(ActionRig::Queued(enemy->Hosted), Events{AIEvent::Investigate});

    // Team is still Enemy, and the only enemy stands 46 m from this centre. Reaching no one is a
    // Failure, not an empty success.
    send.Center = Value(glm::vec3(50, 0, 0), ValueType::Vector3);
    EXPECT_EQ(rig.Update(send).Type, AIResultType::Failure);

    // Self has no host in the rig, so including it reaches no one more.
    send.Center = Value::Builtin(BuiltinValue::SelfPosition);
    send.Team = Value(ActorTeam::All);
    // A radius of 2.5 m around the origin takes in friendA at 2 m but not friendB at 3 m. The two
    // sends before went to the enemy and to no one, so friendA must hold exactly one event.
    send.Radius = Value(2.5f);
    send.IncludeSelf = Value(true);
    EXPECT_EQ(rig.Update(send).Type, AIResultType::Finish);
    EXPECT_EQ(ActionRig::Queued(friendA->Hosted).size(), 1u);
}

TEST(SetOffTest, TheOwnTriggerGoesByIdOthersMatchByName) {
    ActionRig rig;
    const std::int32_t alarm = rig.brain.Graph->AddTrigger("Alarm");
    // The receiver runs a brain of its own with a trigger of the same name, under another id.
    TestBrain other;
    // This extra trigger shifts the ids, so that "Alarm" has a different id in the receiver's
    // graph. A match by id across the two graphs would then not find it.
    other.Graph->AddTrigger("Unrelated");
    const std::int32_t otherAlarm = other.Graph->AddTrigger("Alarm");
    const int otherLayer = other.AddLayer();
    const std::int32_t idle = other.Action(otherLayer, "idle", AIResult::Hold(0.0f));
    const std::int32_t alarmed = other.Action(otherLayer, "alarmed", AIResult::Hold(0.0f));
    other.Start(otherLayer, idle);
    other.OnCustom(idle, otherAlarm, alarmed);
    testing::TestActor& receiver = rig.AddCharacter(glm::vec3(3, 0, 0), 0);
    TestHost host;
    host.Hosted.Setup(other.Graph, receiver.Ref());
    rig.hosts.push_back(&host);
    // Lets the layer enter idle first, since the Alarm trigger leads from that node to alarmed.
    host.Hosted.UpdateLayers(0.1f);

    SetOff own;
    own.Trigger = TriggerReference(alarm);
    static_cast<void>(rig.Update(own));
    EXPECT_EQ(LastEvent(rig.state).ID, alarm);
    EXPECT_EQ(own.GetTrigger(*rig.brain.Graph), rig.brain.Graph->GetTrigger(alarm));

    SetOffInArea area(*rig.brain.Graph, alarm);
    EXPECT_EQ(rig.Update(area).Type, AIResultType::Finish);
    // An id means something only within its own graph, so the event sent to others has ID 0 and
    // carries the name instead. The receiver looks its own trigger up by that name, and the next
    // update moves its layer from idle to alarmed.
    EXPECT_EQ(LastEvent(host.Hosted).ID, 0);
    ASSERT_NE(LastEvent(host.Hosted).Name, nullptr);
    EXPECT_EQ(*LastEvent(host.Hosted).Name, "Alarm");
    host.Hosted.UpdateLayers(0.1f);
    EXPECT_EQ(host.Hosted.GetCurrentNode(otherLayer), alarmed);

    // A trigger the running brain does not have sets nothing off.
    SetOffFor unknown;
    unknown.Target = Value(receiver.SceneObject());
    unknown.Trigger = TriggerReference(999);
    EXPECT_EQ(rig.Update(unknown).Type, AIResultType::Failure);
    // The same target with a trigger the graph does have finishes, so the Failure above came from
    // the id and not from the receiver.
    SetOffFor known;
    known.Target = Value(receiver.SceneObject());
    known.Trigger = TriggerReference(alarm);
    EXPECT_EQ(rig.Update(known).Type, AIResultType::Finish);
}

// The trigger declares two values, so the first two payload slots take their types in the order of
// declaration and the third stays Unknown.
TEST(SetOffInAreaTest, TheBrainConstructorCopiesThePayloadTypes) {
    Brain brain;
    const std::int32_t id = brain.AddTrigger("Seen");
    brain.GetTrigger(id)->AddValue("Where", ValueType::Vector3);
    brain.GetTrigger(id)->AddValue("Who", ValueType::SceneObject);
    const SetOffInArea area(brain, id);
    EXPECT_EQ(area.Trigger.ID, id);
    EXPECT_EQ(area.Value0.Type, ValueType::Vector3);
    EXPECT_EQ(area.Value1.Type, ValueType::SceneObject);
    EXPECT_EQ(area.Value2.Type, ValueType::Unknown);
}

} // namespace
} // namespace kestrel::ai::test
