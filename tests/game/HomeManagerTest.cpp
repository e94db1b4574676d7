// The home menu: its start, its purchases and its web links (build settings).

#include "game/HomeManager.h"

#include "ShellFixture.h"
#include "game/BuildSettings.h"
#include "game/PrefKeys.h"
#include "game/SplashScene.h"
#include "support/CaseNames.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>

namespace kestrel::game {
namespace {

using kestrel::testing::PrintTo;

// A scratch assets folder for one test; removed afterwards.
class ScratchAssets {
public:
    // The folder is named after the running test, so tests running side by side do not share one.
    // GoogleTest reports a current test just while one runs, fixture construction included, so an
    // object made outside a test would dereference null here.
    ScratchAssets() {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        m_root = std::filesystem::temp_directory_path() /
                 ("kestrel-shell-" + std::string(info->test_suite_name()) + "-" + info->name());
        // A run that was killed never reached the destructor, and its old settings file would
        // otherwise be read by this one.
        std::filesystem::remove_all(m_root);
        // An output stream creates no folders, so the one for the settings file must exist
        // beforehand. The names of parameterised tests contain slashes, which become nested
        // folders, and create_directories makes those too. The file itself is not written here, so
        // a test can also run without it.
        std::filesystem::create_directories(m_root / "config");
    }
    ~ScratchAssets() { std::filesystem::remove_all(m_root); }
    // A copy would delete the same folder a second time, possibly while the other object still
    // uses it.
    ScratchAssets(const ScratchAssets&) = delete;
    ScratchAssets& operator=(const ScratchAssets&) = delete;

    // The temporary stream closes at the end of the statement, so the text is on disk before a
    // caller loads it.
    void WriteBuildSettings(const std::string& text) const { std::ofstream(BuildFile()) << text; }
    [[nodiscard]] std::filesystem::path BuildFile() const { return m_root / BuildSettings::kRelativePath; }
    [[nodiscard]] const std::filesystem::path& Root() const { return m_root; }

private:
    std::filesystem::path m_root;
};

// Made before the engine, which reads the folder's path at construction.
struct ScratchAssetsHolder {
    ScratchAssets scratch;
};

// Builds a home menu with its two purchase buttons and steps once so that it starts. The buttons
// are kept as references because the purchases are judged by whether they are still shown.
class HomeManagerTest : public testing::ShellFixture {
protected:
    HomeManager& Open() {
        platform::SceneObject& menu = engine.CreateObject("HomeMenu");
        auto& home = menu.AddComponent<HomeManager>();
        levelUnlockButton = &engine.CreateObject("LevelUnlockBtn", &menu.GetTransform());
        removeAdsButton = &engine.CreateObject("RemoveAdsBtn", &menu.GetTransform());
        home.LevelUnlockBtn = levelUnlockButton;
        home.RemoveAdsBtn = removeAdsButton;
        engine.Step(); // Start
        return home;
    }

