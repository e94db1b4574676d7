// The scenario commands that change the outside-service stand-ins and the clock, and the
// log-count expectation.

#include "app/ScenarioRunner.h"
#include "platform/core/Engine.h"
#include "platform/services/OutsideServices.h"
#include "support/TempFolder.h"
#include "support/TestEngine.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace kestrel::app {
namespace {

class ScenarioServiceCommands : public ::testing::Test {
protected:
    platform::Engine engine{testing::QuietSettings()};

    // Returns the message alone, empty on success. The runner is new for each call but the engine
    // is not, so what one scenario sets is still there for the next call in the same test.
    std::string Run(const std::string& text) {
        ScenarioRunner runner(engine);
        return runner.Run(text, "test.scenario").Message();
    }

    // Asks the engine's services again on each call, so a check made after a scenario reads the
    // settings as that scenario left them.
    const platform::ServicesConfig& Config() { return platform::OutsideServices::Ensure(engine).Config(); }
};

TEST_F(ScenarioServiceCommands, ServiceChangesOneSettingFromNowOn) {
    EXPECT_EQ(Run("service network down\nservice ads.interstitial.error \"\"\n"), "");
    EXPECT_EQ(Config().Fetch, platform::FetchOutcome::Failed);
    // Giving an interstitial error is enough to turn its Fills off; the scenario has no separate
    // line for that.
    EXPECT_FALSE(Config().Interstitial.Fills);
    EXPECT_EQ(Config().Interstitial.Error, "");
}

TEST_F(ScenarioServiceCommands, BadSettingsFailTheLineWithoutEchoingTheValue) {
    EXPECT_EQ(Run("service network\n"), "test.scenario:1: usage: service KEY VALUE (e.g. service network down, "
                                        "service ads.interstitial.error \"\")");
    // The message may name the line and the key, but the rejected value must not appear anywhere
    // in it.
    const std::string failure = Run("service consent.required secret-looking-value\n");
    EXPECT_NE(failure.find("test.scenario:1: service consent.required"), std::string::npos);
    EXPECT_EQ(failure.find("secret-looking-value"), std::string::npos);
}

TEST_F(ScenarioServiceCommands, ServicesReadsAFileNextToTheScenario) {
    testing::TempFolder folder;
    folder.Write("services/offline.json", R"({"network": "down", "consent": {"required": true}})");
    // The path in the line is relative to the folder of the scenario file, not to the directory
    // the test was started from.
    const auto scenario = folder.Write("offline.scenario", "services services/offline.json\n");
    ScenarioRunner runner(engine);
    const platform::Status played = runner.RunFile(scenario);
    ASSERT_TRUE(played) << played.Message();
    EXPECT_EQ(Config().Fetch, platform::FetchOutcome::Failed);
    EXPECT_TRUE(Config().ConsentRequired);

    const auto missing = folder.Write("missing.scenario", "services nowhere.json\n");
    const platform::Status failed = runner.RunFile(missing);
    EXPECT_FALSE(failed);
    // Searched for rather than compared whole, because the message starts with the path of the
    // temporary folder, which the test doesn't fix.
    EXPECT_NE(failed.Message().find("missing.scenario:1: services \"nowhere.json\""), std::string::npos)
        << failed.Message();

    // A folder used to report the stream library's exception text.
    const auto folderGiven = folder.Write("folder.scenario", "services services\n");
    // The argument names the "services" folder that holds offline.json from the first part of the
    // test, so the path exists but can't be read as a file.
    const platform::Status refused = runner.RunFile(folderGiven);
    EXPECT_NE(refused.Message().find("not a file (a folder?)"), std::string::npos) << refused.Message();
}

TEST_F(ScenarioServiceCommands, TimescaleFreezesGameTimeButNotRealTime) {
    EXPECT_EQ(Run("timescale 0\nwait-real 1\nexpect timescale 0\n"), "");
    EXPECT_EQ(engine.GetTime().GameTime(), 0.0);
    // Real time is a sum of frame times and may carry rounding error, hence the tolerance. Game
    // time adds only zeros and can be compared exactly.
    EXPECT_NEAR(engine.GetTime().RealTime(), 1.0, 1e-9);
    EXPECT_EQ(Run("timescale -1\n"), "test.scenario:1: usage: timescale VALUE (a number >= 0)");
}

TEST_F(ScenarioServiceCommands, LogCountCountsExactLines) {
    engine.GetLog().Info("ping");
    engine.GetLog().Info("ping");
    engine.GetLog().Info("ping pong");
    // "ping pong" counts for neither: a line has to equal the text, so "ping" gives 2 and "pong"
    // gives 0.
    EXPECT_EQ(Run("expect log-count ping 2\nexpect log-count pong 0\n"), "");
    EXPECT_EQ(Run("expect log-count ping 1\n"),
              "test.scenario:1: expected the log line \"ping\" 1 time(s), but it was written 2 time(s)");
    EXPECT_EQ(Run("expect log-count ping many\n"),
              "test.scenario:1: expect log-count needs a whole number >= 0, got \"many\"");
}

} // namespace
} // namespace kestrel::app
