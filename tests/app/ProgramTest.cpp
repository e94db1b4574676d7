// The program's exit codes: a bad command line is refused before anything is opened, a store
// that cannot be opened stops the game and stays as it was, a scenario decides the outcome.

#include "app/Program.h"

#include "app/ExitCode.h"
#include "support/TempFolder.h"

#include <fstream>
#include <gtest/gtest.h>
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

TEST(Program, AServicesFileThatCannotBeUsedStopsTheGame) {
    testing::TempFolder folder;
    const auto bad = folder.Write("bad.json", R"({"network": "sideways"})");
    EXPECT_EQ(RunGame({"--prefs", ":memory:", "--frames", "1", "--services", bad.string()}),
              static_cast<int>(ExitCode::DataUnavailable));
    EXPECT_EQ(RunGame({"--prefs", ":memory:", "--frames", "1", "--services", (folder.Path() / "none.json").string()}),
              static_cast<int>(ExitCode::BadCommandLine));
}

} // namespace
} // namespace kestrel::app
