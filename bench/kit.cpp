// The character kit with 10, 100 and 1,000 characters spread over a 100 m square: an alert
// broadcast (30 m shot range), a character's view distance among view zones, and one frame of
// every character walking. Shows how the radius queries grow with the number of characters.

#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/kit/AlertBroadcast.h"
#include "platform/kit/CharacterHealth.h"
#include "platform/kit/CharacterMotor.h"
#include "platform/kit/KitLayers.h"
#include "platform/kit/KitSystem.h"
#include "platform/kit/ViewZone.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/PhysicsSystem.h"

#include <benchmark/benchmark.h>
#include <memory>
#include <random>
#include <vector>

namespace kestrel::platform {
namespace {

struct Crowd {
    explicit Crowd(int count) : engine(Settings()) {
        engine.AddSystem(std::make_unique<PhysicsSystem>(engine));
        InstallKit(engine);
        SceneObject& ground = engine.CreateObject("ground");
        ground.GetTransform().SetPosition({0, -0.5f, 0});
        ground.AddComponent<BoxCollider>().size = {120, 1, 120};
        std::mt19937 random(7);
        const auto coordinate = [&] { return static_cast<float>(random() % 1000) / 10.0f - 50.0f; };
        for (int i = 0; i < 20; ++i) {
            SceneObject& zone = engine.CreateObject("zone");
            zone.SetLayer(KitLayers::kViewZoneLayer);
            zone.GetTransform().SetPosition({coordinate(), 1, coordinate()});
            auto& volume = zone.AddComponent<BoxCollider>();
            volume.size = {10, 4, 10};
            volume.isTrigger = true;
            zone.AddComponent<ViewZone>().Kind = static_cast<ViewZoneKind>(i % 3);
        }
        for (int i = 0; i < count; ++i) {
            SceneObject& character = engine.CreateObject("character");
            character.SetLayer(KitLayers::kCharacterLayer);
            character.GetTransform().SetPosition({coordinate(), 0, coordinate()});
            auto& capsule = character.AddComponent<CapsuleCollider>();
            capsule.radius = 0.3f;
            capsule.height = 1.8f;
            capsule.center = {0, 0.9f, 0};
            character.AddComponent<CharacterHealth>();
            motors.push_back(&character.AddComponent<CharacterMotor>());
        }
        engine.RunFrames(1);
    }

    static EngineSettings Settings() {
        EngineSettings settings;
        settings.Seed = 1;
        settings.EchoLogToStderr = false;
        settings.StartDate = DateTime{2026, 12, 23, 12, 0, 0};
        return settings;
    }

    Engine engine;
    std::vector<CharacterMotor*> motors;
};

void BM_AlertBroadcast(benchmark::State& state) {
    Crowd crowd(static_cast<int>(state.range(0)));
    GeneratedAlert alert;
    alert.Type = AlertType::Shot;
    int heard = 0;
    for (auto _ : state) {
        heard = AlertBroadcast::Send(crowd.engine, alert);
        benchmark::DoNotOptimize(heard);
    }
    state.counters["heard"] = heard;
}
BENCHMARK(BM_AlertBroadcast)->Arg(10)->Arg(100)->Arg(1000);

void BM_GetViewDistance(benchmark::State& state) {
    Crowd crowd(static_cast<int>(state.range(0)));
    std::size_t next = 0;
    for (auto _ : state) {
        const CharacterMotor& motor = *crowd.motors[next];
        next = (next + 1) % crowd.motors.size();
        benchmark::DoNotOptimize(motor.GetViewDistance(30.0f, false));
    }
}
BENCHMARK(BM_GetViewDistance)->Arg(10)->Arg(100)->Arg(1000);

// One frame in which every character walks toward the middle (no navigation mesh).
void BM_FrameOfWalkers(benchmark::State& state) {
    Crowd crowd(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        for (CharacterMotor* motor : crowd.motors) {
            motor->InputMovement(-motor->GetTransform().GetPosition(), CharacterMotor::kWalk);
        }
        crowd.engine.Step();
    }
    state.counters["characters"] = static_cast<double>(crowd.motors.size());
}
BENCHMARK(BM_FrameOfWalkers)->Arg(10)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace kestrel::platform

BENCHMARK_MAIN();
