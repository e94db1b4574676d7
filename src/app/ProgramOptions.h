#pragma once
// The command line of kestrel-city, parsed with CLI11.

#include "platform/core/DateTime.h"
#include "platform/core/Log.h"
#include "platform/core/Status.h"

#include <cstdint>
#include <optional>
#include <string>

namespace kestrel::app {

struct ProgramOptions {
    // Without a run length, a scenario or a start scene, a headless run plays this session of the
    // assets folder (a short launch: splash, home menu, mission 1), so the log shows the game at work.
    static constexpr const char* kDefaultSession = "scenarios/default.scenario";
    // Without a run length or a scenario (and no default session to play), a headless run lasts
    // this long (or until the game quits).
    static constexpr double kDefaultSeconds = 10.0;
    // The longest runs the command line accepts (about 500 years at 60 frames per second).
    static constexpr std::uint64_t kMostFrames = 1'000'000'000'000;
    static constexpr double kMostSeconds = 1e9;

    std::string Scene; // empty: the first scene of the build list
    std::optional<std::uint64_t> Frames;
    std::optional<double> Seconds;
    double FramesPerSecond = 60.0;
    std::uint32_t Seed = 0;
    std::string Prefs; // a file, or ":memory:"
    std::optional<platform::DateTime> Date;
    std::string LogFile;
    // The least level of the lines shown on stderr (the log file gets every line).
    platform::LogLevel LogLevel = platform::LogLevel::Info;
    std::string Scenario;
    std::string AssetsDir;
    // A configuration file of the outside-service stand-ins; empty: the assets' config/services.json.
    std::string Services;
    // An SVG file that gets a picture of the scene from above at the end of the run; empty: none.
    std::string Picture;
    // Brain files that change on disk are read again at the end of the frame (BrainWatch).
    bool WatchBrains = false;
    // Play in a window (SDL2, OpenGL 3.3) instead of headless.
    bool Window = false;
    // With Window: a PNG of the window at the end of the run.
    std::string Screenshot;
    // With Window: the AI view is on from the start.
    bool AiView = false;
    // The player's autopilot plays mission Mission (1 to kMissions) from the home menu.
    bool Autoplay = false;
    int Mission = 1;
    // With Autoplay: the mission report as a JSON file; empty: none.
    std::string Report;
    static constexpr int kMissions = 10;
    // Set when --help was asked for: the program prints it and exits with 0.
    std::string Help;

    // Frames a headless run without a scenario lasts.
    [[nodiscard]] std::uint64_t RunFrames() const;
};

// Parses argv into options; a bad command line is a one-line error (the program exits with 2).
platform::Result<ProgramOptions> ParseOptions(int argc, const char* const* argv);

} // namespace kestrel::app
