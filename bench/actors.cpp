// The kit's character queries on the city test level with 10, 100 and 1,000 characters:
// FindActors (a sphere overlap on the characters' layer, so its cost follows the characters near
// the point rather than all of them), IsInSight between characters within 30 m of each other, and
// the two together as the AI's target search does them (find the characters in view range, test
// each in sight). Nothing moves between queries. "allocs" is heap allocations per query.

#include "AllocationCounter.h"
#include "CityBench.h"
#include "ai/kit/ActorKit.h"
#include "ai/kit/KitAIUtil.h"
#include "ai/kit/KitActor.h"
#include "platform/physics/PhysicsSystem.h"

#include <benchmark/benchmark.h>
#include <map>
#include <memory>
#include <random>
#include <utility>
#include <vector>

namespace kestrel::ai {
namespace {

constexpr float kViewRange = 30.0f;
constexpr float kFieldOfView = 120.0f;

// The city with count characters standing in its open spaces, each turned a random way.
struct Crowd {
    explicit Crowd(int count) : engine(bench::QuietSettings()) {
        engine.AddSystem(std::make_unique<platform::PhysicsSystem>(engine));
        kit = &kit::InstallActorKit(engine);
        physics = engine.GetSystem<platform::PhysicsSystem>();
        const platform::CityTestLevel level = platform::CityTestLevel::Generate(1);
        bench::AddCityBoxes(engine, level);
        std::mt19937 random(7);
        const float half = level.Size * 0.5f - 2.0f;
        std::uniform_real_distribution<float> turn(0.0f, 360.0f);
        while (static_cast<int>(actors.size()) < count) {
            const glm::vec3 feet = bench::OpenPoint(*physics, random, half);
            platform::SceneObject& object = bench::AddCharacterObject(engine, feet, turn(random));
            kit::Actor& actor = object.AddComponent<kit::Actor>();
            actor.SetSide(static_cast<int>(actors.size() % 2));
            object.SetShown(true);
            actors.push_back(&actor);
        }
        // Viewer and target pairs within view range of each other.
        for (std::size_t i = 0; i < actors.size() && pairs.size() < 4096; ++i) {
            const int found = kit->Queries().FindActors(actors[i]->Position(), kViewRange, actors[i]);
            for (int k = 0; k < found; ++k) {
                const auto* target =
                    dynamic_cast<const kit::Actor*>(kit->Queries().Actors()[static_cast<std::size_t>(k)].Get());
                pairs.emplace_back(actors[i], target);
            }
        }
    }

    platform::Engine engine;
    kit::ActorKit* kit = nullptr;
    platform::PhysicsSystem* physics = nullptr;
    std::vector<kit::Actor*> actors;
    std::vector<std::pair<const kit::Actor*, const kit::Actor*>> pairs;
};

Crowd& CrowdOf(int count) {
    static std::map<int, std::unique_ptr<Crowd>> crowds;
    auto& crowd = crowds[count];
    if (!crowd) {
        bench::CountLibraryAllocations();
        crowd = std::make_unique<Crowd>(count);
    }
    return *crowd;
}

void BM_FindActors(benchmark::State& state) {
    Crowd& crowd = CrowdOf(static_cast<int>(state.range(0)));
    const float radius = static_cast<float>(state.range(1));
    kit::AIUtil& util = crowd.kit->Queries();
    std::size_t i = 0;
    long long found = 0;
    util.FindActors(crowd.actors[0]->Position(), radius, crowd.actors[0]); // warm-up
    const std::size_t before = bench::Allocations();
    for (auto _ : state) {
        const kit::Actor* viewer = crowd.actors[i++ % crowd.actors.size()];
        found += util.FindActors(viewer->Position(), radius, viewer);
    }
    bench::ReportAllocations(state, before);
    state.counters["found"] = benchmark::Counter(static_cast<double>(found), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_FindActors)->ArgsProduct({{10, 100, 1000}, {5, 30}})->ArgNames({"characters", "radius"});

void BM_IsInSight(benchmark::State& state) {
    Crowd& crowd = CrowdOf(static_cast<int>(state.range(0)));
    if (crowd.pairs.empty()) {
        state.SkipWithError("no characters within view range of each other");
        return;
    }
    kit::AIUtil& util = crowd.kit->Queries();
    std::size_t i = 0;
    long long seen = 0;
    const std::size_t before = bench::Allocations();
    for (auto _ : state) {
        const auto& [viewer, target] = crowd.pairs[i++ % crowd.pairs.size()];
        seen += util.IsInSight(*viewer, target->TopPosition(), kViewRange, kFieldOfView, 1.0f) ? 1 : 0;
    }
    bench::ReportAllocations(state, before);
    state.counters["seen"] = benchmark::Counter(static_cast<double>(seen), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_IsInSight)->Arg(10)->Arg(100)->Arg(1000)->ArgName("characters");

// One character's target search: the characters within view range, each enemy tested in sight.
void BM_TargetSearch(benchmark::State& state) {
    Crowd& crowd = CrowdOf(static_cast<int>(state.range(0)));
    kit::AIUtil& util = crowd.kit->Queries();
    std::size_t i = 0;
    const std::size_t before = bench::Allocations();
    for (auto _ : state) {
        const kit::Actor* viewer = crowd.actors[i++ % crowd.actors.size()];
        const int found = util.FindActors(viewer->Position(), kViewRange, viewer);
        int seen = 0;
        for (int k = 0; k < found; ++k) {
            const IBaseActor* other = util.Actors()[static_cast<std::size_t>(k)].Get();
            if (other->Side() != viewer->Side() &&
                util.IsInSight(*viewer, other->TopPosition(), kViewRange, kFieldOfView, 1.0f)) {
                ++seen;
            }
        }
        benchmark::DoNotOptimize(seen);
    }
    bench::ReportAllocations(state, before);
}
BENCHMARK(BM_TargetSearch)->Arg(10)->Arg(100)->Arg(1000)->ArgName("characters");

} // namespace
} // namespace kestrel::ai

BENCHMARK_MAIN();
