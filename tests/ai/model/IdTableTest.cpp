#include "ai/model/IdTable.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <string>
#include <utility>
#include <vector>

namespace kestrel::ai {
namespace {

using ::testing::ElementsAre;

std::vector<std::int32_t> Keys(const IdTable<std::string>& table) {
    std::vector<std::int32_t> keys;
    for (const auto& [key, value] : table) {
        keys.push_back(key);
    }
    return keys;
}

// Every key must be found through Get with its own item, whether the index or the map holds it.
void ExpectAllFound(const IdTable<std::string>& table) {
    for (const auto& [key, value] : table) {
        ASSERT_NE(table.Get(key), nullptr) << "key " << key;
        EXPECT_EQ(*table.Get(key), value) << "key " << key;
    }
}

TEST(IdTable, KeysOutsideTheIndexAreFoundAndJoinItWhenItGrowsPastThem) {
    IdTable<std::string> table;
    // Far beyond the table's size and negative: kept by the map alone.
    table.emplace(5000, "far");
    table.emplace(-3, "negative");
    table.emplace(2, "two");
    ExpectAllFound(table);
    // Enough small keys for the index to reach 5000: the far key must be picked up on the way.
    for (std::int32_t id = 3; id < 1300; ++id) {
        table.emplace(id, std::to_string(id));
    }
    table.emplace(5001, "next");
    ExpectAllFound(table);
    EXPECT_EQ(table.Get(4999), nullptr);
    EXPECT_EQ(table.Get(0), nullptr);
    EXPECT_EQ(table.Get(-4), nullptr);
    EXPECT_EQ(Keys(table).front(), -3); // key order, as a std::map
    EXPECT_EQ(Keys(table).back(), 5001);
}

TEST(IdTable, EraseMoveAndClearLeaveNoStaleEntry) {
    IdTable<std::string> table;
    for (std::int32_t id = 1; id <= 6; ++id) {
        table.emplace(id, std::to_string(id));
    }
    EXPECT_FALSE(table.emplace(3, "again").second);
    EXPECT_EQ(*table.Get(3), "3");
    EXPECT_EQ(table.erase(3), 1u);
    EXPECT_EQ(table.erase(3), 0u);
    table.erase(table.find(5));
    EXPECT_EQ(table.Get(3), nullptr);
    EXPECT_FALSE(table.contains(5));
    EXPECT_THAT(Keys(table), ElementsAre(1, 2, 4, 6));

    IdTable<std::string> moved(std::move(table));
    ExpectAllFound(moved);
    EXPECT_EQ(*moved.Get(6), "6");
    EXPECT_TRUE(table.empty()); // NOLINT(bugprone-use-after-move): the source is left empty
    EXPECT_EQ(table.Get(6), nullptr);

    IdTable<std::string> assigned;
    assigned.emplace(1, "old");
    assigned = std::move(moved);
    EXPECT_EQ(*assigned.Get(1), "1");
    assigned.clear();
    EXPECT_EQ(assigned.Get(1), nullptr);
    assigned.emplace(2, "new");
    EXPECT_EQ(*assigned.Get(2), "new");
    EXPECT_EQ(assigned.count(2), 1u);
}

} // namespace
} // namespace kestrel::ai
