// The whole AI frame of many kit characters on the city test level: every AIController's
// per-frame step (perception in State::Update — visibility of the target, the target search,
// friends and close enemies, telling friends, the pending deaths and spawns — then the layer step
// of a reference brain of the BrainCatalogue) with the kit's queries it makes (FindActors,
// IsInSight).
//
// The level: the generated city (CityTestLevel::Generate(1), 300 m x 300 m, its boxes on the
// geometry layer) with 10, 100 or 1,000 AI characters standing at random open points, each turned
// a random way, on alternate sides, and the player (a BaseActor with a ThirdPersonController, side
// 0) standing among them near the centre. Each character carries health, a motor, a kit::Actor
// and its host, as in the scene files.
//
// Before measuring, 240 engine frames (4 s) run: every host spawns and announces it, the states
// take their targets, find their friends and tell them. With "death", the first AI character is
// killed before the first of these frames, so that the states that did not see it keep checking
// their pending lists. Then:
//   BM_AIFrame     one AI frame: every host's step, in the order the engine updates them; nothing
//                  else runs, so nothing moves between frames. "brain" 0 is the Sentry (target
//                  search, friends told, a log line for each new target and each friend's
//                  report), 1 the Bystander (no target search).
//   BM_SpawnFrame  the first engine frame of a new city of Sentries (no warm-up), in which every
//                  host announces its spawn to every host.
//   BM_EngineFrame one whole engine frame of the Sentries (the AI frame plus physics, motors, the
//                  actors' cover search and the rest), for comparison; the characters turn to
//                  their targets.
// "per_char_frame" is the time per character-frame, "allocs" the heap allocations and "logged"
// the log lines per frame of all characters; "friends", "seeing" and "pending" are the mean
// friend count, the share of states that see their target and the mean length of the pending
// death and spawn lists.
//
//   cmake --build build/rel --target bench_ai_frame && build/rel/bench/bench_ai_frame

#include "AllocationCounter.h"
#include "CityBench.h"
#include "ai/kit/AIController.h"
#include "ai/kit/ActorKit.h"
#include "ai/kit/BaseActor.h"
#include "ai/kit/BrainCatalogue.h"
#include "ai/kit/KitActor.h"
#include "platform/core/Engine.h"
#include "platform/kit/CharacterHealth.h"
#include "platform/kit/CharacterMotor.h"
#include "platform/kit/ThirdPersonController.h"
#include "platform/physics/PhysicsSystem.h"

#include <benchmark/benchmark.h>
#include <memory>
#include <random>
#include <string_view>
#include <vector>

namespace kestrel::ai {
namespace {

constexpr int kWarmUpFrames = 240;

// The hosts' per-frame moment, called as the engine's update pass calls it.
struct UpdateMoment : platform::Component {
    static void Run(platform::Component& component) { (component.*&UpdateMoment::Update)(); }
};

struct Setup {
    int Characters = 0;
    std::string_view Brain = BrainCatalogue::kSentry;
    bool Death = false;

    bool operator==(const Setup&) const = default;
};

class City {
public:
    City(const Setup& setup, int warmUpFrames) : m_engine(bench::QuietSettings()) {
        bench::CountLibraryAllocations();
        m_engine.AddSystem(std::make_unique<platform::PhysicsSystem>(m_engine));
        kit::InstallActorKit(m_engine);
        m_physics = m_engine.GetSystem<platform::PhysicsSystem>();
        const platform::CityTestLevel level = platform::CityTestLevel::Generate(1);
        bench::AddCityBoxes(m_engine, level);
        std::mt19937 random(7);
        std::uniform_real_distribution<float> turn(0.0f, 360.0f);
        const float half = level.Size * 0.5f - 2.0f;
        platform::SceneObject& player = AddCharacter(random, turn, 20.0f);
        player.AddComponent<platform::ThirdPersonController>();
        player.AddComponent<BaseActor>().SetSide(0);
        player.SetShown(true);

        const std::shared_ptr<const Brain> brain = BrainCatalogue::Find(m_engine, setup.Brain).Value();
        for (int i = 0; i < setup.Characters; ++i) {
            platform::SceneObject& object = AddCharacter(random, turn, half);
            object.AddComponent<kit::Actor>().SetSide(i % 2);
            auto& host = object.AddComponent<AIController>();
            host.Brain = brain;
            object.SetShown(true);
            m_hosts.push_back(&host);
        }
        if (setup.Death && !m_hosts.empty()) {
            m_hosts.front()->GetSceneObject().FindComponent<platform::CharacterHealth>()->Kill();
        }
        m_engine.RunFrames(warmUpFrames);
    }

