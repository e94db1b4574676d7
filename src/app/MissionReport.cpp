/*
 * Turns a report into one ordered list of figures, which the log, stdout and JSON writers each
 * walk in their own way. Values are formatted once, as JSON text, and the line writers share a
 * helper that strips the quotes only the file needs. A flag on each figure decides which line
 * output carries it.
 */
#include "app/MissionReport.h"

#include "platform/core/Log.h"

#include <cstdio>
#include <fmt/format.h>
#include <fstream>
#include <vector>

namespace kestrel::app {

namespace {

struct Figure {
    const char* Key;   // in the JSON file
    const char* Label; // on a report line
    std::string Value; // as JSON writes it
    bool WallClock;    // differs from run to run: never on the log
};

// The order here is the order of the report lines and of the JSON keys. A text value must bring
// its own quotes, since WriteReport copies values into the file unchanged.
std::vector<Figure> Figures(const MissionReport& report) {
    return {
        {"mission", "mission", fmt::format("{}", report.Mission), false},
        {"outcome", "outcome", fmt::format("\"{}\"", report.Outcome), false},
        {"game_seconds", "game time to complete (s)", fmt::format("{:.3f}", report.GameSeconds), false},
        {"kills", "kills", fmt::format("{}", report.Fight.Kills), false},
        {"shots_fired", "shots fired", fmt::format("{}", report.Fight.ShotsFired), false},
        {"shots_hit", "shots hit", fmt::format("{}", report.Fight.ShotsHit), false},
        {"damage_taken", "damage taken", fmt::format("{:.1f}", report.Fight.DamageTaken), false},
        {"coins_earned", "coins earned", fmt::format("{}", report.CoinsEarned), false},
        {"frames", "frames", fmt::format("{}", report.Frames), false},
        {"real_seconds", "real time (s)", fmt::format("{:.3f}", report.RealSeconds), false},
        {"wall_seconds", "wall clock (s)", fmt::format("{:.3f}", report.WallSeconds), true},
        {"speed_up", "speed-up over real time", fmt::format("{:.1f}", report.SpeedUp()), true},
    };
}

std::string Line(const Figure& figure) {
    std::string value = figure.Value;
    // Only quoted text is trimmed, so "failed" loses its quotes while 12.500 passes through as it
    // is.
    if (value.size() >= 2 && value.front() == '"') {
        value = value.substr(1, value.size() - 2);
    }
    return fmt::format("Autoplay report: {} {}", figure.Label, value);
}

} // namespace

void LogReport(platform::Log& log, const MissionReport& report) {
    for (const Figure& figure : Figures(report)) {
        if (!figure.WallClock) {
            log.Info(Line(figure));
        }
    }
}

void PrintReport(const MissionReport& report, bool logShown) {
    for (const Figure& figure : Figures(report)) {
        if (logShown && !figure.WallClock) {
            continue;
        }
        std::fprintf(stdout, "%s\n", Line(figure).c_str());
    }
}

platform::Status WriteReport(const std::filesystem::path& file, const MissionReport& report) {
    std::string json = "{\n";
    const std::vector<Figure> figures = Figures(report);
    for (std::size_t i = 0; i < figures.size(); ++i) {
        // JSON allows no comma after the last member, so of twelve figures those at index 0 to 10
        // get one.
        json += fmt::format("  \"{}\": {}{}\n", figures[i].Key, figures[i].Value, i + 1 < figures.size() ? "," : "");
    }
    json += "}\n";
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << json;
    // Closing flushes the buffered text, so the check below catches a failed final write as well
    // as a failed open.
    out.close();
    if (!out) {
        return platform::Status::Error(fmt::format("--report: \"{}\" could not be written", file.string()));
    }
    return platform::Status::Ok();
}

} // namespace kestrel::app
