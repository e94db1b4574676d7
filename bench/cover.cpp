// Cover, movement and search on the real kit: FindCoverAgainst over 50 and 500 covers laid out at
// the same density (one every 10 m), so a query that grows with the covers near the character
// takes the same time for both; one MoveToRandomFrom point choice; one Search update over 200
// level search points. Each reports its allocations per iteration ("allocs"; the goal is 0).
// Besides, what a scene load pays for the level's search points on the 300 m city test level:
// making them from its navigation mesh's corners, or reading the baked file of the same points.
//
// No navigation mesh is baked here: every path query answers "no path" and every standable-point
// query "none", so FindCoverAgainst judges every cover in range up to its path test, and the random
// point choice makes all of its 32 attempts — the most work either can do.

#include "AllocationCounter.h"
#include "CityBench.h"
#include "ai/actions/AISearchState.h"
#include "ai/actions/FindCoverAgainst.h"
#include "ai/actions/MoveToRandomFrom.h"
#include "ai/actions/Search.h"
#include "ai/kit/ActorKit.h"
#include "ai/kit/KitActor.h"
#include "ai/kit/KitCover.h"
#include "ai/kit/SearchPointFile.h"
#include "ai/kit/SearchPointGenerator.h"
#include "ai/runtime/State.h"
#include "platform/level/CityTestLevel.h"
#include "platform/navigation/NavMesh.h"
#include "platform/navigation/NavigationSystem.h"

#include <benchmark/benchmark.h>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace kestrel::bench {
namespace {

constexpr float kCoverSpacing = 10.0f;
constexpr float kStep = 1.0f / 60.0f;

struct CoverField {
    explicit CoverField(int coverCount) : engine(QuietSettings()) {
        CountLibraryAllocations();
        engine.AddSystem(std::make_unique<platform::PhysicsSystem>(engine));
        engine.AddSystem(std::make_unique<platform::NavigationSystem>(engine));
        kit = &ai::kit::InstallActorKit(engine);
        const int side = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(coverCount))));
        const float half = static_cast<float>(side - 1) * kCoverSpacing * 0.5f;
        // The rows filled, so the character can stand in their middle.
        const int rows = (coverCount + side - 1) / side;
        const float halfRows = static_cast<float>(rows - 1) * kCoverSpacing * 0.5f;
        for (int i = 0; i < coverCount; ++i) {
            platform::SceneObject& object = engine.CreateObject("Cover");
            object.SetShown(false);
            object.SetLayer(platform::KitLayers::kCoverLayer);
            object.GetTransform().SetPosition({static_cast<float>(i % side) * kCoverSpacing - half, 0.0f,
                                               static_cast<float>(i / side) * kCoverSpacing - halfRows + 5.0f});
            auto& box = object.AddComponent<platform::BoxCollider>();
            box.size = {3.0f, 1.0f, 0.5f};
            box.center = {0.0f, 0.5f, 0.0f};
            box.isTrigger = true;
            object.AddComponent<ai::kit::Cover>();
            object.SetShown(true);
        }
        platform::SceneObject& body = AddCharacterObject(engine, glm::vec3(0.0f), 0.0f);
        actor = &body.AddComponent<ai::kit::Actor>();
        body.SetShown(true);
        engine.Step();
        state.Setup(nullptr, ai::KitRef<ai::Actor>(static_cast<platform::Object*>(actor), actor));
        state.UpdateLayers(kStep);
    }

    platform::Engine engine;
    ai::kit::ActorKit* kit = nullptr;
    ai::kit::Actor* actor = nullptr;
    ai::State state;
};

void BM_FindCoverAgainst(benchmark::State& run) {
    CoverField field(static_cast<int>(run.range(0)));
    ai::FindCoverAgainst finder;
    finder.EnemyPosition = ai::Value(glm::vec3(0.0f, 0.0f, 20.0f), ai::ValueType::Vector3);
    ai::ActionState values;
    benchmark::DoNotOptimize(finder.Update(field.state, 0, values)); // the path object is made once
    const std::size_t before = Allocations();
    for (auto _ : run) {
        benchmark::DoNotOptimize(finder.Update(field.state, 0, values));
    }
    ReportAllocations(run, before);
    run.counters["covers"] = static_cast<double>(run.range(0));
    run.counters["near"] = static_cast<double>(field.kit->Scene().OverlapCovers(glm::vec3(0.0f), 30.0f));
}
BENCHMARK(BM_FindCoverAgainst)->Arg(50)->Arg(500)->Unit(benchmark::kMicrosecond);