    platform::Ref<platform::SceneObject> levelUnlockButton;
    platform::Ref<platform::SceneObject> removeAdsButton;
};

TEST_F(HomeManagerTest, StartRunsAtNormalSpeedAndMarksTheAppOpenAdAsTried) {
    engine.GetTime().SetTimeScale(0.0f); // a mission was left while paused
    Open();
    EXPECT_EQ(engine.GetTime().GetTimeScale(), 1.0f);
    EXPECT_EQ(Prefs().GetInt(keys::kShowingAppOpenAd), 1);
}

TEST_F(HomeManagerTest, UnlockAllGunsUnlocksAsManyAsTheShopHasAndSaves) {
    HomeManager& home = Open();
    home.UnlockAllGuns();
    // No weapon count is stored at this point, so the default count decides how many keys are
    // written.
    for (int n = 0; n < keys::kDefaultMaxGuns; ++n) {
        EXPECT_EQ(Prefs().GetString(keys::GunKey(n)), keys::kUnlocked) << n;
    }
    // The key one past the last weapon must stay absent, which catches a loop that runs one step
    // too far.
    EXPECT_FALSE(Prefs().HasKey(keys::GunKey(keys::kDefaultMaxGuns)));
    EXPECT_EQ(Prefs().GetInt(keys::kGunsUnlock), 1);
    EXPECT_FALSE(Prefs().HasPendingWrites()) << "the store is saved at once";

    // A stored count takes the place of the default: with 5, the keys 0 to 4 are unlocked and key
    // 5 stays absent.
    Prefs().SetInt(keys::kMaxGuns, 5);
    home.UnlockAllGuns();
    EXPECT_EQ(Prefs().GetString(keys::GunKey(4)), keys::kUnlocked);
    EXPECT_FALSE(Prefs().HasKey(keys::GunKey(5)));
}

TEST_F(HomeManagerTest, PurchasesStoreTheirKeysAndHideTheirButtons) {
    HomeManager& home = Open();
    home.UnlockAllLevels();
    EXPECT_EQ(Prefs().GetInt(keys::kLUnlock), 1);
    EXPECT_FALSE(levelUnlockButton->IsShownSelf());

    home.RemoveAllAds();
    EXPECT_EQ(Prefs().GetInt(keys::kRemoveAds), 1);
    EXPECT_FALSE(removeAdsButton->IsShownSelf());
}

// This purchase stores the ads, skins and levels keys but no weapon key, neither the overall flag
// nor a single gun. Of the two buttons it hides just the one for ads.
TEST_F(HomeManagerTest, UnlockEverythingLeavesTheWeaponsLocked) {
    HomeManager& home = Open();
    home.UnlockEverything();
    EXPECT_EQ(Prefs().GetInt(keys::kRemoveAds), 1);
    EXPECT_EQ(Prefs().GetInt(keys::kSkinsBuy), 1);
    EXPECT_EQ(Prefs().GetInt(keys::kLUnlock), 1);
    EXPECT_FALSE(removeAdsButton->IsShownSelf());
    EXPECT_TRUE(levelUnlockButton->IsShownSelf());
    EXPECT_FALSE(Prefs().HasKey(keys::kGunsUnlock));
    EXPECT_FALSE(Prefs().HasKey(keys::GunKey(0)));
}

TEST_F(HomeManagerTest, ButtonsWithoutTheirObjectsStillStoreTheirKeys) {
    // Built by hand and not with Open, so both button references stay empty. The handlers must
    // pass over them and still store what was bought.
    platform::SceneObject& menu = engine.CreateObject("HomeMenu");
    auto& home = menu.AddComponent<HomeManager>();
    engine.Step();
    home.UnlockAllLevels();
    home.UnlockEverything();
    EXPECT_EQ(Prefs().GetInt(keys::kLUnlock), 1);
    EXPECT_EQ(Prefs().GetInt(keys::kRemoveAds), 1);
}

TEST_F(HomeManagerTest, ExitQuits) {
    Open().Exit();
    // Exit merely records a request, which is why the test process carries on and can check it.
    EXPECT_TRUE(engine.GetApplication().IsQuitRequested());
}

TEST_F(HomeManagerTest, TheShippedBuildSettingsGiveEveryLink) {
    HomeManager& home = Open();
    home.PrivacyVisit();
    home.RateUs();
    home.MoreGames();
    // The expected links are loaded from the same assets folder the engine uses, so changing a
    // shipped link needs no change here. The list below follows the order of the three presses.
    const BuildSettings shipped =
        BuildSettings::Load(engine.AssetsDir() / BuildSettings::kRelativePath, engine.GetLog());
    EXPECT_EQ(
        engine.GetApplication().OpenedWebAddresses(),
        (std::vector<std::string>{shipped.PrivacyPolicyUrl, shipped.GameStorePageUrl, shipped.DeveloperStorePageUrl}));
    for (const std::string& url : engine.GetApplication().OpenedWebAddresses()) {
        // Searching backwards from position 0 can match at the very start alone, so this is a
        // prefix test.
        EXPECT_EQ(url.rfind("https://", 0), 0u) << url;
    }
}

// One settings file and what loading it must give: the privacy link, and a piece of the error line
// where one is due.
struct SettingsCase {
    const char* name;
    const char* text; // nullptr: no file
    const char* privacy;
    const char* errorPart; // text the error line must contain; nullptr: no error
};

class BuildSettingsFile : public ::testing::TestWithParam<SettingsCase> {};

TEST_P(BuildSettingsFile, BadDataNamesTheFileAndFieldAndLeavesTheLinkEmpty) {
    const SettingsCase& c = GetParam();
    ScratchAssets assets;
    if (c.text != nullptr) {
        assets.WriteBuildSettings(c.text);
    }
    platform::Log log;
    // Most cases provoke an error on purpose, which would otherwise clutter the test output.
    log.SetEchoToStderr(false);
    const BuildSettings settings = BuildSettings::Load(assets.BuildFile(), log);
    EXPECT_EQ(settings.PrivacyPolicyUrl, c.privacy);
    if (c.errorPart == nullptr) {
        // A complete file must load without a single log line.
        EXPECT_TRUE(log.Lines().empty());
        return;
    }
    // Stops the test here if nothing was logged, since front() on an empty list is undefined.
    ASSERT_FALSE(log.Lines().empty());
    const platform::LogLine& line = log.Lines().front();
    EXPECT_EQ(line.Level, platform::LogLevel::Error);
    // The message must name the full path as well as the field, so that whoever edits the settings
    // can find the mistake.
    EXPECT_NE(line.Text.find(assets.BuildFile().string()), std::string::npos) << line.Text;
    EXPECT_NE(line.Text.find(c.errorPart), std::string::npos) << line.Text;
}

// Covers a good file, no file, text that is not JSON, no "links" object, a number where text
// belongs, and one field left out. The last case shows that fields are read one by one: the
// privacy link survives although the developer page is reported as missing.
INSTANTIATE_TEST_SUITE_P(
    Files, BuildSettingsFile,
    ::testing::Values(
        SettingsCase{
            "Complete",
            R"({"links": {"privacyPolicy": "https://p", "gameStorePage": "https://g", "developerStorePage": "https://d"}})",
            "https://p", nullptr},
        SettingsCase{"Missing", nullptr, "", "cannot open"},
        SettingsCase{"NotJson", "{links: nope", "", "not a JSON object"},
        SettingsCase{"NoLinks", R"({"other": 1})", "", "\"links\""},
        SettingsCase{
            "PrivacyNotText",
            R"({"links": {"privacyPolicy": 7, "gameStorePage": "https://g", "developerStorePage": "https://d"}})", "",
            "\"links.privacyPolicy\""},
        SettingsCase{"OneFieldMissingKeepsTheOthers",
                     R"({"links": {"privacyPolicy": "https://p", "gameStorePage": "https://g"}})", "https://p",
                     "\"links.developerStorePage\""}),
    ::testing::PrintToStringParamName());

// Base classes are built in the order they are listed, so the scratch folder exists before the
// fixture makes its engine. They are destroyed in reverse, so the folder also outlasts the engine.
// Swapping the two bases would hand an unbuilt path to the engine.
class HomeManagerBrokenSettings : protected ScratchAssetsHolder, public testing::ShellFixture {
protected:
    // Static because it runs while the base classes are still being built, when no member function
    // of the finished object may be relied on.
    static platform::EngineSettings WithAssets(const std::filesystem::path& root) {
        platform::EngineSettings settings = kestrel::testing::QuietSettings();
        settings.AssetsDir = root;
        return settings;
    }
    HomeManagerBrokenSettings() : ShellFixture(WithAssets(scratch.Root())) {}
};

TEST_F(HomeManagerBrokenSettings, LinksDoNothingAndTheMenuGoesOn) {
    platform::SceneObject& menu = engine.CreateObject("HomeMenu");
    auto& home = menu.AddComponent<HomeManager>();
    engine.Step();
    home.PrivacyVisit();
    home.RateUs();
    home.MoreGames();
    EXPECT_TRUE(engine.GetApplication().OpenedWebAddresses().empty());
    ASSERT_FALSE(engine.GetLog().Lines().empty());
    // The first logged line names the settings file that could not be read.
    EXPECT_NE(engine.GetLog().Lines().front().Text.find(scratch.BuildFile().string()), std::string::npos);
    // The purchases do not depend on the links, so they still work.
    home.UnlockAllLevels();
    EXPECT_EQ(Prefs().GetInt(keys::kLUnlock), 1);
}

class SplashSceneTest : public testing::ShellFixture {};

TEST_F(SplashSceneTest, ClearsTheLaunchFlagAndLoadsHomeAfterTheWait) {
    Prefs().SetInt(keys::kShowingAppOpenAd, 1); // from the previous launch
    // As after leaving a paused game; the splash must set normal speed again itself.
    engine.GetTime().SetTimeScale(0.0f);
    engine.CreateObject("Splash").AddComponent<SplashScene>();
    engine.Step();
    EXPECT_EQ(engine.GetTime().GetTimeScale(), 1.0f);
    EXPECT_EQ(Prefs().GetInt(keys::kShowingAppOpenAd, -1), 0);
    // The step above was the start frame. With N frames to the delay, N - 1 further frames must
    // not change the scene, and the next one loads the menu.
    engine.RunFrames(FramesFor(SplashScene::kMenuDelaySeconds) - 1);
    EXPECT_EQ(ActiveScene(), "Unnamed") << "the wait counts from the splash's start";
    engine.Step();
    EXPECT_EQ(ActiveScene(), "Home");
}

} // namespace
} // namespace kestrel::game
