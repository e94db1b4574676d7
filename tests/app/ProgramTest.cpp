// The program's exit codes: a bad command line is refused before anything is opened, a store
// that cannot be opened stops the game and stays as it was, a scenario decides the outcome.

#include "app/Program.h"

#include "app/ExitCode.h"
#include "support/TempFolder.h"

#include <fstream>
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sstream>
#include <string>
#include <vector>

namespace kestrel::app {
namespace {

int RunGame(std::vector<std::string> args) {
    args.insert(args.begin(), "kestrel-city");
    std::vector<const char*> argv;
    for (const std::string& arg : args) {
        argv.push_back(arg.c_str());
    }
    return RunProgram(static_cast<int>(argv.size()), argv.data());
}

std::string ReadBytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

constexpr int kBadCommandLine = static_cast<int>(ExitCode::BadCommandLine);

TEST(Program, RefusesABadCommandLineWithExitCode2) {
    const std::vector<std::vector<std::string>> bad = {
        {"--bogus"},
        {"stray"},
        {"--frames", "-3"},
        {"--frames", "many"},
        {"--seconds", "nan"},
        {"--fps", "0"},
        {"--seed", "-1"},
        {"--date", "2026-02-30"},
        {"--frames", "3", "--seconds", "1"},
        {"--assets", "/nonexistent/assets"},
        {"--scenario", "/nonexistent/x.scenario"},
        {"--prefs", ":memory:", "--scene", "Nowhere"},
        {"--prefs", ":memory:", "--log", "/nonexistent/folder/game.log"},
        {"--screenshot", "home.png"}, // only a window takes screenshots
        {"--ai-view"},
    };
    for (const auto& args : bad) {
        EXPECT_EQ(RunGame(args), kBadCommandLine) << args.front() << " " << (args.size() > 1 ? args[1] : "");
    }
    EXPECT_EQ(RunGame({"--help"}), 0);
}

TEST(Program, AStoreThatCannotBeOpenedStopsTheGameAndIsLeftAlone) {
    testing::TempFolder folder;
    const std::string garbage = "this is not a progress store, whatever its name says\n";
    const auto file = folder.Write("prefs.sqlite3", garbage);
    EXPECT_EQ(RunGame({"--prefs", file.string(), "--frames", "1"}), static_cast<int>(ExitCode::PrefsUnavailable));
    EXPECT_EQ(ReadBytes(file), garbage);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.Path()), std::filesystem::directory_iterator()),
              1);
}

