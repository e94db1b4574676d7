#pragma once
// The mission report of an autoplay run: what it took to play the mission, on the log one line per
// figure ("Autoplay report: kills 5"), on stdout and in a JSON file. The wall-clock figures differ
// from run to run, so they never reach the log: the log of a run stays the same for the same seed
// and inputs.

#include "app/MissionTally.h"
#include "platform/core/Status.h"

#include <cstdint>
#include <filesystem>
#include <string>

namespace kestrel::platform {
class Log;
}

namespace kestrel::app {

struct MissionReport {
    int Mission = 0;          // 1-based
    std::string Outcome;      // "complete", "failed" or "timed out"
    double GameSeconds = 0.0; // from the mission scene's start to its end
    FightFigures Fight;
    std::int64_t CoinsEarned = 0;
    std::uint64_t Frames = 0; // of the whole run, menus included
    double RealSeconds = 0.0; // the run's simulated real time
    double WallSeconds = 0.0; // what the run took on the machine's clock
    [[nodiscard]] double SpeedUp() const noexcept { return WallSeconds > 0.0 ? RealSeconds / WallSeconds : 0.0; }
};

// The report's lines on the log (the game figures) and on stdout (the wall-clock figures, and the
// others too unless the log's lines are shown on the terminal already).
void LogReport(platform::Log& log, const MissionReport& report);
void PrintReport(const MissionReport& report, bool logShown);
// The report as a JSON object in a file.
platform::Status WriteReport(const std::filesystem::path& file, const MissionReport& report);

} // namespace kestrel::app
