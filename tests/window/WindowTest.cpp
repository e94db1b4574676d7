// The window under a display (these tests run under xvfb-run with Mesa's software renderer): the
// pictures it draws of the home menu and of mission 1 with the player and its hints, checked where
// the drawing must put things, and its screenshot file.

#include "app/ScenarioRunner.h"
#include "frontend/PngFile.h"
#include "frontend/SceneDrawList.h"
#include "frontend/UiLayout.h"
#include "frontend/ViewCamera.h"
#include "frontend/WindowFrontEnd.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/render/Camera.h"
#include "support/GameEngine.h"
#include "support/HomeMenu.h"
#include "support/TempFolder.h"

#include <SDL.h>
#include <algorithm>
#include <fstream>
#include <glm/geometric.hpp>
#include <gtest/gtest.h>
#include <memory>
#include <set>
#include <tuple>

namespace kestrel::frontend {
namespace {

// Allowed difference in each colour channel. On the 0 to 1 scale, 0.04 is about 10 of the 255
// steps of a byte, so rounding to bytes alone cannot fail a comparison.
constexpr float kTolerance = 0.04f;

// Opens the front end over a loaded scene and hands it to the engine. When opening fails, frontEnd
// stays null and the failure is recorded with ADD_FAILURE, because gtest's ASSERT macros cannot be
// used in a constructor. Tests therefore check frontEnd before using it.
struct Window {
    explicit Window(const std::string& scene, bool takesInput = false) : game(scene) {
        WindowSettings settings;
        settings.TakesInput = takesInput;
        settings.Paced = false;
        auto opened = WindowFrontEnd::Open(game.engine, settings);
        if (!opened) {
            ADD_FAILURE() << opened.Message();
            return;
        }
        std::unique_ptr<WindowFrontEnd> made = std::move(opened).Value();
        // Take the raw pointer before the move: afterwards made is null, while the object itself
        // stays at the same address under the engine's ownership.
        frontEnd = made.get();
        game.engine.AddSystem(std::move(made));
    }