void BM_MoveToRandomFromChoice(benchmark::State& run) {
    CoverField field(50);
    ai::MoveToRandomFrom random;
    random.Target = ai::Value(glm::vec3(0.0f, 0.0f, 20.0f), ai::ValueType::Vector3);
    ai::ActionState values;
    const std::size_t before = Allocations();
    for (auto _ : run) {
        benchmark::DoNotOptimize(random.FindNew(field.state, values));
    }
    ReportAllocations(run, before);
}
BENCHMARK(BM_MoveToRandomFromChoice)->Unit(benchmark::kMicrosecond);

void BM_SearchUpdate(benchmark::State& run) {
    CoverField field(50);
    std::vector<ai::SearchPoint> points;
    for (int i = 0; i < static_cast<int>(run.range(0)); ++i) {
        points.emplace_back(
            glm::vec3(static_cast<float>(i % 20) * 4.0f - 40.0f, 0.0f, static_cast<float>(i / 20) * 4.0f - 20.0f),
            false);
    }
    field.kit->SearchPoints().SetPoints(points, ai::AISearchState::BlockThreshold,
                                        ai::AISearchState::BlockCenterThreshold);
    ai::Search search;
    search.InitialPosition = ai::Value(glm::vec3(0.0f, 0.0f, 30.0f), ai::ValueType::Vector3);
    ai::ActionState values;
    // The first search grows the character's pools; the measured ones restart it every 0.5 s of
    // updates, so every phase of a search (choosing blocks and points, glances) is in the figure.
    for (int cycle = 0; cycle < 20; ++cycle) {
        search.Enter(field.state, 0, values);
        for (int i = 0; i < 30; ++i) {
            benchmark::DoNotOptimize(search.Update(field.state, 0, values));
        }
    }
    search.Enter(field.state, 0, values);
    const std::size_t before = Allocations();
    int updates = 0;
    for (auto _ : run) {
        if (++updates % 30 == 0) {
            search.Enter(field.state, 0, values);
        }
        benchmark::DoNotOptimize(search.Update(field.state, 0, values));
    }
    ReportAllocations(run, before);
}
BENCHMARK(BM_SearchUpdate)->Arg(200)->Unit(benchmark::kMicrosecond);

// The city test level's navigation mesh (built once; about a second).
const platform::NavMesh& CityMesh() {
    static const std::unique_ptr<platform::NavMesh> mesh = [] {
        auto built = std::make_unique<platform::NavMesh>();
        const platform::CityTestLevel level = platform::CityTestLevel::Generate(1, 300.0f);
        static_cast<void>(built->Build(level.NavInput(), platform::NavMeshSettings{}));
        return built;
    }();
    return *mesh;
}

void BM_SearchPointsMade(benchmark::State& run) {
    const platform::NavMesh& mesh = CityMesh();
    std::size_t count = 0;
    for (auto _ : run) {
        const std::vector<ai::SearchPoint> points =
            ai::kit::SearchPointGenerator::FromNavMesh(mesh, {}, ai::AISearchState::CoverOffset);
        count = points.size();
        benchmark::DoNotOptimize(points.data());
    }
    run.counters["points"] = static_cast<double>(count);
    run.counters["polygons"] = static_cast<double>(mesh.PolygonCount());
}
BENCHMARK(BM_SearchPointsMade)->Unit(benchmark::kMillisecond);

void BM_SearchPointsRead(benchmark::State& run) {
    const std::vector<ai::SearchPoint> made =
        ai::kit::SearchPointGenerator::FromNavMesh(CityMesh(), {}, ai::AISearchState::CoverOffset);
    const std::string text = ai::kit::SearchPointFile::Format(0, made);
    for (auto _ : run) {
        auto read = ai::kit::SearchPointFile::Parse(text, "city.searchpoints");
        benchmark::DoNotOptimize(read.Value().Points.data());
    }
    run.counters["points"] = static_cast<double>(made.size());
}
BENCHMARK(BM_SearchPointsRead)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace kestrel::bench

BENCHMARK_MAIN();
