// IdMap: records stay in their slots; a held slot is not handed to another key until its hold ends.

#include "ai/runtime/detail/IdMap.h"

#include <gtest/gtest.h>
#include <ostream>
#include <set>
#include <string>

namespace kestrel::ai::detail {
namespace {

// A record with a heap part, so a record destroyed or overwritten behind a hold shows.
struct Record {
    int Number = 0;
    std::string Text;
};

using Map = IdMap<Record>;

Record Make(int number) {
    return {number, "record " + std::to_string(number) + " with text too long for the small buffer"};
}

enum class Removal { Remove, RemoveSlot, Clear };

const char* NameOf(Removal removal) {
    switch (removal) {
    case Removal::Remove:
        return "Remove";
    case Removal::RemoveSlot:
        return "RemoveSlot";
    case Removal::Clear:
        return "Clear";
    }
    return "?";
}

void PrintTo(Removal removal, std::ostream* os) {
    *os << NameOf(removal);
}

class HeldSlotTest : public ::testing::TestWithParam<Removal> {};

TEST_P(HeldSlotTest, RemovedRecordStaysIntactAndUnsharedWhileHeld) {
    Map map;
    map.Set(1, Make(1));
    map.Set(2, Make(2));
    Map::Slot* held = map.FindSlot(1);
    ASSERT_NE(held, nullptr);
    Record* record = held->Record;
    ++held->Holds;
    switch (GetParam()) {
    case Removal::Remove:
        EXPECT_TRUE(map.Remove(1));
        break;
    case Removal::RemoveSlot:
        map.RemoveSlot(*held);
        break;
    case Removal::Clear:
        map.Clear();
        break;
    }
    EXPECT_FALSE(map.Contains(1));

    // Enough new keys to fill the free slots and grow: none of them gets the held slot.
    for (int id = 10; id < 30; ++id) {
        bool added = false;
        Map::Slot& slot = map.Reset(id, added);
        EXPECT_TRUE(added);
        EXPECT_NE(&slot, held) << "key " << id;
        *slot.Record = Make(id);
    }
    EXPECT_EQ(held->Record, record);
    EXPECT_EQ(record->Number, 1);
    EXPECT_EQ(record->Text, Make(1).Text);
    EXPECT_FALSE(map.Contains(1));
    --held->Holds;
}

INSTANTIATE_TEST_SUITE_P(IdMapTest, HeldSlotTest,
                         ::testing::Values(Removal::Remove, Removal::RemoveSlot, Removal::Clear),
                         ::testing::PrintToStringParamName());

TEST(IdMapTest, SlotIsReusedOnceItsHoldEnds) {
    // Each round: a node's slot is held, its key removed, another key comes and goes, the hold
    // ends. Were a once-held slot never reused, every round would take a new one.
    Map map;
    std::set<const Map::Slot*> used;
    for (int round = 0; round < 100; ++round) {
        bool added = false;
        Map::Slot& slot = map.Reset(round, added);
        used.insert(&slot);
        ++slot.Holds;
        map.RemoveSlot(slot);
        Map::Slot& other = map.Reset(1000 + round, added);
        used.insert(&other);
        EXPECT_NE(&other, &slot);
        map.RemoveSlot(other);
        --slot.Holds;
    }
    EXPECT_LE(used.size(), 8u);
    EXPECT_TRUE(map.Empty());
}

TEST(IdMapTest, CopyHasTheSameKeysWithRecordsOfItsOwnAndMoveKeepsRecordsInPlace) {
    Map original;
    for (int id = 1; id <= 6; ++id) {
        original.Set(id, Make(id));
    }
    original.Remove(3);

    Map copy(original);
    Map assigned;
    assigned.Set(42, Make(42));
    assigned = original;
    for (Map* map : {&copy, &assigned}) {
        EXPECT_EQ(map->Size(), 5u);
        EXPECT_FALSE(map->Contains(3));
        EXPECT_FALSE(map->Contains(42));
        for (int id : {1, 2, 4, 5, 6}) {
            ASSERT_NE(map->Find(id), nullptr) << id;
            EXPECT_NE(map->Find(id), original.Find(id)) << id;
            EXPECT_EQ(map->Find(id)->Text, Make(id).Text);
        }
    }

    // Changes to one map leave the other as it was.
    copy.Find(1)->Number = 100;
    copy.Remove(2);
    original.Find(4)->Text = "changed";
    EXPECT_EQ(original.Find(1)->Number, 1);
    EXPECT_TRUE(original.Contains(2));
    EXPECT_EQ(copy.Find(4)->Text, Make(4).Text);
    EXPECT_EQ(assigned.Find(4)->Text, Make(4).Text);

    Record* record = original.Find(5);
    Map moved(std::move(original));
    EXPECT_EQ(moved.Find(5), record);
}

} // namespace
} // namespace kestrel::ai::detail