// Another program holding the store locked for the whole run: the progress cannot be saved, and
// the run says so and fails with the store's code instead of reporting success.
TEST(Program, ProgressLostToALockedStoreFailsTheRunWithTheStoreCode) {
    testing::TempFolder folder;
    const std::string store = (folder.Path() / "prefs.sqlite3").string();
    ASSERT_EQ(RunGame({"--prefs", store, "--frames", "1"}), 0);
    const auto write = folder.Write("write.scenario", "pref set Coins 5\nframes 2\n");
    const auto check = folder.Write("check.scenario", "expect pref Coins = 5\n");

    sqlite3* holder = nullptr;
    ASSERT_EQ(sqlite3_open(store.c_str(), &holder), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(holder, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
    EXPECT_EQ(RunGame({"--prefs", store, "--scenario", write.string()}), static_cast<int>(ExitCode::PrefsUnavailable));
    sqlite3_exec(holder, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(holder);

    EXPECT_EQ(RunGame({"--prefs", store, "--scenario", check.string()}), static_cast<int>(ExitCode::ScenarioFailed));
    EXPECT_EQ(RunGame({"--prefs", store, "--scenario", write.string()}), 0);
    EXPECT_EQ(RunGame({"--prefs", store, "--scenario", check.string()}), 0);
}

TEST(Program, RunsHeadlessAndReportsScenarioOutcomes) {
    testing::TempFolder folder;
    const auto services = folder.Write("services.json", R"({"network": "down"})");
    EXPECT_EQ(RunGame({"--prefs", ":memory:", "--frames", "2", "--seed", "7", "--date", "2026-12-24", "--services",
                       services.string()}),
              0);
    const auto passing = folder.Write("pass.scenario", "frames 1\nexpect scene Splash\n");
    EXPECT_EQ(RunGame({"--prefs", ":memory:", "--scenario", passing.string()}), 0);
    const auto failing = folder.Write("fail.scenario", "frames 1\nexpect scene Home\n");
    EXPECT_EQ(RunGame({"--prefs", ":memory:", "--scenario", failing.string()}),
              static_cast<int>(ExitCode::ScenarioFailed));

    // Game data that cannot be used.
    EXPECT_EQ(RunGame({"--prefs", ":memory:", "--assets", folder.Path().string()}),
              static_cast<int>(ExitCode::DataUnavailable));
    folder.Write("scenes/build.json", R"({ "scenes": ["Broken"] })");
    folder.Write("scenes/Broken.json", "{");
    EXPECT_EQ(RunGame({"--prefs", ":memory:", "--assets", folder.Path().string()}),
              static_cast<int>(ExitCode::DataUnavailable));
}

// Game data that fails is checked before a store is kept for it: a store the run made for a start
// scene that cannot be loaded is removed again; one that was there before stays as it was.
TEST(Program, ABrokenStartSceneLeavesNoNewStoreBehind) {
    testing::TempFolder folder;
    folder.Write("assets/scenes/build.json", R"({ "scenes": ["Broken"] })");
    folder.Write("assets/scenes/Broken.json", "{");
    const std::string assets = (folder.Path() / "assets").string();
    const std::filesystem::path store = folder.Path() / "prefs.sqlite3";
    EXPECT_EQ(RunGame({"--prefs", store.string(), "--frames", "1", "--assets", assets}),
              static_cast<int>(ExitCode::DataUnavailable));
    EXPECT_FALSE(std::filesystem::exists(store));
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.Path()), std::filesystem::directory_iterator()),
              1); // the assets only

    ASSERT_EQ(RunGame({"--prefs", store.string(), "--frames", "1"}), 0);
    EXPECT_EQ(RunGame({"--prefs", store.string(), "--frames", "1", "--assets", assets}),
              static_cast<int>(ExitCode::DataUnavailable));
    EXPECT_TRUE(std::filesystem::exists(store));
}

TEST(Program, AServicesFileThatCannotBeUsedStopsTheGame) {
    testing::TempFolder folder;
    const auto bad = folder.Write("bad.json", R"({"network": "sideways"})");
    EXPECT_EQ(RunGame({"--prefs", ":memory:", "--frames", "1", "--services", bad.string()}),
              static_cast<int>(ExitCode::DataUnavailable));
    EXPECT_EQ(RunGame({"--prefs", ":memory:", "--frames", "1", "--services", (folder.Path() / "none.json").string()}),
              static_cast<int>(ExitCode::BadCommandLine));
}

// A folder where a data file should be used to abort the game from inside the stream library
// ("terminate called"); it is a clear error line now. The ads build settings and the default
// services configuration are optional, so the game goes on without them; a folder given as the
// --services file is a bad command line.
TEST(Program, AFolderInPlaceOfADataFileIsAClearErrorNotAnAbort) {
    testing::TempFolder folder;
    const std::filesystem::path assets = folder.Path() / "assets";
    std::filesystem::copy(KESTREL_ASSETS_DIR, assets, std::filesystem::copy_options::recursive);
    for (const char* name : {"build.json", "services.json"}) {
        std::filesystem::remove(assets / "config" / name);
        std::filesystem::create_directory(assets / "config" / name);
    }
    const std::string log = (folder.Path() / "game.log").string();
    EXPECT_EQ(RunGame({"--prefs", ":memory:", "--frames", "1", "--assets", assets.string(), "--log", log}), 0);
    const std::string written = ReadBytes(log);
    for (const char* name : {"build.json", "services.json"}) {
        EXPECT_NE(written.find(std::string("config/") + name + ": not a file"), std::string::npos) << written;
    }
    EXPECT_EQ(RunGame({"--prefs", ":memory:", "--frames", "1", "--services", (assets / "config").string()}),
              kBadCommandLine);
}

} // namespace
} // namespace kestrel::app
