/*
 * Checks two small records: a trigger that stores its parameters itself, with no brain involved,
 * and the fixed table of payload slots that each AI event carries. Both are expected to answer a
 * bad index quietly, by doing nothing or returning null.
 */
#include "ai/model/AIEvent.h"
#include "ai/model/Trigger.h"

#include <gtest/gtest.h>

namespace kestrel::ai {
namespace {

TEST(TriggerTest, RemoveValueAtKeepsOrderAndIgnoresBadIndices) {
    Trigger trigger;
    trigger.RemoveValueAt(0); // absent values: nothing happens
    trigger.AddValue("a", ValueType::Float);
    trigger.AddValue("b", ValueType::Vector3);
    trigger.AddValue("c", ValueType::Boolean);
    // With three entries the valid indices are 0 to 2, so -1 and 3 are the nearest misses on
    // either side.
    trigger.RemoveValueAt(-1);
    trigger.RemoveValueAt(3);
    ASSERT_EQ(trigger.Values.size(), 3u);
    trigger.RemoveValueAt(1);
    ASSERT_EQ(trigger.Values.size(), 2u);
    EXPECT_EQ(trigger.Values[0].Name, "a");
    EXPECT_EQ(trigger.Values[1].Name, "c");
    EXPECT_EQ(trigger.Values[1].Type, ValueType::Boolean);
}

TEST(AIEventTest, PayloadSlots) {
    ASSERT_EQ(GetEventSlots(AIEvent::HearFriendTarget).size(), 4u);
    EXPECT_EQ(GetEventSlots(AIEvent::HearFriendTarget)[2].Name, "Is Visible");
    EXPECT_EQ(GetEventSlots(AIEvent::HearFriendTarget)[3].Type, ValueType::SceneObject);
    EXPECT_EQ(GetEventSlots(AIEvent::GetHit)[1].Name, "Normal");
    EXPECT_EQ(GetEventSlot(AIEvent::SelfDead, 0), nullptr);
    ASSERT_NE(GetEventSlot(AIEvent::SelfSpawned, 0), nullptr);
    EXPECT_EQ(GetEventSlot(AIEvent::SelfSpawned, 0)->Name, "Object");
    EXPECT_EQ(GetEventSlot(AIEvent::Investigate, 1), nullptr);
    EXPECT_EQ(GetEventSlot(AIEvent::Investigate, -1), nullptr);
    EXPECT_TRUE(GetEventSlots(static_cast<AIEvent>(99)).empty());
    // Counts the events with at least one slot. Giving a payload to an event that had none, or
    // taking away an event's last slot, changes the total and fails here.
    int withPayload = 0;
    for (std::int32_t e = 0; e < kAIEventCount; ++e) {
        withPayload += GetEventSlots(static_cast<AIEvent>(e)).empty() ? 0 : 1;
    }
    EXPECT_EQ(withPayload, 15);
}

} // namespace
} // namespace kestrel::ai