    platform::Engine& Engine() noexcept { return m_engine; }
    [[nodiscard]] const std::vector<AIController*>& Hosts() const noexcept { return m_hosts; }

private:
    // A character at a random open point within half of the centre, with health and a motor; the
    // caller adds the rest and shows it.
    platform::SceneObject& AddCharacter(std::mt19937& random, std::uniform_real_distribution<float>& turn, float half) {
        const glm::vec3 feet = bench::OpenPoint(*m_physics, random, half);
        platform::SceneObject& object = bench::AddCharacterObject(m_engine, feet, turn(random));
        object.AddComponent<platform::CharacterHealth>();
        object.AddComponent<platform::CharacterMotor>();
        return object;
    }

    platform::Engine m_engine;
    platform::PhysicsSystem* m_physics = nullptr;
    std::vector<AIController*> m_hosts;
};

// One city at a time: the hosts list themselves process-wide, so two cities would hear each other.
std::unique_ptr<City>& LiveCity() {
    static std::unique_ptr<City> city;
    return city;
}

City& CityOf(const Setup& setup) {
    static Setup built;
    std::unique_ptr<City>& city = LiveCity();
    if (city == nullptr || !(built == setup)) {
        city.reset();
        city = std::make_unique<City>(setup, kWarmUpFrames);
        built = setup;
    }
    return *city;
}

struct Counts {
    std::size_t Allocations = bench::Allocations();
    std::size_t Lines = 0;
};

void Report(benchmark::State& run, City& city, const Counts& before) {
    bench::ReportAllocations(run, before.Allocations);
    run.counters["logged"] = benchmark::Counter(
        static_cast<double>(city.Engine().GetLog().WrittenLines() - before.Lines), benchmark::Counter::kAvgIterations);
    double friends = 0.0;
    double seeing = 0.0;
    double pending = 0.0;
    for (const AIController* host : city.Hosts()) {
        friends += host->State._friendCount;
        seeing += host->State.IsTargetVisible ? 1.0 : 0.0;
        pending += static_cast<double>(host->State._deathCheck.size() + host->State._spawnCheck.size());
    }
    const auto characters = static_cast<double>(city.Hosts().size());
    run.counters["friends"] = friends / characters;
    run.counters["seeing"] = seeing / characters;
    run.counters["pending"] = pending / characters;
    run.counters["per_char_frame"] =
        benchmark::Counter(characters, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

// Out of line, so that a profile can take the measured frames alone (callgrind --toggle-collect).
[[gnu::noinline]] void StepHosts(const std::vector<AIController*>& hosts) {
    for (AIController* host : hosts) {
        UpdateMoment::Run(*host);
    }
}

// range(0): characters; range(1): brain (0 Sentry, 1 Bystander); range(2): death (0 or 1).
void BM_AIFrame(benchmark::State& run) {
    const Setup setup{static_cast<int>(run.range(0)),
                      run.range(1) == 0 ? BrainCatalogue::kSentry : BrainCatalogue::kBystander, run.range(2) != 0};
    City& city = CityOf(setup);
    const Counts before{.Lines = city.Engine().GetLog().WrittenLines()};
    for (auto _ : run) {
        StepHosts(city.Hosts());
    }
    Report(run, city, before);
}
BENCHMARK(BM_AIFrame)->ArgNames({"characters", "brain", "death"})->ArgsProduct({{10, 100, 1000}, {0, 1}, {0, 1}});

void BM_EngineFrame(benchmark::State& run) {
    City& city = CityOf(Setup{.Characters = static_cast<int>(run.range(0))});
    const Counts before{.Lines = city.Engine().GetLog().WrittenLines()};
    for (auto _ : run) {
        city.Engine().Step();
    }
    Report(run, city, before);
}
// The first engine frame of a new city, in which every host announces its spawn to every host.
void BM_SpawnFrame(benchmark::State& run) {
    LiveCity().reset();
    const Setup setup{.Characters = static_cast<int>(run.range(0))};
    std::size_t allocations = 0;
    for (auto _ : run) {
        run.PauseTiming();
        auto city = std::make_unique<City>(setup, 0);
        const std::size_t before = bench::Allocations();
        run.ResumeTiming();
        city->Engine().Step();
        run.PauseTiming();
        allocations += bench::Allocations() - before;
        city.reset();
        run.ResumeTiming();
    }
    run.counters["allocs"] = benchmark::Counter(static_cast<double>(allocations), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_SpawnFrame)
    ->Arg(10)
    ->Arg(100)
    ->Arg(1000)
    ->ArgName("characters")
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);

BENCHMARK(BM_EngineFrame)->Arg(10)->Arg(100)->Arg(1000)->ArgName("characters");

} // namespace
} // namespace kestrel::ai

BENCHMARK_MAIN();
