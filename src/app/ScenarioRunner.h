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
//   screenshot FILE       a PNG of the window (only in a run with a window)
//
// Ownership: borrows the engine for the run.

#include "platform/core/Status.h"

#include <filesystem>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace kestrel::platform {
class Engine;
class SceneObject;
} // namespace kestrel::platform

namespace kestrel::app {

class ScenarioRunner {
public:
    // A `wait` whose game time cannot pass (time scale 0) fails after this much real time beyond
    // its own length, rather than running for ever.
    static constexpr double kStalledWaitSeconds = 600.0;

    explicit ScenarioRunner(platform::Engine& engine) : m_engine(&engine) {}

    // What `screenshot FILE` does (the file relative to the scenario); without one the line fails.
    using ScreenshotTaker = std::function<platform::Status(const std::filesystem::path&)>;
    void SetScreenshotTaker(ScreenshotTaker taker) { m_screenshot = std::move(taker); }

    // Runs every line of the file; stops at the first line that fails, with an error naming it.
    platform::Status RunFile(const std::filesystem::path& file);
    // The same for a scenario already in memory; fileName only appears in messages.
    platform::Status Run(std::string_view text, std::string_view fileName);

private:
    // Runs one command; an error says what was expected and what was seen.
    platform::Status RunCommand(std::span<const std::string> words);
    platform::Status Wait(std::span<const std::string> args, bool realTime);
    platform::Status Frames(std::span<const std::string> args);
    platform::Status Click(std::span<const std::string> args);
    platform::Status Call(std::span<const std::string> args);
    platform::Status Pref(std::span<const std::string> args);
    // move-to, aim, fire, equip: orders to the player's ThirdPersonController.
    platform::Status PlayerOrder(const std::string& command, std::span<const std::string> args);
    platform::Status AimAtObject(std::span<const std::string> args);
    // The loaded object of that name, a shown one first; none when there is no such object.
    [[nodiscard]] const platform::SceneObject* FindNamedObject(const std::string& name) const;
    platform::Status Drag(std::span<const std::string> args);
    platform::Status Expect(std::span<const std::string> args);
    platform::Status ExpectPref(std::span<const std::string> args);
    platform::Status ExpectActive(std::span<const std::string> args);
    platform::Status ExpectText(std::span<const std::string> args);
    platform::Status ExpectPosition(std::span<const std::string> args);
    platform::Status ExpectTexture(std::span<const std::string> args);
    // `service KEY VALUE` changes one behaviour of the outside-service stand-ins from now on;
    // `services FILE` replaces all of it with a configuration file (relative to the scenario's folder).
    platform::Status Service(std::span<const std::string> args);
    platform::Status Services(std::span<const std::string> args);
    // One frame; fails once the game has asked to quit.
    platform::Status Step();

    platform::Engine* m_engine;
    std::filesystem::path m_folder; // of the scenario file, for the files it names
    ScreenshotTaker m_screenshot;
};

} // namespace kestrel::app
