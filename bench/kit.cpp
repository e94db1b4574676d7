// The character kit with 10, 100 and 1,000 characters spread over a 100 m square: an alert
// broadcast (30 m shot range) and a character's view distance among view zones; the motor's
// ground probe over flat ground and in the city; then frames of walking characters, spread out,
// piled up, in the city and chasing one point (below). Shows how the costs grow with the number
// of characters.

#include "CityBench.h"
#include "CountedFrames.h"
#include "ai/kit/ActorKit.h"
#include "ai/kit/KitAIUtil.h"
#include "ai/kit/KitActor.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/kit/AlertBroadcast.h"
#include "platform/kit/CharacterHealth.h"
#include "platform/kit/CharacterLocomotion.h"
#include "platform/kit/CharacterMotor.h"
#include "platform/kit/KitLayers.h"
#include "platform/kit/KitSystem.h"
#include "platform/kit/ViewZone.h"
#include "platform/level/CityTestLevel.h"
#include "platform/navigation/NavMesh.h"
#include "platform/navigation/NavigationSystem.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/PhysicsSystem.h"

#include <benchmark/benchmark.h>
#include <cmath>
#include <cstdint>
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

// The motor's ground probe after a move (the ray CharacterLocomotion casts from above the feet
// down to below them, on the geometry layers) at 1,024 seeded points in the open: "city" 0 over
// the flat crowd's ground slab, 1 among the city test level's boxes. The largest part of a moving
// character's motor frame in the city. Instructions per probe:
// bench/instructions.sh build/rel/bench/bench_kit BM_GroundProbe/city:1
struct GroundProbes {
    explicit GroundProbes(bool city) : engine(Crowd::Settings()) {
        engine.AddSystem(std::make_unique<PhysicsSystem>(engine));
        physics = engine.GetSystem<PhysicsSystem>();
        float half = 50.0f;
        if (city) {
            const CityTestLevel level = CityTestLevel::Generate(1);
            bench::AddCityBoxes(engine, level);
            half = level.Size * 0.5f - 2.0f;
        } else {
            SceneObject& ground = engine.CreateObject("ground");
            ground.GetTransform().SetPosition({0, -0.5f, 0});
            ground.AddComponent<BoxCollider>().size = {120, 1, 120};
        }
        engine.RunFrames(1);
        std::mt19937 random(3);
        while (feet.size() < 1024) {
            feet.push_back(bench::OpenPoint(*physics, random, half));
        }
    }

    Engine engine;
    PhysicsSystem* physics = nullptr;
    std::vector<glm::vec3> feet;
    std::size_t next = 0;
};

// One probe, out of line so that callgrind can count it alone (see CountedFrames.h).
[[gnu::noinline]] bool MeasuredFrame(GroundProbes& probes) {
    constexpr float kUp = CharacterLocomotion::kGroundProbeUp;
    constexpr float kReach = CharacterLocomotion::kGroundProbeUp + CharacterLocomotion::kGroundProbeDown;
    const glm::vec3 at = probes.feet[probes.next];
    probes.next = (probes.next + 1) % probes.feet.size();
    return probes.physics->World()
        .Raycast(at + glm::vec3(0.0f, kUp, 0.0f), {0.0f, -1.0f, 0.0f}, kReach, KitLayers::kGeometry, false)
        .has_value();
}

void BM_GroundProbe(benchmark::State& state) {
    GroundProbes probes(state.range(0) == 1);
    std::int64_t hits = 0;
    for (auto _ : state) {
        const bool hit = MeasuredFrame(probes);
        benchmark::DoNotOptimize(hit);
        hits += hit ? 1 : 0;
    }
    state.counters["hit share"] = static_cast<double>(hits) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_GroundProbe)->ArgName("city")->Arg(0)->Arg(1)->Apply(bench::CountedFrames);

// ---------------------------------------------------------------------------------------------
// Frames of walking characters. Every case is steady: a walker heads for its own target and draws a
// new one from the case's seeded random numbers once it is within 1 m, so the cost of a frame does
// not depend on how long the run lasts. 60 frames run before measuring.
//   BM_FrameOfWalkers  the flat ground above, each walker wandering to its own point of the 100 m
//                      square (characters spread out);
//   BM_FrameOfCrowd    the same, every character standing and wandering in one 10 m circle
//                      (characters piled up);
//   BM_FrameOfCity     the city test level with its navigation mesh: each walker walks (along a
//                      path) to its own random street point, and each makes a target search (the
//                      characters within 30 m, each enemy tested in sight) every 10th frame;
//   BM_FrameOfChase    the city, every character walking (along a path) to one point that moves
//                      along the streets at 2 m/s, the target search as above.
// Instructions per frame: bench/instructions.sh build/rel/bench/bench_kit BM_FrameOfCrowd/1000
// (see CountedFrames.h).

