// The car kit in the city test level: one frame with 20 AI cars chasing the player's car along the
// navigation mesh and 100 characters walking, with footstep effects spawned from the shared pool.
// Reports ms per frame and the heap allocations per frame in steady state (the goal is zero).

#include "AllocationCounter.h"
#include "CityBench.h"
#include "effects/BaseEffects.h"
#include "effects/EffectPool.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/kit/CharacterHealth.h"
#include "platform/kit/CharacterMotor.h"
#include "platform/kit/KitSystem.h"
#include "platform/level/CityTestLevel.h"
#include "platform/navigation/NavMeshSurface.h"
#include "platform/navigation/NavigationSystem.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/physics/RigidBody.h"
#include "platform/store/PrefStore.h"
#include "platform/vehicles/Car.h"
#include "platform/vehicles/CarAIControl.h"
#include "platform/vehicles/CarUserControl.h"

#include <benchmark/benchmark.h>
#include <memory>
#include <random>
#include <vector>

namespace kestrel::bench {
namespace {

using platform::SceneObject;

constexpr int kChasers = 20;
constexpr int kWalkers = 100;

SceneObject& AddCar(platform::Engine& engine, glm::vec3 at, float yaw) {
    SceneObject& car = engine.CreateObject("Car");
    car.SetShown(false);
    car.SetLayer(platform::Car::kCarLayer);
    car.GetTransform().SetPosition(at);
    car.GetTransform().SetEulerAngles({0.0f, yaw, 0.0f});
    auto& box = car.AddComponent<platform::BoxCollider>();
    box.size = {2.0f, 1.0f, 4.0f};
    box.center = {0.0f, 1.0f, 0.0f};
    car.AddComponent<platform::RigidBody>().mass = 1000.0f;
    car.AddComponent<platform::Car>();
    return car;
}

struct ChaseCity {
    ChaseCity() : engine(QuietSettings()) {
        CountLibraryAllocations();
        // The pool is the process's; each run of the benchmark has an engine of its own.
        effects::EffectPool::Shared().Clear();
        engine.AddSystem(std::make_unique<platform::PhysicsSystem>(engine));
        engine.AddSystem(std::make_unique<platform::NavigationSystem>(engine));
        platform::InstallKit(engine);
        AddCityBoxes(engine, platform::CityTestLevel::Generate(1, 300.0f, 0));
        auto& surface = engine.CreateObject("Navigation").AddComponent<platform::NavMeshSurface>();
        surface.agentRadius = 2.5f;
        surface.cellSize = 0.5f;
        surface.includedLayers = 1;
        engine.GetSystem<platform::NavigationSystem>()->Rebuild();

        // The player's car circles in the crossing of two streets; the police start around it.
        SceneObject& player = AddCar(engine, {5.0f, 0.3f, 5.0f}, 0.0f);
        player.AddComponent<platform::CarUserControl>();
        player.SetShown(true);
        player.FindComponent<platform::CarUserControl>()->Drive(0.6f, 0.6f);
        const float streets[] = {-85.0f, -55.0f, -25.0f, 35.0f, 65.0f};
        for (int i = 0; i < kChasers; ++i) {
            const float along = streets[i % 5];
            const float across = streets[(i / 5 + 1) % 5] + 2.0f;
            const bool alongX = i % 2 == 0;
            SceneObject& police = AddCar(engine, {alongX ? along : across, 0.3f, alongX ? across : along}, 0.0f);
            police.AddComponent<platform::CarAIControl>();
            police.SetShown(true);
        }

        std::mt19937 random(7);
        auto* physics = engine.GetSystem<platform::PhysicsSystem>();
        for (int i = 0; i < kWalkers; ++i) {
            SceneObject& walker = AddCharacterObject(engine, OpenPoint(*physics, random, 140.0f), 0.0f);
            walker.AddComponent<platform::CharacterHealth>();
            walkers.push_back(&walker.AddComponent<platform::CharacterMotor>());
            walker.SetShown(true);
        }
        footstep = &engine.CreateObject("Footstep");
        footstep->SetShown(false);
        effects = &engine.CreateObject("Effects").AddComponent<effects::BaseEffects>();

        engine.RunFrames(1);
        engine.GetPrefs().SetInt("CarEnter", 1); // the player drives: every police car chases
        // Long enough for every path buffer and the effect pool (3 s of footsteps) to reach size.
        for (int frame = 0; frame < 600; ++frame) {
            Frame();
        }
    }

    void Frame() {
        for (platform::CharacterMotor* walker : walkers) {
            walker->InputMovement(-walker->GetTransform().GetPosition(), platform::CharacterMotor::kWalk);
        }
        // One footstep of a walker every frame, placed where it stands.
        effects->Instantiate(footstep, walkers[next]->GetTransform().GetPosition());
        next = (next + 1) % walkers.size();
        engine.Step();
    }

    platform::Engine engine;
    std::vector<platform::CharacterMotor*> walkers;
    SceneObject* footstep = nullptr;
    effects::BaseEffects* effects = nullptr;
    std::size_t next = 0;
};

void BM_ChaseFrame(benchmark::State& state) {
    ChaseCity city;
    const std::size_t before = Allocations();
    for (auto _ : state) {
        city.Frame();
    }
    ReportAllocations(state, before);
    state.counters["chasers"] = kChasers;
    state.counters["walkers"] = kWalkers;
}
BENCHMARK(BM_ChaseFrame)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace kestrel::bench

BENCHMARK_MAIN();