    testing::GameEngine game;
    WindowFrontEnd* frontEnd = nullptr;
};

// Every channel must be within the tolerance by itself; a difference of 0.05 in blue alone makes
// the colours differ.
bool Near(const glm::vec3& a, const glm::vec3& b) {
    return glm::all(glm::lessThanEqual(glm::abs(a - b), glm::vec3(kTolerance)));
}

std::size_t DistinctColours(const RgbPicture& picture) {
    std::set<std::tuple<std::uint8_t, std::uint8_t, std::uint8_t>> colours;
    // Samples every seventh pixel (3 bytes each, so steps of 21 bytes), which makes the result a
    // lower bound. In a picture 1280 wide, 7 does not divide the width, so the sampled columns
    // shift from row to row. An empty picture gives 0.
    for (std::size_t i = 0; i + 2 < picture.Pixels.size(); i += 3 * 7) {
        colours.insert({picture.Pixels[i], picture.Pixels[i + 1], picture.Pixels[i + 2]});
    }
    return colours.size();
}

// Read from the scene's draw list instead of being fixed here, so the expectation follows the
// scene. Call it while the pictured scene is still active.
glm::vec3 Sky(platform::Engine& engine) {
    return glm::vec3(CollectSceneDrawList(engine).SkyColor);
}

TEST(Window, HomeMenuShowsEveryButtonAndSliderAtItsPlaceOverTheSky) {
    Window window("Home");
    ASSERT_NE(window.frontEnd, nullptr);
    testing::CloseDailyRewardPanel(window.game.engine);
    window.game.engine.RunFrames(10);
    const RgbPicture picture = window.frontEnd->Capture();
    // The size checks are fatal because the layout and the fixed sample points below are in pixels
    // of a 1280 by 720 picture.
    ASSERT_EQ(picture.Width, 1280);
    ASSERT_EQ(picture.Height, 720);
    EXPECT_GT(DistinctColours(picture), 20u) << "a blank or flat picture";

    const std::vector<UiItem> items = LayOutUi(window.game.engine, {1280.0f, 720.0f});
    int buttons = 0;
    for (const UiItem& item : items) {
        // Left inside the item, away from its centred label and its rounded corners.
        const int x = static_cast<int>(item.Rect.Min.x + 12.0f);
        const int y = static_cast<int>(item.Rect.Centre().y);
        if (item.Kind == UiKind::Button) {
            ++buttons;
            EXPECT_TRUE(Near(picture.At(x, y), glm::vec3(item.Color))) << item.Label;
        }
        if (item.Kind == UiKind::Slider) {
            // Samples the track slightly left of its middle: a slider starting at 400 and 200 wide
            // is read at 490.
            const int track = static_cast<int>(item.Rect.Min.x + item.Rect.Size.x * 0.45f);
            EXPECT_TRUE(Near(picture.At(track, y), glm::vec3(UiLayoutMetrics::kButtonColor))) << item.Label;
        }
    }
    // Without this count the loop would also pass on a layout that holds no buttons.
    EXPECT_GE(buttons, 10);
    // Beside the column there is only sky.
    EXPECT_TRUE(Near(picture.At(40, 400), Sky(window.game.engine)));
    EXPECT_TRUE(Near(picture.At(1240, 400), Sky(window.game.engine)));
}

// Into mission 1 the way a player goes: from the home menu through the mission selection.
void PlayMissionOne(Window& window) {
    testing::CloseDailyRewardPanel(window.game.engine);
    app::ScenarioRunner runner(window.game.engine);
    // Each wait lets the engine run on before the next step, so the mission selection can appear
    // before LoadLevel1 is clicked.
    const platform::Status played = runner.Run("click Play\nwait 1\nclick LoadLevel1\nwait 4\n", "mission 1");
    // A failed ASSERT leaves only this helper, which must return void for that; the test is marked
    // failed, but its body carries on.
    ASSERT_TRUE(played.IsOk()) << played.Message();
    ASSERT_EQ(window.game.engine.GetActiveScene().GetName(), "GamePlay");
    ASSERT_NE(window.game.engine.Find("Levels0"), nullptr) << "mission 1's root is shown";
}

// How many of the points on a grid round at are the blue of the player's side: lit or in shade,
// blue stands out above red and green.
int BluePointsRound(const RgbPicture& picture, glm::vec2 at, int halfWidth, int halfHeight) {
    int blue = 0;
    // Points lie 10 pixels apart with both ends included: half sizes 10 and 20 give 3 x 5 = 15
    // points, 20 and 40 give 5 x 9 = 45.
    for (int dy = -halfHeight; dy <= halfHeight; dy += 10) {
        for (int dx = -halfWidth; dx <= halfWidth; dx += 10) {
            const glm::vec3 c = picture.At(static_cast<int>(at.x) + dx, static_cast<int>(at.y) + dy);
            // Blue must lead red by more than 0.15 and green by more than 0.05: (0.3, 0.4, 0.5)
            // counts, while any grey, with equal channels, does not.
            blue += c.b > c.r + 0.15f && c.b > c.g + 0.05f ? 1 : 0;
        }
    }
    return blue;
}

// A point 0.9 above the player's position. The player must already be in the active scene, since
// the result of Find is used directly.
glm::vec3 PlayersChest(platform::Engine& engine) {
    return engine.Find("Player")->GetTransform().GetPosition() + glm::vec3(0.0f, 0.9f, 0.0f);
}

TEST(Window, MissionOnesOpeningIsDrawnFromItsCutSceneCamera) {
    Window window("Home");
    ASSERT_NE(window.frontEnd, nullptr);
    PlayMissionOne(window);
    platform::Engine& engine = window.game.engine;
    const platform::Camera* shot = platform::Camera::Current(engine);
    ASSERT_NE(shot, nullptr);
    ASSERT_EQ(shot->GetSceneObject().GetName(), "OpeningCam");
    const RgbPicture picture = window.frontEnd->Capture();
    // The player stands where the shot's camera sees it, away from the centre where a view from
    // behind the player would put it.
    const auto seen = ChooseViewCamera(engine).ToScreen(PlayersChest(engine), {1280.0f, 720.0f});
    // The projection may give no screen point, so this must hold before seen is dereferenced. No
    // frame runs between the capture and the projection, which keeps both on the same moment.
    ASSERT_TRUE(seen.has_value());
    EXPECT_GT(glm::distance(*seen, glm::vec2(640.0f, 360.0f)), 40.0f);
    // Three of the 15 points may miss, which leaves room for the figure's edges.
    EXPECT_GE(BluePointsRound(picture, *seen, 10, 20), 12)
        << "of 15 points round the player seen at " << seen->x << ", " << seen->y;
}

TEST(Window, MissionOneShowsThePlayersCapsuleAtTheCentreOnTheGround) {
    Window window("Home");
    ASSERT_NE(window.frontEnd, nullptr);
    PlayMissionOne(window);
    // Past the opening (as the rewarded skip ends it), the view is the camera behind the player.
    app::ScenarioRunner runner(window.game.engine);
    ASSERT_TRUE(runner.Run("call LevelManager.SkipCutscene1\n", "skip").IsOk());
    window.game.engine.RunFrames(30);
    const RgbPicture picture = window.frontEnd->Capture();
    EXPECT_GT(DistinctColours(picture), 5u);
    EXPECT_GE(BluePointsRound(picture, {640.0f, 360.0f}, 20, 40), 40) << "of 45 points round the centre";
    // Below the player lies the ground: grey, not sky, not blue.
    const glm::vec3 ground = picture.At(640, 680);
    // Red and blue may differ by at most 0.08, so a pixel that BluePointsRound would count, with
    // blue more than 0.15 above red, fails here.
    EXPECT_NEAR(ground.r, ground.b, 0.08f);
    EXPECT_FALSE(Near(ground, Sky(window.game.engine)));
}

TEST(Window, MissionOneDrawsItsShownTextsInTheirColour) {
    Window window("Home");
    ASSERT_NE(window.frontEnd, nullptr);
    PlayMissionOne(window);
    window.game.engine.RunFrames(5);
    const RgbPicture picture = window.frontEnd->Capture();
    const std::vector<UiItem> items = LayOutUi(window.game.engine, {1280.0f, 720.0f});
    // Texts with an empty label are passed over, as they have no letters to find in the picture.
    const auto text = std::find_if(items.begin(), items.end(),
                                   [](const UiItem& item) { return item.Kind == UiKind::Text && !item.Label.empty(); });
    ASSERT_NE(text, items.end()) << "a first start shows the walking hint";
    int inked = 0;
    const UiRect rect = text->Rect;
    for (int y = static_cast<int>(rect.Min.y); y < static_cast<int>(rect.Min.y + rect.Size.y); ++y) {
        for (int x = static_cast<int>(rect.Min.x); x < static_cast<int>(rect.Min.x + rect.Size.x); ++x) {
            // Counts only pixels close to the text's own colour; a background of another colour
            // adds nothing, so a missing text leaves the count near zero.
            inked += Near(picture.At(x, y), glm::vec3(text->TextColor)) ? 1 : 0;
        }
    }
    EXPECT_GT(inked, 30) << "the letters of \"" << text->Label << "\"";
}

TEST(Window, ScreenshotFileHoldsThePictureDrawn) {
    Window window("Home");
    ASSERT_NE(window.frontEnd, nullptr);
    window.game.engine.RunFrames(3);
    testing::TempFolder folder;
    const std::filesystem::path file = folder.Path() / "home.png";
    ASSERT_TRUE(window.frontEnd->Screenshot(file).IsOk());
    const auto read = ReadPng(file);
    ASSERT_TRUE(read.IsOk()) << read.Message();
    const RgbPicture again = window.frontEnd->Capture();
    // PNG is lossless and no frame runs between the two pictures, so the bytes must match exactly,
    // without a tolerance.
    EXPECT_EQ(read.Value().Pixels, again.Pixels);
    // The folder "missing" is never created, so the write has to report a failure.
    EXPECT_FALSE(window.frontEnd->Screenshot(folder.Path() / "missing" / "x.png").IsOk());
}

// Queues a key press without a release. SDL copies the event into its queue, so the local one may
// go out of scope; the window sees it when it next reads events.
void PushKey(SDL_Keycode key) {
    SDL_Event event{};
    event.type = SDL_KEYDOWN;
    event.key.keysym.sym = key;
    SDL_PushEvent(&event);
}

// Queues a press and then a release at the same point, cut down to whole pixels.
void PushClick(glm::vec2 at) {
    for (const Uint32 type : {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}) {
        SDL_Event event{};
        event.type = type;
        event.button.button = SDL_BUTTON_LEFT;
        event.button.x = static_cast<Sint32>(at.x);
        event.button.y = static_cast<Sint32>(at.y);
        SDL_PushEvent(&event);
    }
}

TEST(Window, KeysReachTheGamesInputAndClicksItsButtons) {
    Window window("Home", true);
    ASSERT_NE(window.frontEnd, nullptr);
    platform::Engine& engine = window.game.engine;
    testing::CloseDailyRewardPanel(engine);
    engine.RunFrames(2);

    PushKey(SDLK_r);
    engine.Step(); // the window takes the key at the end of this frame
    EXPECT_FALSE(engine.GetInput().KeyWentDown("r"));
    engine.Step();
    EXPECT_TRUE(engine.GetInput().KeyWentDown("r")) << "the key is seen in the next frame, as a scenario's";

    // F3 is handled by the front end itself, so its effect shows after one step, where the game's
    // input needed two. The second press turns the view off again.
    PushKey(SDLK_F3);
    engine.Step();
    EXPECT_TRUE(window.frontEnd->GetAiView().IsOn());
    PushKey(SDLK_F3);
    engine.Step();
    EXPECT_FALSE(window.frontEnd->GetAiView().IsOn());

    const std::vector<UiItem> home = LayOutUi(engine, {1280.0f, 720.0f});
    const auto play = std::find_if(home.begin(), home.end(), [](const UiItem& item) { return item.Label == "Play"; });
    ASSERT_NE(play, home.end());
    PushClick(play->Rect.Centre());
    // Leaves ample frames for the click to reach the game's input and for the menu to change
    // panels.
    engine.RunFrames(60);
    EXPECT_TRUE(engine.Find("MissionSelection") != nullptr) << "the click opened the mission selection";
    EXPECT_EQ(engine.Find("HomePanel"), nullptr) << "and hid the home panel";
}

TEST(Window, ScenarioScreenshotLineWritesBesideTheScenarioAfterItsClicks) {
    Window window("Home");
    ASSERT_NE(window.frontEnd, nullptr);
    testing::TempFolder folder;
    const std::filesystem::path scenario = folder.Path() / "menu.scenario";
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before RunFile reads it.
    std::ofstream(scenario)
        << "frames 1\ncall DailyReward7days.offrewardpanel\nframes 2\nscreenshot home.png\nclick Play\nwait "
           "1\nscreenshot selection.png\n";
    app::ScenarioRunner runner(window.game.engine);
    WindowFrontEnd* frontEnd = window.frontEnd;
    // The lambda holds a copy of the pointer, valid as long as the engine in window keeps the
    // front end; window is declared before runner and so outlives it.
    runner.SetScreenshotTaker([frontEnd](const std::filesystem::path& file) { return frontEnd->Screenshot(file); });
    const platform::Status played = runner.RunFile(scenario);
    ASSERT_TRUE(played.IsOk()) << played.Message();
    const auto home = ReadPng(folder.Path() / "home.png");
    const auto selection = ReadPng(folder.Path() / "selection.png");
    ASSERT_TRUE(home.IsOk() && selection.IsOk());
    EXPECT_NE(home.Value().Pixels, selection.Value().Pixels) << "the click changed the menu";
}

} // namespace
} // namespace kestrel::frontend
