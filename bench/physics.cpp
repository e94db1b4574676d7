// Physics queries on the city test level (300 m × 300 m, a few hundred static boxes, 64 dynamic
// bodies): raycasts, sphere overlaps, line of sight and one simulation step. Each benchmark also
// reports heap allocations per query ("allocs"), which must be 0 in steady state. Then frames of
// scenes made of components: the city with 64 dynamic characters, and 1,000 kinematic characters
// walking through trigger zones.

#include "AllocationCounter.h"
#include "CountedFrames.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/level/CityTestLevel.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RigidBody.h"

#include <array>
#include <benchmark/benchmark.h>
#include <cmath>
#include <memory>
#include <random>
#include <vector>

namespace kestrel::platform {
namespace {

constexpr int kGeometryLayer = 0;
constexpr int kBodyLayer = 8;
constexpr int kTriggerLayer = 9;

struct City {
    City() {
        bench::CountLibraryAllocations();
        world = std::make_unique<PhysicsWorld>();
        level.AddTo(*world, kGeometryLayer);
        std::mt19937 random(11);
        auto coordinate = [&] { return static_cast<float>(random() % 2800) / 10.0f - 140.0f; };
        for (int i = 0; i < 64; ++i) {
            ColliderDef def;
            def.Shape = ColliderShape::Capsule(0.4f, 1.8f, {0, 0.9f, 0});
            def.Position = {coordinate(), 40.0f, coordinate()};
            def.Motion = BodyMotion::Dynamic;
            def.FreezeRotation = true;
            def.Layer = kBodyLayer;
            bodies.push_back(world->CreateCollider(def));
            ColliderDef zone;
            zone.Shape = ColliderShape::Box({4, 3, 4});
            zone.Position = {coordinate(), 1.5f, coordinate()};
            zone.IsTrigger = true;
            zone.Layer = kTriggerLayer;
            world->CreateCollider(zone);
        }
        // Let the bodies land so the contact state is the steady one.
        for (int i = 0; i < 240; ++i) {
            world->Step(1.0f / 60.0f);
        }
        for (int i = 0; i < 1024; ++i) {
            points.push_back({coordinate(), 1.0f + static_cast<float>(random() % 30) / 10.0f, coordinate()});
        }
    }
    CityTestLevel level = CityTestLevel::Generate(1);
    std::unique_ptr<PhysicsWorld> world;
    std::vector<ColliderId> bodies;
    std::vector<glm::vec3> points;
};

City& TheCity() {
    static City city;
    return city;
}

// Runs query over the city's sample points and reports allocations per iteration.
template <class Query> void RunQueries(benchmark::State& state, Query&& query) {
    City& city = TheCity();
    std::size_t i = 0;
    // Warm-up: scratch buffers reach their steady size.
    for (int w = 0; w < 64; ++w) {
        query(city, city.points[w], city.points[(w + 7) % city.points.size()]);
    }
    const std::size_t before = bench::Allocations();
    for (auto _ : state) {
        const glm::vec3& a = city.points[i % city.points.size()];
        const glm::vec3& b = city.points[(i + 7) % city.points.size()];
        benchmark::DoNotOptimize(query(city, a, b));
        ++i;
    }
    bench::ReportAllocations(state, before);
}

void BM_RaycastHorizontal50m(benchmark::State& state) {
    RunQueries(state, [](City& city, glm::vec3 a, glm::vec3 b) {
        glm::vec3 direction = b - a;
        direction.y = 0.0f;
        return city.world->Raycast(a, direction, 50.0f, kAllLayers, false).has_value();
    });
}
BENCHMARK(BM_RaycastHorizontal50m);

void BM_RaycastIgnoringLayer(benchmark::State& state) {
    RunQueries(state, [](City& city, glm::vec3 a, glm::vec3 b) {
        glm::vec3 direction = b - a;
        direction.y = 0.0f;
        return city.world->Raycast(a, direction, 8.0f, ~LayerBit(kBodyLayer), true).has_value();
    });
}
BENCHMARK(BM_RaycastIgnoringLayer);

void BM_RaycastDownUnlimited(benchmark::State& state) {
    RunQueries(state, [](City& city, glm::vec3 a, glm::vec3) {
        return city.world
            ->Raycast(a + glm::vec3(0, 50, 0), {0, -1, 0}, std::numeric_limits<float>::infinity(),
                      LayerBit(kGeometryLayer), false)
            .has_value();
    });
}
BENCHMARK(BM_RaycastDownUnlimited);

void BM_LineOfSight(benchmark::State& state) {
    RunQueries(state, [](City& city, glm::vec3 a, glm::vec3 b) { return city.world->LineOfSight(a, b); });
}
BENCHMARK(BM_LineOfSight);

void BM_OverlapSphere(benchmark::State& state) {
    const float radius = static_cast<float>(state.range(0)) / 10.0f;
    static std::array<ColliderId, 256> buffer{};
    RunQueries(state, [radius](City& city, glm::vec3 a, glm::vec3) {
        return city.world->OverlapSphere(a, radius, kAllLayers, true, buffer);
    });
}
BENCHMARK(BM_OverlapSphere)->Arg(5)->Arg(50)->Arg(300);

void BM_Step64Bodies(benchmark::State& state) {
    City& city = TheCity();
    const std::size_t before = bench::Allocations();
    for (auto _ : state) {
        city.world->Step(1.0f / 60.0f);
        benchmark::DoNotOptimize(city.world->TriggerContacts().size());
    }
    bench::ReportAllocations(state, before);
}
BENCHMARK(BM_Step64Bodies);

// The same city as scene objects with collider components, under the engine's frame.
struct CityScene {
    CityScene() {
        bench::CountLibraryAllocations();
        EngineSettings settings;
        settings.EchoLogToStderr = false;
        engine = std::make_unique<Engine>(settings);
        engine->AddSystem(std::make_unique<PhysicsSystem>(*engine));
        physics = engine->GetSystem<PhysicsSystem>();
        const CityTestLevel level = CityTestLevel::Generate(1);
        for (const StaticBox& box : level.Boxes) {
            SceneObject& object = engine->CreateObject("box");
            object.GetTransform().SetPosition(box.Center);
            object.GetTransform().SetEulerAngles({0.0f, box.YawDegrees, 0.0f});
            object.AddComponent<BoxCollider>().size = box.HalfExtents * 2.0f;
        }
        std::mt19937 random(11);
        auto coordinate = [&] { return static_cast<float>(random() % 2800) / 10.0f - 140.0f; };
        for (int i = 0; i < 64; ++i) {
            SceneObject& character = engine->CreateObject("character");
            character.GetTransform().SetPosition({coordinate(), 0.1f, coordinate()});
            auto& capsule = character.AddComponent<CapsuleCollider>();
            capsule.radius = 0.4f;
            capsule.height = 1.8f;
            capsule.center = {0, 0.9f, 0};
            character.AddComponent<RigidBody>().freezeRotation = true;
            characters.push_back(&character);
        }
        engine->RunFrames(240);
    }
    std::unique_ptr<Engine> engine;
    PhysicsSystem* physics = nullptr;
    std::vector<SceneObject*> characters;
};

CityScene& TheScene() {
    static CityScene scene;
    return scene;
}

// A character moved by code, then a ray: the query first brings the 455 colliders up to date.
void BM_SceneRaycastAfterAMove(benchmark::State& state) {
    CityScene& scene = TheScene();
    std::size_t i = 0;
    const std::size_t before = bench::Allocations();
    for (auto _ : state) {
        Transform& moved = scene.characters[i % scene.characters.size()]->GetTransform();
        moved.SetPosition(moved.GetPosition() + glm::vec3(0.0f, 0.0f, 0.001f));
        const glm::vec3 from = moved.GetPosition() + glm::vec3(0, 1.5f, 0);
        benchmark::DoNotOptimize(scene.physics->Raycast(from, {1, 0, 0}, 50.0f, kAllLayers, false).has_value());
        ++i;
    }
    bench::ReportAllocations(state, before);
}
BENCHMARK(BM_SceneRaycastAfterAMove);

// Rays with nothing moved in between: no bringing up to date.
void BM_SceneRaycastNothingMoved(benchmark::State& state) {
    CityScene& scene = TheScene();
    const glm::vec3 from = scene.characters[0]->GetTransform().GetPosition() + glm::vec3(0, 1.5f, 0);
    for (auto _ : state) {
        benchmark::DoNotOptimize(scene.physics->Raycast(from, {1, 0, 0}, 50.0f, kAllLayers, false).has_value());
    }
}
BENCHMARK(BM_SceneRaycastNothingMoved);

// One engine frame of the city scene with 64 dynamic characters: mostly the physics moment.
void BM_SceneFrame(benchmark::State& state) {
    CityScene& scene = TheScene();
    for (auto _ : state) {
        scene.engine->Step();
    }
}
BENCHMARK(BM_SceneFrame);

// 1,000 kinematic characters (capsules with a kinematic RigidBody, as the game's characters)
// walking circles through 40 trigger zones (10 m boxes) on a ground slab, moved by code: one
// engine frame, in which the physics moment finds which of them stand in a zone ("contacts": the
// trigger contacts reported per frame).
struct ZoneWalkers {
    ZoneWalkers() {
        EngineSettings settings;
        settings.EchoLogToStderr = false;
        engine = std::make_unique<Engine>(settings);
        engine->AddSystem(std::make_unique<PhysicsSystem>(*engine));
        SceneObject& ground = engine->CreateObject("ground");
        ground.GetTransform().SetPosition({0, -0.5f, 0});
        ground.AddComponent<BoxCollider>().size = {120, 1, 120};
        for (int i = 0; i < 40; ++i) {
            SceneObject& zone = engine->CreateObject("zone");
            zone.SetLayer(kTriggerLayer);
            zone.GetTransform().SetPosition(
                {static_cast<float>(i % 8) * 12.0f - 42.0f, 1.0f, static_cast<float>(i / 8) * 18.0f - 36.0f});
            auto& volume = zone.AddComponent<BoxCollider>();
            volume.size = {10, 4, 10};
            volume.isTrigger = true;
        }
        std::mt19937 random(5);
        std::uniform_real_distribution<float> coordinate(-45.0f, 45.0f);
        std::uniform_real_distribution<float> radius(2.0f, 10.0f);
        for (int i = 0; i < 1000; ++i) {
            SceneObject& character = engine->CreateObject("character");
            character.SetLayer(kBodyLayer);
            auto& capsule = character.AddComponent<CapsuleCollider>();
            capsule.radius = 0.4f;
            capsule.height = 1.8f;
            capsule.center = {0, 0.9f, 0};
            auto& body = character.AddComponent<RigidBody>();
            body.kinematic = true;
            body.freezeRotation = true;
            walkers.push_back({&character.GetTransform(),
                               {coordinate(random), 0.0f, coordinate(random)},
                               radius(random),
                               static_cast<float>(i)});
        }
        for (int i = 0; i < 60; ++i) {
            Frame();
        }
    }

