// A whole mission played headless by the autopilot, from the splash through the home menu to the
// complete panel (the run of `kestrel-city --autoplay --mission N`), per mission. "speed_up" is the
// run's simulated real time over the wall-clock time it took: the goal is at least 100.
//   bench_autoplay --benchmark_min_time=1

#include "app/Autoplay.h"

#include "app/Registration.h"
#include "platform/core/Engine.h"
#include "platform/scenes/JsonSceneSource.h"
#include "platform/services/OutsideServices.h"

#include <benchmark/benchmark.h>
#include <memory>
#include <string>

namespace kestrel::app {
namespace {

void PlayMission(benchmark::State& state) {
    const int mission = static_cast<int>(state.range(0));
    double realSeconds = 0.0;
    std::uint64_t frames = 0;
    for (auto _ : state) {
        platform::EngineSettings settings;
        settings.Seed = 1;
        settings.StartDate = platform::DateTime{2026, 3, 2, 12, 0, 0};
        settings.EchoLogToStderr = false;
        settings.AssetsDir = KESTREL_ASSETS_DIR;
        platform::Engine engine(settings);
        InstallGame(engine);
        platform::OutsideServices::Ensure(engine);
        auto source = platform::JsonSceneSource::Open(KESTREL_ASSETS_DIR);
        if (!source) {
            state.SkipWithError(source.Message().c_str());
            return;
        }
        const std::string first = source.Value()->BuildList().front();
        engine.SetSceneSource(std::move(source).Value());
        static_cast<void>(engine.LoadScene(first));
        engine.Settle();
        Autoplay autoplay(engine, mission);
        const platform::Result<bool> played = autoplay.Play();
        if (!played || !played.Value()) {
            state.SkipWithError(played ? "the mission was not completed" : played.Message().c_str());
            return;
        }
        realSeconds += autoplay.Report().RealSeconds;
        frames += autoplay.Report().Frames;
    }
    state.counters["speed_up"] = benchmark::Counter(realSeconds, benchmark::Counter::kIsRate);
    state.counters["frames"] = benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kAvgIterations);
}

BENCHMARK(PlayMission)->DenseRange(1, 10)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
} // namespace kestrel::app

BENCHMARK_MAIN();