constexpr int kWarmUpFrames = 60;
constexpr float kViewRange = 30.0f;
constexpr float kFieldOfView = 120.0f;

// Where walkers go next.
class Destinations {
public:
    virtual ~Destinations() = default;
    virtual glm::vec3 Next(std::mt19937& random) = 0;
};

// A uniform point of the disc of radius half about middle, or of the square of side 2 * half.
class AreaPoints final : public Destinations {
public:
    AreaPoints(glm::vec3 middle, float half, bool disc) : m_middle(middle), m_half(half), m_disc(disc) {}
    glm::vec3 Next(std::mt19937& random) override {
        std::uniform_real_distribution<float> coordinate(-m_half, m_half);
        for (;;) {
            const glm::vec3 point(coordinate(random), 0.0f, coordinate(random));
            if (!m_disc || point.x * point.x + point.z * point.z <= m_half * m_half) {
                return m_middle + point;
            }
        }
    }

private:
    glm::vec3 m_middle;
    float m_half;
    bool m_disc;
};

// A street point of the city, on the navigation mesh.
class StreetPoints final : public Destinations {
public:
    StreetPoints(const CityTestLevel& level, const NavMesh& mesh) {
        std::mt19937 random(5);
        const float half = level.Size * 0.5f;
        const auto blocks = static_cast<unsigned>(level.Size / CityTestLevel::kBlockPitch);
        while (m_points.size() < 1024) {
            const float row = static_cast<float>(random() % blocks);
            const glm::vec3 guess(-half + 5.0f + static_cast<float>(random() % 2900) / 10.0f, 0.0f,
                                  -half + row * CityTestLevel::kBlockPitch + CityTestLevel::kStreetWidth * 0.5f);
            if (auto onMesh = mesh.ClosestPoint(guess, 3.0f)) {
                m_points.push_back(*onMesh);
            }
        }
    }
    glm::vec3 Next(std::mt19937& random) override { return m_points[random() % m_points.size()]; }

private:
    std::vector<glm::vec3> m_points;
};

bool Near(glm::vec3 a, glm::vec3 b) {
    const glm::vec3 d = a - b;
    return d.x * d.x + d.z * d.z < 1.0f;
}

// Walkers on the flat ground of the kit's crowd, spread out or piled up in one circle.
struct FlatWalkers {
    FlatWalkers(int count, bool piled)
        : crowd(count), places(piled ? glm::vec3(20.0f, 0.0f, -10.0f) : glm::vec3(0.0f), piled ? 5.0f : 50.0f, piled) {
        for (CharacterMotor* motor : crowd.motors) {
            if (piled) {
                motor->GetTransform().SetPosition(places.Next(random));
            }
            targets.push_back(places.Next(random));
        }
    }

    void Inputs() {
        for (std::size_t i = 0; i < crowd.motors.size(); ++i) {
            CharacterMotor& motor = *crowd.motors[i];
            const glm::vec3 at = motor.GetTransform().GetPosition();
            if (Near(at, targets[i])) {
                targets[i] = places.Next(random);
            }
            glm::vec3 way = targets[i] - at;
            way.y = 0.0f;
            motor.InputMovement(way, CharacterMotor::kWalk);
        }
    }

    Engine& GetEngine() { return crowd.engine; }

    Crowd crowd;
    AreaPoints places;
    std::mt19937 random{11};
    std::vector<glm::vec3> targets;
};

// Walkers in the city with navigation and the AI's target search.
struct CityWalkers {
    CityWalkers(int count, bool chase) : engine(Crowd::Settings()), m_chase(chase) {
        engine.AddSystem(std::make_unique<PhysicsSystem>(engine));
        engine.AddSystem(std::make_unique<NavigationSystem>(engine));
        NavigationSystem& navigation = *engine.GetSystem<NavigationSystem>();
        kit = &ai::kit::InstallActorKit(engine);
        physics = engine.GetSystem<PhysicsSystem>();
        const CityTestLevel level = CityTestLevel::Generate(1);
        bench::AddCityBoxes(engine, level);
        static_cast<void>(navigation.Mesh().Build(level.NavInput(), NavMeshSettings{}));
        streets = std::make_unique<StreetPoints>(level, navigation.Mesh());
        std::uniform_real_distribution<float> turn(0.0f, 360.0f);
        for (int i = 0; i < count; ++i) {
            SceneObject& object = bench::AddCharacterObject(engine, streets->Next(random), turn(random));
            object.AddComponent<CharacterHealth>();
            motors.push_back(&object.AddComponent<CharacterMotor>());
            auto& actor = object.AddComponent<ai::kit::Actor>();
            actor.SetSide(i % 2);
            actors.push_back(&actor);
            object.SetShown(true);
            targets.push_back(streets->Next(random));
        }
        quarry = streets->Next(random);
        quarryGoal = streets->Next(random);
        engine.RunFrames(1);
    }

