#include "app/Program.h"

#include "ai/kit/BrainWatch.h"
#include "app/Autoplay.h"
#include "app/ExitCode.h"
#include "app/ProgramOptions.h"
#include "app/Registration.h"
#include "app/ScenarioRunner.h"
#include "app/ScenePicture.h"
#include "frontend/WindowFrontEnd.h"
#include "platform/core/Engine.h"
#include "platform/core/EngineSystem.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/TextFile.h"
#include "platform/scenes/JsonSceneSource.h"
#include "platform/services/OutsideServices.h"
#include "platform/store/PrefStore.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fmt/format.h>

namespace kestrel::app {

namespace {

// Says on the log which scene each load brought, so that a headless run can be followed.
class SceneLoadLog final : public platform::EngineSystem {
public:
    explicit SceneLoadLog(platform::Log& log) : m_log(&log) {}
    void OnSceneLoaded(platform::Scene& scene) override {
        m_log->Info(fmt::format("Scene \"{}\" loaded", scene.GetName()));
    }

private:
    platform::Log* m_log;
};

// The scenario a run plays: the one asked for; else, when the run was given neither a length nor a
// start scene, the default session of the assets folder (if it has one); else none.
std::filesystem::path ScenarioToPlay(const ProgramOptions& options) {
    if (!options.Scenario.empty()) {
        return options.Scenario;
    }
    if (options.Frames || options.Seconds || !options.Scene.empty()) {
        return {};
    }
    std::error_code ec;
    const std::filesystem::path session = std::filesystem::path(options.AssetsDir) / ProgramOptions::kDefaultSession;
    return std::filesystem::is_regular_file(session, ec) ? session : std::filesystem::path();
}

// The store commits at the end of every frame and tries again the next while its file is locked
// (another game on the same file). What is still unsaved at exit is said, and the run fails with
// the store's code rather than reporting success; a failed scenario keeps its own code.
int Finish(platform::Engine& engine, ExitCode code) {
    platform::PrefStore& prefs = engine.GetPrefs();
    if (!prefs.HasPendingWrites()) {
        return static_cast<int>(code);
    }
    if (const platform::Status saved = prefs.Save(); !saved) {
        engine.GetLog().Error(saved.Message() + "; the progress of this run is lost");
        return static_cast<int>(code == ExitCode::Success ? ExitCode::PrefsUnavailable : code);
    }
    return static_cast<int>(code);
}

// The game's data is checked before a store is made for it, but a start scene can only be loaded
// with its store in place: a store this run made for data that then fails is removed again.
int RefuseData(platform::Engine& engine, const std::filesystem::path& newStore) {
    if (!newStore.empty()) {
        engine.SetPrefs(platform::PrefStore::OpenInMemory());
        std::error_code ignored;
        for (const char* suffix : {"", "-wal", "-shm", "-journal"}) {
            std::filesystem::remove(newStore.string() + suffix, ignored);
        }
    }
    return static_cast<int>(ExitCode::DataUnavailable);
}

int Fail(ExitCode code, const std::string& message) {
    std::fprintf(stderr, "kestrel-city: %s\n", message.c_str());
    return static_cast<int>(code);
}

int PlayScenario(platform::Engine& engine, const std::filesystem::path& scenario, frontend::WindowFrontEnd* window) {
    // A scenario that cannot be read is a bad command line, like one that does not exist.
    if (const platform::Result<std::string> readable = platform::ReadTextFile(scenario); !readable) {
        return Fail(ExitCode::BadCommandLine, readable.Message());
    }
    ScenarioRunner runner(engine);
    if (window != nullptr) {
        runner.SetScreenshotTaker([window](const std::filesystem::path& file) { return window->Screenshot(file); });
    }
    if (const platform::Status played = runner.RunFile(scenario); !played) {
        engine.GetLog().Error(played.Message());
        return static_cast<int>(ExitCode::ScenarioFailed);
    }
    return static_cast<int>(ExitCode::Success);
}

// The autopilot plays the mission; the report goes to the log, stdout and the --report file.
int PlayAutoplay(platform::Engine& engine, const ProgramOptions& options) {
    Autoplay autoplay(engine, options.Mission);
    const platform::Result<bool> played = autoplay.Play();
    if (!played) {
        engine.GetLog().Error(played.Message());
        return static_cast<int>(ExitCode::MissionFailed);
    }
    LogReport(engine.GetLog(), autoplay.Report());
    PrintReport(autoplay.Report(), options.LogLevel <= platform::LogLevel::Info);
    if (!options.Report.empty()) {
        if (const platform::Status written = WriteReport(options.Report, autoplay.Report()); !written) {
            return Fail(ExitCode::BadCommandLine, written.Message());
        }
    }
    return static_cast<int>(played.Value() ? ExitCode::Success : ExitCode::MissionFailed);
}

int PlayHeadless(platform::Engine& engine, const ProgramOptions& options) {
    if (options.Autoplay) {
        return PlayAutoplay(engine, options);
    }
    if (const std::filesystem::path scenario = ScenarioToPlay(options); !scenario.empty()) {
        return PlayScenario(engine, scenario, nullptr);
    }
    const std::uint64_t frames = options.RunFrames();
    for (std::uint64_t i = 0; i < frames && !engine.GetApplication().IsQuitRequested(); ++i) {
        engine.Step();
    }
    return static_cast<int>(ExitCode::Success);
}

// A window plays a scenario, or a number of frames, or until it is closed; then it takes the
// screenshot asked for and says how long a frame took (on stdout, not in the game's log).
int PlayInWindow(platform::Engine& engine, const ProgramOptions& options, frontend::WindowFrontEnd& window) {
    int code = static_cast<int>(ExitCode::Success);
    if (options.Autoplay) {
        code = PlayAutoplay(engine, options);
    } else if (!options.Scenario.empty()) {
        code = PlayScenario(engine, options.Scenario, &window);
    } else {
        const bool bounded = options.Frames || options.Seconds;
        const std::uint64_t frames = options.RunFrames();
        for (std::uint64_t i = 0; (!bounded || i < frames) && !engine.GetApplication().IsQuitRequested(); ++i) {
            engine.Step();
        }
    }
    if (!options.Screenshot.empty() && !window.IsClosed()) {
        if (const platform::Status written = window.Screenshot(options.Screenshot); !written) {
            return Fail(ExitCode::WindowUnavailable, "--screenshot: " + written.Message());
        }
    }
    std::fprintf(stdout, "kestrel-city: window: %llu frames, %.2f ms a frame (%.0f frames per second)\n",
                 static_cast<unsigned long long>(window.FramesDrawn()), window.MeanFrameMilliseconds(),
                 window.MeanFrameMilliseconds() > 0.0 ? 1000.0 / window.MeanFrameMilliseconds() : 0.0);
    return code;
}

} // namespace

int RunProgram(int argc, const char* const* argv) {
    platform::Result<ProgramOptions> parsed = ParseOptions(argc, argv);
    if (!parsed) {
        std::fprintf(stderr, "%s\n", parsed.Message().c_str());
        return static_cast<int>(ExitCode::BadCommandLine);
    }
    const ProgramOptions options = std::move(parsed).Value();
    if (!options.Help.empty()) {
        std::fprintf(stdout, "%s\n", options.Help.c_str());
        return static_cast<int>(ExitCode::Success);
    }

    // The data, the scene name and the log file are checked before the store is opened, so a
    // mistyped command line never creates a store file.
    platform::Result<std::unique_ptr<platform::JsonSceneSource>> opened =
        platform::JsonSceneSource::Open(options.AssetsDir);
    if (!opened) {
        return Fail(ExitCode::DataUnavailable, opened.Message());
    }
    std::unique_ptr<platform::JsonSceneSource> scenes = std::move(opened).Value();
    const std::string sceneName = options.Scene.empty() ? scenes->BuildList().front() : options.Scene;
    const auto& buildList = scenes->BuildList();
    if (std::find(buildList.begin(), buildList.end(), sceneName) == buildList.end()) {
        return Fail(ExitCode::BadCommandLine, fmt::format("--scene: \"{}\" is not in the build list", sceneName));
    }

    platform::EngineSettings settings;
    settings.FramesPerSecond = options.FramesPerSecond;
    settings.Seed = options.Seed;
    settings.StartDate = options.Date;
    settings.AssetsDir = options.AssetsDir;
    platform::Engine engine(settings);
    engine.GetLog().SetEchoLevel(options.LogLevel);
    if (!options.LogFile.empty() && !engine.GetLog().OpenFile(options.LogFile)) {
        return static_cast<int>(ExitCode::BadCommandLine); // the log said which file
    }

    // The window is made before the store is opened, so that a machine without a display never
    // gets a store file from a failed start.
    std::unique_ptr<frontend::WindowFrontEnd> window;
    if (options.Window) {
        frontend::WindowSettings windowSettings;
        windowSettings.TakesInput = options.Screenshot.empty();
        windowSettings.Paced = options.Screenshot.empty();
        windowSettings.AiViewOn = options.AiView;
        platform::Result<std::unique_ptr<frontend::WindowFrontEnd>> made =
            frontend::WindowFrontEnd::Open(engine, windowSettings);
        if (!made) {
            return Fail(ExitCode::WindowUnavailable, "--window: " + made.Message());
        }
        window = std::move(made).Value();
    }

    if (options.Prefs.empty()) {
        return Fail(ExitCode::PrefsUnavailable,
                    "no home folder to keep the progress store in; choose one with --prefs PATH");
    }
    std::error_code ec;
    const std::filesystem::path newStore = options.Prefs == ":memory:" || std::filesystem::exists(options.Prefs, ec)
                                               ? std::filesystem::path()
                                               : std::filesystem::path(options.Prefs);
    platform::Result<std::unique_ptr<platform::PrefStore>> prefs = platform::PrefStore::Open(options.Prefs);
    if (!prefs) {
        return Fail(ExitCode::PrefsUnavailable, prefs.Message());
    }
    engine.SetPrefs(std::move(prefs).Value());
    if (!newStore.empty()) {
        engine.GetLog().Info("Progress is kept in " + newStore.string() + " (made now; --prefs chooses another file)");
    }
    InstallGame(engine);
    if (options.WatchBrains) {
        engine.AddSystem(std::make_unique<ai::BrainWatch>(engine));
    }
    // The outside services exist before any scene, so the ads manager finds them ready.
    if (options.Services.empty()) {
        platform::OutsideServices::Ensure(engine);
    } else if (!platform::OutsideServices::InstallFromFile(engine, options.Services)) {
        return RefuseData(engine, newStore); // the log says why
    }
    engine.SetSceneSource(std::move(scenes));
    engine.AddSystem(std::make_unique<SceneLoadLog>(engine.GetLog()));
    frontend::WindowFrontEnd* shown = window.get();
    if (window) {
        engine.AddSystem(std::move(window)); // last: it draws what the frame made
    }

    ScenePicture* picture = nullptr;
    if (!options.Picture.empty()) {
        auto recorder = std::make_unique<ScenePicture>(engine);
        picture = recorder.get();
        engine.AddSystem(std::move(recorder));
    }
    // Ends the run: the picture first, when one was asked for.
    const auto finish = [&](ExitCode code) {
        if (picture != nullptr && !picture->Write(options.Picture)) {
            engine.GetLog().Error(fmt::format("--picture: \"{}\" could not be written", options.Picture));
        }
        return Finish(engine, code);
    };

    static_cast<void>(engine.LoadScene(sceneName)); // in the build list, checked above
    engine.Settle();
    if (engine.GetActiveScene().GetName() != sceneName) {
        return RefuseData(engine, newStore); // the engine logged why
    }

    const int code = shown != nullptr ? PlayInWindow(engine, options, *shown) : PlayHeadless(engine, options);
    return finish(static_cast<ExitCode>(code));
}

} // namespace kestrel::app
