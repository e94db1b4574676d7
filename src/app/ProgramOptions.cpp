#include "app/ProgramOptions.h"

#include "platform/store/PrefStore.h"

#include <CLI/CLI.hpp>
#include <algorithm>
#include <cmath>

namespace kestrel::app {

namespace {

// CLI11 messages can span lines; the program reports every command-line error on one.
std::string OneLine(std::string text) {
    std::replace(text.begin(), text.end(), '\n', ' ');
    while (!text.empty() && text.back() == ' ') {
        text.pop_back();
    }
    return "kestrel-city: " + text;
}

} // namespace

std::uint64_t ProgramOptions::RunFrames() const {
    if (Frames) {
        return *Frames;
    }
    const double frames = std::ceil(Seconds.value_or(kDefaultSeconds) * FramesPerSecond - 1e-9);
    constexpr double kMostFrames = 1e18; // beyond this the cast would overflow; nobody waits that long
    return frames <= 0.0 ? 0 : static_cast<std::uint64_t>(std::min(frames, kMostFrames));
}

platform::Result<ProgramOptions> ParseOptions(int argc, const char* const* argv) {
    using platform::Status;
    CLI::App app{"Kestrel City, played headless: runs the game for a while or plays a scenario file.", "kestrel-city"};
    ProgramOptions options;
    std::uint64_t frames = 0;
    double seconds = 0.0;
    std::string date;
    options.AssetsDir = KESTREL_ASSETS_DIR; // the source tree's data, set by the build

    app.add_option("--scene", options.Scene, "Scene to start in (default: the first scene of the build list)");
    CLI::Option* framesOption =
        app.add_option("--frames", frames, "Run this many frames, then exit (default: play the default session)")
            ->check(CLI::NonNegativeNumber); // CLI11 would wrap "-3" round to a huge count
    CLI::Option* secondsOption = app.add_option("--seconds", seconds, "Run this many seconds of real time, then exit")
                                     ->check(CLI::NonNegativeNumber);
    framesOption->excludes(secondsOption);
    app.add_option("--fps", options.FramesPerSecond, "Frames per second of the fixed step")
        ->check(CLI::Range(1.0, 1000.0))
        ->capture_default_str();
    app.add_option("--seed", options.Seed, "Seed of the random numbers")->capture_default_str();
    app.add_option("--prefs", options.Prefs,
                   "Progress store file, or :memory: for one that is never saved (default: " +
                       platform::PrefStore::DefaultPrefsPath().string() + ")");
    app.add_option("--date", date, "Local date at start, YYYY-MM-DD (default: today)");
    app.add_option("--log", options.LogFile, "Also append the log to this file");
    CLI::Option* scenarioOption =
        app.add_option("--scenario", options.Scenario,
                       "Play this scenario file; exit 0 when every line passed, 1 when one failed")
            ->check(CLI::ExistingFile);
    scenarioOption->excludes(framesOption)->excludes(secondsOption);
    app.add_option("--assets", options.AssetsDir, "Game data folder (scenes, templates, resources)")
        ->check(CLI::ExistingDirectory)
        ->capture_default_str();
    app.add_option("--services", options.Services,
                   "Behaviour of the outside-service stand-ins (default: config/services.json of the assets)")
        ->check(CLI::ExistingFile);

    CLI::Option* windowOption =
        app.add_flag("--window", options.Window, "Play in a window (keyboard and mouse) instead of headless");
    app.add_option("--screenshot", options.Screenshot, "With --window: write a PNG of the window at the end of the run")
        ->needs(windowOption);
    app.add_flag("--ai-view", options.AiView, "With --window: start with the AI view on (F3 switches it)")
        ->needs(windowOption);

    try {
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp&) {
        options.Help = app.help();
        return options;
    } catch (const CLI::ParseError& error) {
        return Status::Error(OneLine(error.what()));
    }
    if (!std::isfinite(options.FramesPerSecond)) {
        return Status::Error(OneLine("--fps: expected a number from 1 to 1000"));
    }
    if (framesOption->count() > 0) {
        options.Frames = frames;
    }
    if (secondsOption->count() > 0) {
        if (!std::isfinite(seconds)) {
            return Status::Error(OneLine("--seconds: expected a number of seconds"));
        }
        options.Seconds = seconds;
    }
    if (!date.empty()) {
        options.Date = platform::DateTime::Parse(date);
        if (!options.Date) {
            return Status::Error(OneLine("--date: \"" + date + "\" is not a date (YYYY-MM-DD)"));
        }
    }
    if (options.Prefs.empty()) {
        options.Prefs = platform::PrefStore::DefaultPrefsPath().string();
    }
    return options;
}

} // namespace kestrel::app
