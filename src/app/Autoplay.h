#pragma once
// An autoplay run: the player's autopilot plays one mission from the home menu, with no scenario.
// The run goes through the menus as a player does (the reward panel a start opens is closed, then
// Play and the mission's button), puts AI hosts running the autopilot brain on the player and on
// the mission car once the mission scene is up, and steps frames until the mission's complete
// panel shows (success), one of its fail panels shows, or the mission has run for
// kGameSecondsLimit of game time or kRealSecondsLimit of real time (all failures). A locked
// mission is unlocked in the store first (as far as N), the way finishing the one before would.
//
// The mission report (MissionReport.h) is filled whatever the outcome.

#include "app/MissionReport.h"
#include "platform/core/Status.h"

#include <string>

namespace kestrel::platform {
class Engine;
}

namespace kestrel::app {

// The brain the autopilot runs, a name of the brain catalogue.
inline constexpr const char* kAutopilotBrain = "brains/Autopilot.json";

class Autoplay {
public:
    // Game time a mission may take before the run gives up. [Units: s]
    static constexpr double kGameSecondsLimit = 600.0;
    // The same limit in the run's real time, for a game that stands still (time scale 0) without
    // showing a fail panel. [Units: s]
    static constexpr double kRealSecondsLimit = 2.0 * kGameSecondsLimit;
    // Real time the menus may take to bring the mission scene. [Units: s]
    static constexpr double kMenuSecondsLimit = 60.0;

    Autoplay(platform::Engine& engine, int mission) : m_engine(&engine), m_mission(mission) {}

    // Plays the mission; the report is filled whether it succeeded or not. An error when the run
    // could not get into the mission (the menus, the autopilot brain).
    platform::Result<bool> Play();
    [[nodiscard]] const MissionReport& Report() const noexcept { return m_report; }

private:
    platform::Status EnterMission();
    platform::Status StartAutopilot();
    // "complete", "failed", or empty while the mission goes on.
    [[nodiscard]] std::string Outcome() const;

    platform::Engine* m_engine;
    int m_mission;
    MissionReport m_report;
};

} // namespace kestrel::app
