// The window's frame at 1280 × 720: one engine frame and its drawing (world, UI), in mission 1, on
// the home menu and on the city level with the player and three AI characters. Needs a display;
// under Mesa's software renderer: xvfb-run -a -s "-screen 0 1280x720x24" bench_window

#include "app/Registration.h"
#include "app/ScenarioRunner.h"
#include "frontend/WindowFrontEnd.h"
#include "platform/core/Engine.h"
#include "platform/scenes/JsonSceneSource.h"
#include "platform/services/OutsideServices.h"

#include <benchmark/benchmark.h>
#include <cstdio>
#include <memory>
#include <string>

namespace kestrel::frontend {
namespace {

// The way to the measured screen once the scene is loaded, as scenario lines: a first start opens
// the daily reward panel over the home menu.
const std::string kCloseDailyReward = "frames 1\ncall DailyReward7days.offrewardpanel\n";
const std::string kIntoMissionOne = kCloseDailyReward + "click Play\nwait 1\nclick LoadLevel1\nwait 4\n";

void WindowFrame(benchmark::State& state, const std::string& scene, const std::string& wayIn) {
    platform::EngineSettings settings;
    settings.Seed = 1;
    settings.EchoLogToStderr = false;
    settings.AssetsDir = KESTREL_ASSETS_DIR;
    platform::Engine engine(settings);
    app::InstallGame(engine);
    platform::OutsideServices::Ensure(engine);
    auto source = platform::JsonSceneSource::Open(KESTREL_ASSETS_DIR);
    WindowSettings window;
    window.TakesInput = false;
    window.Paced = false;
    auto opened = WindowFrontEnd::Open(engine, window);
    if (!source || !opened) {
        state.SkipWithError(source ? opened.Message().c_str() : source.Message().c_str());
        return;
    }
    engine.SetSceneSource(std::move(source).Value());
    engine.AddSystem(std::move(opened).Value());
    static_cast<void>(engine.LoadScene(scene));
    engine.Settle();
    if (const platform::Status in = app::ScenarioRunner(engine).Run(wayIn, scene); !in.IsOk()) {
        state.SkipWithError(in.Message().c_str());
        return;
    }
    engine.RunFrames(30); // past the first frames' set-up
    for (auto _ : state) {
        engine.Step();
    }
    state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

BENCHMARK_CAPTURE(WindowFrame, MissionOne, std::string("Home"), kIntoMissionOne)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(WindowFrame, Sentries, std::string("Sentries"), std::string())
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(WindowFrame, Home, std::string("Home"), kCloseDailyReward)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

} // namespace
} // namespace kestrel::frontend

BENCHMARK_MAIN();