    void Frame() {
        for (Walker& walker : walkers) {
            walker.Angle += 1.4f / 60.0f / walker.Radius; // 1.4 m/s
            walker.Body->SetPosition(walker.Centre +
                                     walker.Radius * glm::vec3(std::cos(walker.Angle), 0.0f, std::sin(walker.Angle)));
        }
        engine->Step();
    }

    struct Walker {
        Transform* Body;
        glm::vec3 Centre;
        float Radius;
        float Angle;
    };
    std::unique_ptr<Engine> engine;
    std::vector<Walker> walkers;
};

// Out of line, so that callgrind can count the measured frames alone (bench/instructions.sh).
[[gnu::noinline]] void MeasuredFrame(ZoneWalkers& walkers) {
    walkers.Frame();
}

void BM_FrameOfWalkersInZones(benchmark::State& state) {
    ZoneWalkers walkers;
    std::size_t contacts = 0;
    for (auto _ : state) {
        MeasuredFrame(walkers);
        contacts += walkers.engine->GetSystem<PhysicsSystem>()->World().TriggerContacts().size();
    }
    state.counters["contacts"] = benchmark::Counter(static_cast<double>(contacts), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_FrameOfWalkersInZones)->Unit(benchmark::kMicrosecond)->Apply(bench::CountedFrames);

} // namespace
} // namespace kestrel::platform

BENCHMARK_MAIN();
