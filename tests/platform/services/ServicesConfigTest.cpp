// The services configuration: single settings by name, configuration files, the shipped files.

#include "platform/services/ServicesConfig.h"

#include "platform/services/AdsBuildSettings.h"
#include "platform/services/ConfigValue.h"
#include "support/CaseNames.h"

#include <filesystem>
#include <fmt/format.h>
#include <fstream>
#include <gtest/gtest.h>

namespace kestrel::platform {
namespace {

// Checks how service settings are read, changed and reported, using the JSON files from the assets
// folder, small files written by the tests, and single settings given as key and value. The assets
// file is compared with the built-in defaults, so that the two cannot drift apart unnoticed. A bad
// entry is expected to be named in the returned status while good entries beside it still take
// effect. The last tests cover reading text as a boolean and turning dependency states into names
// and back.
std::filesystem::path AssetsConfig(const char* name) {
    return std::filesystem::path(KESTREL_ASSETS_DIR) / "config" / name;
}

class TempFile {
public:
    // The name comes from the object's own address, so two files alive at the same time, as in the
    // test of bad files, do not share a path.
    explicit TempFile(const std::string& text)
        : m_path(std::filesystem::temp_directory_path() /
                 ("kestrel-services-" + std::to_string(reinterpret_cast<std::uintptr_t>(this)) + ".json")) {
        // The unnamed stream is destroyed at the end of this statement, which flushes and closes
        // the file before a test loads it.
        std::ofstream(m_path) << text;
    }
    ~TempFile() { std::filesystem::remove(m_path); }
    [[nodiscard]] const std::filesystem::path& Path() const { return m_path; }

private:
    std::filesystem::path m_path;
};

TEST(ServicesConfigTest, ShippedFileIsTheEmbeddedDefault) {
    ServicesConfig shipped;
    const Status read = ServicesConfig::Load(AssetsConfig("services.json"), shipped);
    ASSERT_TRUE(read) << read.Message();
    const ServicesConfig embedded;
    EXPECT_EQ(shipped.RemoteValues, embedded.RemoteValues);
    EXPECT_EQ(shipped.Dependencies, embedded.Dependencies);
    EXPECT_EQ(shipped.Fetch, embedded.Fetch);
    EXPECT_EQ(shipped.FetchSeconds, embedded.FetchSeconds);
    EXPECT_EQ(shipped.FullScreenSeconds, embedded.FullScreenSeconds);
    EXPECT_EQ(shipped.RewardAmount, embedded.RewardAmount);
    EXPECT_EQ(shipped.PaidMicros, embedded.PaidMicros);
    EXPECT_EQ(shipped.ConsentRequired, embedded.ConsentRequired);
    EXPECT_EQ(shipped.ConsentFormSeconds, embedded.ConsentFormSeconds);
    // Walks pointers to the five ad formats, so a new format has to be added to this list to be
    // checked. Comparing with 0.5 exactly is fine, as binary floating point holds it without
    // rounding.
    for (const auto* format :
         {&shipped.Banner, &shipped.BigBanner, &shipped.Interstitial, &shipped.Rewarded, &shipped.AppOpen}) {
        EXPECT_TRUE(format->Fills);
        EXPECT_EQ(format->LoadSeconds, 0.5);
    }
    EXPECT_EQ(shipped.PushToken, "");
    // Adding or removing a default remote value means changing this number along with the assets
    // file.
    EXPECT_EQ(embedded.RemoteValues.size(), 18U);
}

TEST(ServicesConfigTest, ShippedBuildSettingsNameEveryIdentifier) {
    AdsBuildSettings build;
    const Status read = AdsBuildSettings::Load(AssetsConfig("build.json"), build);
    ASSERT_TRUE(read) << read.Message();
    for (const std::string* id : {&build.ApplicationId, &build.BannerId, &build.BigBannerId, &build.InterstitialId,
                                  &build.RewardedId, &build.AppOpenId}) {
        EXPECT_FALSE(id->empty());
    }
    // The fallbacks must differ from what the server sends, or a failed fetch could not be told apart.
    EXPECT_NE(build.BannerId, ServicesConfig::DefaultRemoteValues().at("Banner"));
}

// Known is the expected result for the pair, not for the key alone: "network" is a real key, yet
// "sideways" is not a value it takes, so that pair is marked false.
struct Setting {
    const char* Key;
    const char* Value;
    bool Known;
};

// Supplies the text from which the parameterised test names are made. Keys contain dots, which
// test names may not, hence the conversion. It has to stay in the namespace of Setting for the
// framework to find it.
void PrintTo(const Setting& setting, std::ostream* os) {
    *os << kestrel::testing::CaseIdentifier(fmt::format("{}_{}", setting.Key, setting.Value));
}

class ServicesConfigSetTest : public ::testing::TestWithParam<Setting> {};

TEST_P(ServicesConfigSetTest, AcceptsKnownSettingsAndNamesBadOnes) {
    ServicesConfig config;
    const Status set = config.Set(GetParam().Key, GetParam().Value);
    EXPECT_EQ(set.IsOk(), GetParam().Known);
    if (!GetParam().Known) {
        // A refusal has to quote the key, so that whoever typed the setting can tell which one was
        // wrong.
        EXPECT_NE(set.Message().find(GetParam().Key), std::string::npos) << set.Message();
    }
}

// Several keys appear with both a good and a bad value. The edges are an empty error text
// (accepted), a negative delay (refused) and a remote value whose name after the last dot is
// missing (refused).
INSTANTIATE_TEST_SUITE_P(
    Keys, ServicesConfigSetTest,
    ::testing::Values(Setting{"network", "down", true}, Setting{"network", "sideways", false},
                      Setting{"app.dependencyStatus", "UnavailableUpdating", true},
                      Setting{"app.dependencyStatus", "Broken", false}, Setting{"ads.interstitial.error", "", true},
                      Setting{"ads.poster.error", "x", false}, Setting{"ads.banner.seconds", "-1", false},
                      Setting{"ads.banner.seconds", "0.25", true}, Setting{"remoteConfig.values.NextAd", "false", true},
                      Setting{"remoteConfig.values.", "x", false}, Setting{"consent.required", "maybe", false},
                      Setting{"push.token", "abc", true}, Setting{"weather", "rain", false}),
    ::testing::PrintToStringParamName());

TEST(ServicesConfigTest, SettingsChangeWhatTheyName) {
    ServicesConfig config;
    ASSERT_TRUE(config.Set("network", "down"));
    EXPECT_EQ(config.Fetch, FetchOutcome::Failed);
    // Giving an error, even one without text, stops this format from filling and leaves the others
    // as they were. Code must therefore look at Fills, not at the error text, to know whether a
    // load fails.
    ASSERT_TRUE(config.Set("ads.rewarded.error", ""));
    EXPECT_FALSE(config.Rewarded.Fills);
    EXPECT_EQ(config.Rewarded.Error, "");
    EXPECT_TRUE(config.Interstitial.Fills);
    ASSERT_TRUE(config.Set("remoteConfig.remove", "NextAd"));
    EXPECT_FALSE(config.RemoteValues.contains("NextAd"));
    ASSERT_TRUE(config.Set("consent.loadError", "no form today"));
    EXPECT_TRUE(config.ConsentLoadFails);
    EXPECT_EQ(config.ConsentLoadError, "no form today");
}

TEST(ServicesConfigTest, FileValuesReplaceTheWholeRemoteSet) {
    // Two remote values are given and exactly two remain: the defaults are replaced, not merged.
    // The JSON boolean false is kept as the text "false", since remote values are held as strings.
    const TempFile file(R"({"network": "down", "remoteConfig": {"values": {"PlayAd": false, "Banner": "b"}},
                            "ads": {"appOpen": {"error": "none left"}}})");
    ServicesConfig config;
    const Status read = ServicesConfig::Load(file.Path(), config);
    ASSERT_TRUE(read) << read.Message();
    EXPECT_EQ(config.Fetch, FetchOutcome::Failed);
    EXPECT_EQ(config.RemoteValues.size(), 2U);
    EXPECT_EQ(config.RemoteValues.at("PlayAd"), "false");
    EXPECT_FALSE(config.AppOpen.Fills);
    EXPECT_EQ(config.AppOpen.Error, "none left");
}

TEST(ServicesConfigTest, BadFilesAreReportedWithTheirNameAndKeepTheGoodEntries) {
    // "soon" is no number, so consent.seconds is reported, but the valid entry beside it is still
    // applied.
    const TempFile file(R"({"consent": {"required": true, "seconds": "soon"}})");
    ServicesConfig config;
    const Status bad = ServicesConfig::Load(file.Path(), config);
    EXPECT_FALSE(bad);
    EXPECT_NE(bad.Message().find(file.Path().string()), std::string::npos);
    EXPECT_NE(bad.Message().find("consent.seconds"), std::string::npos);
    EXPECT_TRUE(config.ConsentRequired);

    const TempFile broken("{ not json");
    EXPECT_FALSE(ServicesConfig::Load(broken.Path(), config));
    const Status missing = ServicesConfig::Load("/nonexistent/services.json", config);
    EXPECT_FALSE(missing);
    EXPECT_NE(missing.Message().find("/nonexistent/services.json"), std::string::npos);
}

TEST(ServicesConfigTest, BuildSettingsOfTheWrongKindAreNamed) {
    const TempFile file(R"({"web": {"privacy": "x"}, "ads": {"bannerId": 7, "rewardedId": "r"}})");
    AdsBuildSettings build;
    const Status bad = AdsBuildSettings::Load(file.Path(), build);
    EXPECT_FALSE(bad);
    EXPECT_NE(bad.Message().find("ads.bannerId"), std::string::npos);
    EXPECT_EQ(build.RewardedId, "r");
    // For build settings a missing file is no error, unlike for the services file. The object is
    // also reset: the "r" read just before is gone.
    EXPECT_TRUE(AdsBuildSettings::Load("/nonexistent/build.json", build));
    EXPECT_TRUE(build.RewardedId.empty());
}

TEST(ConfigValueTest, BooleanReading) {
    // "TRUE" and "Y" show that letter case does not matter. Below, "truthy" shows that a word must
    // match as a whole, and "2" that not every nonzero number counts as true.
    for (const char* yes : {"true", "TRUE", "1", "yes", "on", "t", "Y"}) {
        EXPECT_TRUE(ConfigValue(yes).BooleanValue()) << yes;
    }
    for (const char* no : {"", "false", "0", "no", "off", "truthy", "2"}) {
        EXPECT_FALSE(ConfigValue(no).BooleanValue()) << no;
    }
    EXPECT_EQ(ConfigValue().StringValue(), "");
}

TEST(DependencyStatusTest, NamesRoundTrip) {
    // The bound is the highest state number, so a new state beyond 7 is tested only once this is
    // raised.
    for (int number = 0; number <= 7; ++number) {
        const auto status = static_cast<DependencyStatus>(number);
        EXPECT_EQ(ParseDependencyStatus(DependencyStatusName(status)), status);
    }
    EXPECT_EQ(DependencyStatusName(DependencyStatus::UnavailableMissing), "UnavailableMissing");
    // Unlike the booleans, these names are matched with their exact letter case.
    EXPECT_FALSE(ParseDependencyStatus("available").has_value());
}

} // namespace
} // namespace kestrel::platform