    void Inputs() {
        if (m_chase) {
            const glm::vec3 way = quarryGoal - quarry;
            const float left = std::sqrt(way.x * way.x + way.z * way.z);
            const float step = 2.0f * engine.GetTime().DeltaTime();
            if (left <= step) {
                quarry = quarryGoal;
                quarryGoal = streets->Next(random);
            } else {
                quarry += way * (step / left);
            }
        }
        for (std::size_t i = 0; i < motors.size(); ++i) {
            if (!m_chase && Near(motors[i]->GetTransform().GetPosition(), targets[i])) {
                targets[i] = streets->Next(random);
            }
            motors[i]->InputMoveTo(m_chase ? quarry : targets[i], CharacterMotor::kWalk);
            if ((frame + i) % 10 == 0) {
                Search(*actors[i]);
            }
        }
        ++frame;
    }

    void Search(const ai::kit::Actor& viewer) {
        ai::kit::AIUtil& util = kit->Queries();
        const int found = util.FindActors(viewer.Position(), kViewRange, &viewer);
        for (int k = 0; k < found; ++k) {
            const ai::IBaseActor* other = util.Actors()[static_cast<std::size_t>(k)].Get();
            if (other->Side() != viewer.Side() &&
                util.IsInSight(viewer, other->TopPosition(), kViewRange, kFieldOfView, 1.0f)) {
                ++seen;
            }
        }
    }

    Engine& GetEngine() { return engine; }

    Engine engine;
    ai::kit::ActorKit* kit = nullptr;
    PhysicsSystem* physics = nullptr;
    std::unique_ptr<StreetPoints> streets;
    std::mt19937 random{11};
    std::vector<CharacterMotor*> motors;
    std::vector<ai::kit::Actor*> actors;
    std::vector<glm::vec3> targets;
    glm::vec3 quarry{0.0f};
    glm::vec3 quarryGoal{0.0f};
    std::size_t frame = 0;
    std::size_t seen = 0;

private:
    bool m_chase;
};

// Out of line, so that callgrind can count the measured frames alone (--toggle-collect).
template <class Walkers> [[gnu::noinline]] void MeasuredFrame(Walkers& walkers) {
    walkers.Inputs();
    walkers.GetEngine().Step();
}

template <class Walkers> void RunFrames(benchmark::State& state, Walkers& walkers) {
    for (int i = 0; i < kWarmUpFrames; ++i) {
        walkers.Inputs();
        walkers.GetEngine().Step();
    }
    for (auto _ : state) {
        MeasuredFrame(walkers);
    }
    state.counters["characters"] = static_cast<double>(state.range(0));
}

// One case: Walkers built for range(0) characters with the case's choice (piled up; chasing).
template <class Walkers, bool kChoice> void FrameOf(benchmark::State& state) {
    Walkers walkers(static_cast<int>(state.range(0)), kChoice);
    RunFrames(state, walkers);
}

void BM_FrameOfWalkers(benchmark::State& state) {
    FrameOf<FlatWalkers, false>(state);
}
void BM_FrameOfCrowd(benchmark::State& state) {
    FrameOf<FlatWalkers, true>(state);
}
void BM_FrameOfCity(benchmark::State& state) {
    FrameOf<CityWalkers, false>(state);
}
void BM_FrameOfChase(benchmark::State& state) {
    FrameOf<CityWalkers, true>(state);
}
BENCHMARK(BM_FrameOfWalkers)->Arg(10)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond)->Apply(bench::CountedFrames);
BENCHMARK(BM_FrameOfCrowd)->Arg(10)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond)->Apply(bench::CountedFrames);
BENCHMARK(BM_FrameOfCity)->Arg(10)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond)->Apply(bench::CountedFrames);
BENCHMARK(BM_FrameOfChase)->Arg(10)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond)->Apply(bench::CountedFrames);

} // namespace
} // namespace kestrel::platform

BENCHMARK_MAIN();
