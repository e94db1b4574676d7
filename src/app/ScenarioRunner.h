#pragma once
// Plays a scenario: a text file of commands, one a line, that drive a running engine between
// frames and check what it did. The automation interface of the tests and of level designers;
// the language is described in the README.
//
// Commands run between frames, the first before the first frame; after each one the engine
// settles (destruction and scene loads it asked for happen). The run stops at the first command
// that fails, with "<file>:<line>: <what was expected and what was seen>".
//
// Commands for the outside services and the clock (the settings are listed in the notes of
// assets/config/services.json):
//   service KEY VALUE     change one behaviour of the service stand-ins from now on
//                         (service network down, service ads.interstitial.error "")
//   services FILE         replace their whole behaviour with a file's (relative to the scenario)
//   timescale VALUE       set the time scale, as a pause button would
//   expect log-count "TEXT" N   the line was written exactly N times
//
// Ownership: borrows the engine for the run.

#include <filesystem>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace kestrel::platform {
class Engine;
}

namespace kestrel::app {

class ScenarioRunner {
public:
    // A `wait` whose game time cannot pass (time scale 0) fails after this much real time beyond
    // its own length, rather than running for ever.
    static constexpr double kStalledWaitSeconds = 600.0;

    explicit ScenarioRunner(platform::Engine& engine) : m_engine(&engine) {}

    // Runs every line of the file; false, with failure set, at the first line that fails.
    bool RunFile(const std::filesystem::path& file, std::string& failure);
    // The same for a scenario already in memory; fileName only appears in messages.
    bool Run(std::string_view text, std::string_view fileName, std::string& failure);

private:
    // Runs one command; empty when it passed, otherwise what was expected and what was seen.
    std::string RunCommand(std::span<const std::string> words);
    std::string Wait(std::span<const std::string> args, bool realTime);
    std::string Frames(std::span<const std::string> args);
    std::string Click(std::span<const std::string> args);
    std::string Call(std::span<const std::string> args);
    std::string Pref(std::span<const std::string> args);
    // move-to, aim, fire, equip: orders to the player's ThirdPersonController.
    std::string PlayerOrder(const std::string& command, std::span<const std::string> args);
    std::string Expect(std::span<const std::string> args);
    std::string ExpectPref(std::span<const std::string> args);
    std::string ExpectActive(std::span<const std::string> args);
    // `service KEY VALUE` changes one behaviour of the outside-service stand-ins from now on;
    // `services FILE` replaces all of it with a configuration file (relative to the scenario's folder).
    std::string Service(std::span<const std::string> args);
    std::string Services(std::span<const std::string> args);
    // One frame; fails once the game has asked to quit.
    std::string Step();

    platform::Engine* m_engine;
    std::filesystem::path m_folder; // of the scenario file, for the files it names
};

} // namespace kestrel::app
