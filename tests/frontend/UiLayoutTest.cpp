// The window's UI layout on the shipped home menu: what is shown is laid out once, in scene order,
// without overlaps and inside the screen; what is hidden is not; a click runs the button under it.

#include "frontend/UiLayout.h"

#include "frontend/UiDraw.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/ui/Text.h"
#include "support/GameEngine.h"
#include "support/HomeMenu.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace kestrel::frontend {
namespace {

constexpr glm::vec2 kScreen{1280.0f, 720.0f};

std::vector<std::string> Labels(const std::vector<UiItem>& items, UiKind kind) {
    std::vector<std::string> labels;
    for (const UiItem& item : items) {
        if (item.Kind == kind) {
            labels.push_back(item.Label);
        }
    }
    return labels;
}

const UiItem* Find(const std::vector<UiItem>& items, const std::string& label) {
    const auto it = std::find_if(items.begin(), items.end(), [&](const UiItem& item) { return item.Label == label; });
    return it == items.end() ? nullptr : &*it;
}

TEST(UiLayout, HomeMenuShowsItsButtonsInSceneOrderInsideTheScreenWithoutOverlaps) {
    testing::GameEngine game("Home");
    testing::CloseDailyRewardPanel(game.engine);
    const std::vector<UiItem> items = LayOutUi(game.engine, kScreen);
    const std::vector<std::string> expected{"Play",         "PrivacyVisit",  "RateUs",           "MoreGames",
                                            "Exit",         "UnlockAllGuns", "UnlockEverything", "UnlockAllLevels",
                                            "RemoveAllAds", "WeaponShop",    "SkinShop",         "OpenRewardPanel",
                                            "ChangeMusic",  "SwitchSound"};
    EXPECT_EQ(Labels(items, UiKind::Button), expected);
    EXPECT_EQ(Labels(items, UiKind::Slider).size(), 3u);
    // The title, and the coin balance (none on a first start) under its caption.
    EXPECT_EQ(Labels(items, UiKind::Text), (std::vector<std::string>{"Kestrel City", "Coins", "0"}));
    for (std::size_t i = 0; i < items.size(); ++i) {
        const UiRect& a = items[i].Rect;
        EXPECT_GE(a.Min.x, 0.0f);
        EXPECT_GE(a.Min.y, 0.0f);
        EXPECT_LE(a.Min.x + a.Size.x, kScreen.x) << items[i].Label;
        EXPECT_LE(a.Min.y + a.Size.y, kScreen.y) << items[i].Label;
        for (std::size_t j = i + 1; j < items.size(); ++j) {
            const UiRect& b = items[j].Rect;
            const bool apart = a.Min.x + a.Size.x <= b.Min.x || b.Min.x + b.Size.x <= a.Min.x ||
                               a.Min.y + a.Size.y <= b.Min.y || b.Min.y + b.Size.y <= a.Min.y;
            EXPECT_TRUE(apart) << items[i].Label << " overlaps " << items[j].Label;
        }
    }
}

TEST(UiLayout, ClickOnPlayOpensTheMissionSelectionWhoseButtonsAreLabelledByTheirTexts) {
    testing::GameEngine game("Home");
    testing::CloseDailyRewardPanel(game.engine);
    const std::vector<UiItem> home = LayOutUi(game.engine, kScreen);
    const UiItem* play = Find(home, "Play");
    ASSERT_NE(play, nullptr);
    EXPECT_FALSE(ClickUi(home, {1.0f, 1.0f})) << "nothing at the corner";
    ASSERT_TRUE(ClickUi(home, play->Rect.Centre()));
    game.engine.Settle();
    game.engine.RunFrames(2);

    const std::vector<UiItem> selection = LayOutUi(game.engine, kScreen);
    EXPECT_EQ(Find(selection, "Play"), nullptr) << "the home panel is hidden now";
    const std::vector<std::string> buttons = Labels(selection, UiKind::Button);
    ASSERT_GE(buttons.size(), 10u);
    const std::string firstLabel = game.engine.Find("LoadLevel1")
                                       ->GetTransform()
                                       .Find("Label")
                                       ->GetSceneObject()
                                       .FindComponent<platform::Text>()
                                       ->text;
    EXPECT_EQ(buttons.front(), PlainText(firstLabel));
    EXPECT_TRUE(Labels(selection, UiKind::Image).empty()) << "lock icons belong to their buttons";
    // Mission 1 is open; a later one still shows its lock.
    const auto icons = [&](const std::string& label) { return Find(selection, label)->Icon.has_value(); };
    EXPECT_FALSE(icons(buttons.front()));
    EXPECT_TRUE(icons(buttons[9]));
}

// Over a mission, seen through its camera, the UI used to stand in a centred column over the
// player; it keeps to the left edge now, and the middle of the screen stays free.
TEST(UiLayout, OverAMissionTheColumnKeepsToTheLeftAndLeavesTheMiddleFree) {
    testing::GameEngine game("GamePlay");
    game.engine.RunFrames(2);
    const std::vector<UiItem> items = LayOutUi(game.engine, kScreen);
    ASSERT_FALSE(items.empty());
    for (const UiItem& item : items) {
        EXPECT_FALSE(item.Rect.Contains(kScreen * 0.5f)) << item.Label;
    }
    EXPECT_EQ(items.front().Rect.Min.x, UiLayoutMetrics::kMargin);
}

TEST(UiLayout, PlainTextDropsRichTextTagsOnly) {
    const std::vector<std::pair<std::string, std::string>> cases{
        {"Play", "Play"},
        {"<b>Play</b>", "Play"},
        {"<color=#ff0000>Coins</color>: 200", "Coins: 200"},
        {"a < b", "a < b"},
        {"", ""},
    };
    for (const auto& [text, plain] : cases) {
        EXPECT_EQ(PlainText(text), plain) << text;
    }
}

} // namespace
} // namespace kestrel::frontend
