// The command line: counts past their range, text where a number belongs and empty names are
// refused with a message a person can act on.

#include "app/ProgramOptions.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace kestrel::app {
namespace {

// Feeds command lines to ParseOptions and checks the options or the message that come back. Parse
// adds the program name in front, as a real argv has it, and passes pointers into its own strings,
// which live until the parser has returned. The refusals are tables of arguments and expected
// text, and the accepted lines beside them mark the edges of the allowed ranges.
platform::Result<ProgramOptions> Parse(std::vector<std::string> args) {
    // Must come before the pointers are taken, since inserting moves the strings and would leave
    // the pointers dangling.
    args.insert(args.begin(), "kestrel-city");
    std::vector<const char*> argv;
    for (const std::string& arg : args) {
        argv.push_back(arg.c_str());
    }
    return ParseOptions(static_cast<int>(argv.size()), argv.data());
}

// Message only has to occur somewhere in the real one, so a case may give just the part that
// matters. Args needs at least two entries, because a failing case prints the first two.
struct Refused {
    std::vector<std::string> Args;
    const char* Message;
};

TEST(ProgramOptions, RefusesRunLengthsAndNamesWithAMessageAPersonCanRead) {
    // The first number is 2^64, one more than 64 unsigned bits can hold, and the second is one
    // past the limit. 1e400 is too large for a double and counts as no number, while -1 second is
    // a number and fails on range.
    const Refused cases[] = {
        {{"--frames", "18446744073709551616"}, "--frames: 18446744073709551616 is out of range (0 to 10^12 frames)"},
        {{"--frames", "1000000000001"}, "is out of range (0 to 10^12 frames)"},
        {{"--frames", "abc"}, "--frames: \"abc\" is not a whole number of frames"},
        {{"--frames", "-3"}, "--frames: \"-3\" is not a whole number of frames"},
        {{"--seconds", "1e400"}, "--seconds: \"1e400\" is not a number of seconds"},
        {{"--seconds", "-1"}, "--seconds: -1 is out of range (0 to 10^9 seconds)"},
        {{"--scene", ""}, "--scene: expected a scene name"},
        {{"--prefs", ""}, "--prefs: expected a store file, or :memory:"},
    };
    for (const Refused& c : cases) {
        const platform::Result<ProgramOptions> parsed = Parse(c.Args);
        ASSERT_FALSE(parsed) << c.Args[0] << " " << c.Args[1];
        EXPECT_NE(parsed.Message().find(c.Message), std::string::npos) << parsed.Message();
        // A limit on length keeps the message readable as a single error line.
        EXPECT_LT(parsed.Message().size(), 200u) << parsed.Message();
    }
    // The limit itself is accepted, and one more is refused above.
    const platform::Result<ProgramOptions> largest = Parse({"--frames", "1000000000000"});
    ASSERT_TRUE(largest) << largest.Message();
    EXPECT_EQ(largest.Value().RunFrames(), 1'000'000'000'000u);
    // 1.5 seconds at 60 frames a second make 90 frames.
    const platform::Result<ProgramOptions> seconds = Parse({"--seconds", "1.5", "--fps", "60"});
    ASSERT_TRUE(seconds) << seconds.Message();
    EXPECT_EQ(seconds.Value().RunFrames(), 90u);
}

TEST(ProgramOptions, AutoplayTakesAMissionFromOneToTenAndNoOtherWayOfRunning) {
    // 0 and 11 lie just outside the range, and "2x" shows that a leading digit is not enough. The
    // "excludes" cases leave the rest of the wording open.
    const Refused cases[] = {
        {{"--autoplay", "--mission", "0"}, "--mission: \"0\" is not a mission (1 to 10)"},
        {{"--autoplay", "--mission", "11"}, "--mission: \"11\" is not a mission (1 to 10)"},
        {{"--autoplay", "--mission", "2x"}, "--mission: \"2x\" is not a mission (1 to 10)"},
        {{"--mission", "3"}, "--mission requires --autoplay"},
        {{"--report", "r.json"}, "--report requires --autoplay"},
        {{"--autoplay", "--frames", "10"}, "excludes"},
        {{"--autoplay", "--scene", "Home"}, "excludes"},
    };
    for (const Refused& c : cases) {
        const platform::Result<ProgramOptions> parsed = Parse(c.Args);
        ASSERT_FALSE(parsed) << c.Args[0] << " " << c.Args[1];
        EXPECT_NE(parsed.Message().find(c.Message), std::string::npos) << parsed.Message();
    }
    // Without --mission the run plays mission 1; the next line takes the other end of the range,
    // 10.
    const platform::Result<ProgramOptions> first = Parse({"--autoplay"});
    ASSERT_TRUE(first) << first.Message();
    EXPECT_TRUE(first.Value().Autoplay);
    EXPECT_EQ(first.Value().Mission, 1);
    const platform::Result<ProgramOptions> last = Parse({"--autoplay", "--mission", "10", "--report", "r.json"});
    ASSERT_TRUE(last) << last.Message();
    EXPECT_EQ(last.Value().Mission, 10);
    EXPECT_EQ(last.Value().Report, "r.json");
}

TEST(ProgramOptions, HelpSaysWhatTheOptionsMeanAndTheExitCodes) {
    // Asking for help counts as a successful parse, with the text handed back in the options.
    const platform::Result<ProgramOptions> help = Parse({"--help"});
    ASSERT_TRUE(help);
    // Only these phrases are fixed, so the rest of the help text can be reworded freely.
    for (const char* text : {"seconds of game time", "YYYY-MM-DDTHH:MM:SS", "Exit codes: 0", "4 the game data"}) {
        EXPECT_NE(help.Value().Help.find(text), std::string::npos) << text;
    }
}

} // namespace
} // namespace kestrel::app
