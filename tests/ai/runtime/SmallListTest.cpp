// SmallList: elements survive the move from the list's own room to the heap, and lists swap and
// move whichever room each of them lives in.

#include "ai/runtime/detail/SmallList.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace kestrel::ai::detail {
namespace {

using ::testing::ElementsAreArray;

// Strings past the small-string buffer, so an element read after it was freed or moved from shows.
using List = SmallList<std::string, 2>;

std::string Text(int i) {
    return "element " + std::to_string(i) + " with text too long for the small buffer";
}

List Filled(int count, int first) {
    List list;
    for (int i = 0; i < count; ++i) {
        list.push_back(Text(first + i));
    }
    return list;
}

std::vector<std::string> Expected(int count, int first) {
    std::vector<std::string> texts;
    for (int i = 0; i < count; ++i) {
        texts.push_back(Text(first + i));
    }
    return texts;
}

TEST(SmallListTest, PushingItsOwnElementWhileGrowingCopiesItFirst) {
    List list = Filled(2, 0);
    list.push_back(list.front()); // grows to the heap: the source is in the room being left
    list.push_back(list.back());
    list.push_back(list[1]); // grows again, on the heap
    EXPECT_THAT(list, ElementsAreArray({Text(0), Text(1), Text(0), Text(0), Text(1)}));
}

TEST(SmallListTest, EraseKeepsTheOrderAndCopiesAreIndependent) {
    List list = Filled(4, 0);
    const List copy = list;
    list.erase(list.begin() + 1);
    list.pop_back();
    EXPECT_THAT(list, ElementsAreArray({Text(0), Text(2)}));
    EXPECT_THAT(copy, ElementsAreArray(Expected(4, 0)));
}

// Sizes of the two lists: within the list's own room (0 to 2) or on the heap (3 and more).
struct SwapCase {
    int A;
    int B;
};

class SmallListSwapTest : public ::testing::TestWithParam<SwapCase> {};

TEST_P(SmallListSwapTest, SwapAndMoveCarryTheElementsWhereverTheyLive) {
    const auto [sizeA, sizeB] = GetParam();
    List a = Filled(sizeA, 0);
    List b = Filled(sizeB, 100);
    a.swap(b);
    EXPECT_THAT(a, ElementsAreArray(Expected(sizeB, 100)));
    EXPECT_THAT(b, ElementsAreArray(Expected(sizeA, 0)));

    List moved(std::move(a));
    EXPECT_THAT(moved, ElementsAreArray(Expected(sizeB, 100)));
    EXPECT_TRUE(a.empty()); // NOLINT(bugprone-use-after-move): a moved-from list is empty
    a = std::move(b);
    EXPECT_THAT(a, ElementsAreArray(Expected(sizeA, 0)));
    a.push_back(Text(7)); // still usable after the moves
    EXPECT_EQ(a.back(), Text(7));
}

INSTANTIATE_TEST_SUITE_P(Rooms, SmallListSwapTest,
                         ::testing::Values(SwapCase{0, 2}, SwapCase{1, 2}, SwapCase{2, 5}, SwapCase{5, 1},
                                           SwapCase{3, 6}));

} // namespace
} // namespace kestrel::ai::detail
