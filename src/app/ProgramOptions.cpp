/*
 * Turns argv into one ProgramOptions value or a one-line error. ParseOptions declares the options
 * to CLI11 together with the rules on which of them may be combined, and CLI11 fills most fields
 * directly. The run length, the mission and the date come back as text and are read afterwards by
 * stricter code, which words its own errors. OneLine gives the messages the same shape whichever
 * step refused the input. RunFrames belongs to the time after parsing, when the limits checked
 * here already hold, and turns the chosen run length into a number of fixed steps.
 */
#include "app/ProgramOptions.h"

#include "platform/store/PrefStore.h"

#include <CLI/CLI.hpp>
#include <algorithm>
#include <charconv>
#include <cmath>
#include <fmt/format.h>
#include <map>

namespace kestrel::app {

namespace {

// CLI11 messages can span lines; the program reports every command-line error on one.
std::string OneLine(std::string text) {
    // Line breaks turn into spaces first, so a message that ends in a line break leaves a trailing
    // space, which the loop below then drops.
    std::replace(text.begin(), text.end(), '\n', ' ');
    while (!text.empty() && text.back() == ' ') {
        text.pop_back();
    }
    return "kestrel-city: " + text;
}

// A run length from the command line, read by hand: CLI11 wraps "-3" round to a huge count,
// accepts counts past what anyone waits for, and prints its range bounds in full (over 300 digits).
platform::Result<std::uint64_t> ParseFrames(const std::string& text) {
    std::uint64_t value = 0;
    const char* end = text.data() + text.size();
    // from_chars takes no leading space or plus sign, and no minus for an unsigned type, so "-3"
    // stops at its first character and at differs from end. On overflow it still moves at past the
    // digits, which lets the test below tell a number too big for 64 bits from text such as "12x".
    const auto [at, error] = std::from_chars(text.data(), end, value);
    if (text.empty() || at != end || (error != std::errc() && error != std::errc::result_out_of_range)) {
        return platform::Status::Error(OneLine("--frames: \"" + text + "\" is not a whole number of frames"));
    }
    // Two kinds of too large share this message: more than 64 bits can hold, and more than
    // kMostFrames. 1000000000000 passes, 1000000000001 does not.
    if (error == std::errc::result_out_of_range || value > ProgramOptions::kMostFrames) {
        return platform::Status::Error(OneLine("--frames: " + text + " is out of range (0 to 10^12 frames)"));
    }
    return value;
}

platform::Result<int> ParseMission(const std::string& text) {
    int value = 0;
    const char* end = text.data() + text.size();
    const auto [at, error] = std::from_chars(text.data(), end, value);
    // A number too large for int gets the same message as 0, 11 or "two", because the message
    // states the whole valid range anyway.
    if (text.empty() || at != end || error != std::errc() || value < 1 || value > ProgramOptions::kMissions) {
        return platform::Status::Error(
            OneLine(fmt::format("--mission: \"{}\" is not a mission (1 to {})", text, ProgramOptions::kMissions)));
    }
    return value;
}

platform::Result<double> ParseSeconds(const std::string& text) {
    double value = 0.0;
    const char* end = text.data() + text.size();
    const auto [at, error] = std::from_chars(text.data(), end, value);
    // from_chars reads "inf" and "nan" without an error, so isfinite has to refuse them. A number
    // beyond double, such as 1e999, carries an error and ends here too, while -1 reads well and
    // gets the range message below.
    if (text.empty() || at != end || error != std::errc() || !std::isfinite(value)) {
        return platform::Status::Error(OneLine("--seconds: \"" + text + "\" is not a number of seconds"));
    }
    if (value < 0.0 || value > ProgramOptions::kMostSeconds) {
        return platform::Status::Error(OneLine("--seconds: " + text + " is out of range (0 to 10^9 seconds)"));
    }
    return value;
}

constexpr const char* kExitCodes =
    "Exit codes: 0 the run ended normally (a scenario: every line passed; an "
    "autoplay run: the mission was completed); 1 a scenario line failed, or the "
    "autoplayed mission failed or ran out of time; 2 a bad command line; 3 the progress store cannot be "
    "opened, or what the run wrote could not be saved; 4 the game data cannot be "
    "used.";

} // namespace

// Frames wins over Seconds, and with neither set kDefaultSeconds counts: 10 s at 60 frames per
// second gives 600. A part of a frame rounds up, so 0.01 s at that rate still runs 1 frame.
std::uint64_t ProgramOptions::RunFrames() const {
    if (Frames) {
        return *Frames;
    }
    // Seconds and frames per second are both bounded, so the product fits the count.
    const double frames = std::ceil(Seconds.value_or(kDefaultSeconds) * FramesPerSecond - 1e-9);
    return frames <= 0.0 ? 0 : static_cast<std::uint64_t>(frames);
}

platform::Result<ProgramOptions> ParseOptions(int argc, const char* const* argv) {
    using platform::Status;
    CLI::App app{"Kestrel City, played headless: runs the game for a while or plays a scenario file.", "kestrel-city"};
    ProgramOptions options;
    // These four stay text while CLI11 runs, so that the code after the parse decides what counts
    // as valid.
    std::string frames;
    std::string seconds;
    std::string date;
    std::string mission;
    options.AssetsDir = KESTREL_ASSETS_DIR; // the source tree's data, set by the build

    app.footer(kExitCodes);
    CLI::Option* sceneOption =
        app.add_option("--scene", options.Scene, "Scene to start in (default: the first scene of the build list)");
    CLI::Option* framesOption =
        app.add_option("--frames", frames, "Run this many frames, then exit (default: play the default session)");
    CLI::Option* secondsOption =
        app.add_option("--seconds", seconds, "Run this many seconds of game time (seconds x fps frames), then exit");
    // CLI11 records an exclusion on both options, so naming it from one side is enough.
    framesOption->excludes(secondsOption);
    app.add_option("--fps", options.FramesPerSecond, "Frames per second of the fixed step")
        ->check(CLI::Range(1.0, 1000.0))
        ->capture_default_str();
    app.add_option("--seed", options.Seed, "Seed of the random numbers")->capture_default_str();
    CLI::Option* prefsOption =
        app.add_option("--prefs", options.Prefs,
                       "Progress store file, or :memory: for one that is never saved (default: " +
                           platform::PrefStore::DefaultPrefsPath().string() + ")");
    app.add_option("--date", date, "Local date at start, YYYY-MM-DD or YYYY-MM-DDTHH:MM:SS (default: now)");
    app.add_option("--log", options.LogFile, "Also append the log to this file");
    const std::map<std::string, platform::LogLevel> levels{{"debug", platform::LogLevel::Debug},
                                                           {"info", platform::LogLevel::Info},
                                                           {"warning", platform::LogLevel::Warning},
                                                           {"error", platform::LogLevel::Error}};
    app.add_option("--log-level", options.LogLevel,
                   "Least level of the lines shown: debug (also the ads' and outside services' chatter), info, "
                   "warning or error (default: info)")
        ->transform(CLI::CheckedTransformer(levels, CLI::ignore_case));
    CLI::Option* scenarioOption =
        app.add_option("--scenario", options.Scenario,
                       "Play this scenario file; exit 0 when every line passed, 1 when one failed")
            ->check(CLI::ExistingFile);
    scenarioOption->excludes(framesOption)->excludes(secondsOption);
    app.add_option("--assets", options.AssetsDir, "Game data folder (scenes, templates, resources)")
        ->check(CLI::ExistingDirectory)
        ->capture_default_str();
    app.add_flag("--watch-brains", options.WatchBrains,
                 "Read brain files again when they change on disk; hosts running one set up with the new brain");
    app.add_option("--services", options.Services,
                   "Behaviour of the outside-service stand-ins (default: config/services.json of the assets)")
        ->check(CLI::ExistingFile);
    app.add_option("--picture", options.Picture,
                   "At the end, draw the scene from above into this SVG file: colliders, navigation mesh, "
                   "search points and the paths the AI characters walked");

    CLI::Option* windowOption =
        app.add_flag("--window", options.Window, "Play in a window (keyboard and mouse) instead of headless");
    // needs works one way: --window can stand alone, but this option without it is a parse error.
    app.add_option("--screenshot", options.Screenshot, "With --window: write a PNG of the window at the end of the run")
        ->needs(windowOption);
    app.add_flag("--ai-view", options.AiView, "With --window: start with the AI view on (F3 switches it)")
        ->needs(windowOption);

    CLI::Option* autoplayOption =
        app.add_flag("--autoplay", options.Autoplay,
                     "The player's autopilot plays a mission from the home menu; exit 0 when it is complete, 1 when it "
                     "fails or runs past its game-time limit (600 s); the mission report goes to the log and stdout");
    // An autoplay run starts from the home menu and ends with its mission, so options that set
    // another start or another end contradict it.
    autoplayOption->excludes(scenarioOption)->excludes(framesOption)->excludes(secondsOption)->excludes(sceneOption);
    CLI::Option* missionOption =
        app.add_option("--mission", mission, "With --autoplay: the mission to play, 1 to 10 (default: 1)")
            ->needs(autoplayOption);
    app.add_option("--report", options.Report, "With --autoplay: also write the mission report to this JSON file")
        ->needs(autoplayOption);

    try {
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp&) {
        // CallForHelp derives from ParseError, so its handler has to stay first, or --help would
        // be reported as a bad command line. Returning here skips the checks below; the caller
        // recognises the case by the filled Help text.
        options.Help = app.help();
        return options;
    } catch (const CLI::ParseError& error) {
        return Status::Error(OneLine(error.what()));
    }
    // NaN compares false with both bounds, so a range test written as "below or above" lets it
    // through. RunFrames could not turn it into a count.
    if (!std::isfinite(options.FramesPerSecond)) {
        return Status::Error(OneLine("--fps: expected a number from 1 to 1000"));
    }
    // count() separates an option that was given from one that was not: --frames "" reaches
    // ParseFrames and is refused, while an absent option leaves Frames unset.
    if (framesOption->count() > 0) {
        const platform::Result<std::uint64_t> parsed = ParseFrames(frames);
        if (!parsed) {
            return parsed.GetStatus();
        }
        options.Frames = parsed.Value();
    }
    if (secondsOption->count() > 0) {
        const platform::Result<double> parsed = ParseSeconds(seconds);
        if (!parsed) {
            return parsed.GetStatus();
        }
        options.Seconds = parsed.Value();
    }
    if (missionOption->count() > 0) {
        const platform::Result<int> parsed = ParseMission(mission);
        if (!parsed) {
            return parsed.GetStatus();
        }
        options.Mission = parsed.Value();
    }
    // An empty Scene stands for the default scene, so an empty name typed by the user is refused
    // rather than taken for no choice.
    if (sceneOption->count() > 0 && options.Scene.empty()) {
        return Status::Error(OneLine("--scene: expected a scene name of the build list"));
    }
    if (prefsOption->count() > 0 && options.Prefs.empty()) {
        return Status::Error(OneLine("--prefs: expected a store file, or :memory:"));
    }
    if (!date.empty()) {
        options.Date = platform::DateTime::Parse(date);
        if (!options.Date) {
            return Status::Error(OneLine("--date: \"" + date + "\" is not a date (YYYY-MM-DD or YYYY-MM-DDTHH:MM:SS)"));
        }
    }
    // This has to follow the test for an empty --prefs above: at this point an empty Prefs can
    // only mean that the option was not given.
    if (options.Prefs.empty()) {
        options.Prefs = platform::PrefStore::DefaultPrefsPath().string();
    }
    return options;
}

} // namespace kestrel::app
