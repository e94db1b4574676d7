// The whole game frame of the GamePlay scene with 1,000 AI characters: one engine frame with
// everything the game installs (physics, navigation, the character kit and its AI adapters), the
// mission controller and the scene's own components, and 1,000 copies of the scene's "Gangster"
// each with its own kit::Actor and AIController running the Sentry brain (perception: the target
// search, visibility, friends and close enemies; the layer step turning it to its target), on one
// side or on alternate sides. Each character also wanders along the navigation mesh to its own seeded random
// point (a new one when it gets there), walking, so paths are planned and followed, feet put on
// the ground and capsules moved every frame.
//
// Before measuring, the scene loads in mission 2 (index 1; it has nobody on foot but the player) and 240
// frames (4 s) run: the hosts announce their spawns, take targets and find their friends. Then
//   BM_GameFrame   one engine frame, with its heap allocations ("allocs") and log lines
//                  ("logged"), per frame;
//   BM_GameSecond  60 frames as one iteration, run once: the profile's workload (instructions per
//                  frame are its count over 60), and its allocations and log lines in all.
// "sides" 1 puts every character on one side (the target searches find nobody), 2 on alternate
// sides (targets and friends' reports come and go, each report logged). The breakdown by system
// comes from callgrind over the measured frames alone, for example:
//
//   cmake --build build/rel --target bench_game_frame
//   valgrind --tool=callgrind --toggle-collect='*StepSecond*' build/rel/bench/bench_game_frame
//       --benchmark_filter='BM_GameSecond/sides:1/'      (one command line)

#include "AllocationCounter.h"
#include "CityBench.h"
#include "ai/kit/AIController.h"
#include "ai/kit/KitActor.h"
#include "app/Registration.h"
#include "game/LevelManges.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/kit/CharacterMotor.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/scenes/JsonSceneSource.h"
#include "platform/services/OutsideServices.h"

#include <benchmark/benchmark.h>
#include <cstdint>
#include <memory>
#include <random>
#include <vector>

namespace kestrel::ai {
namespace {

constexpr int kCharacters = 1000;
constexpr int kMissionIndex = 1;
constexpr int kWarmUpFrames = 240;
constexpr int kFramesPerSecond = 60;
// Half the side of the square the characters stand and wander in (the city is 120 m across).
constexpr float kHalf = 55.0f;

// Walks its character to a random open point of the city and, once there, to the next one.
class Wanderer final : public platform::Component {
public:
    static constexpr float kNearEnough = 2.0f;

    void Set(platform::PhysicsSystem& physics, std::uint32_t seed) {
        m_physics = &physics;
        m_motor = GetSceneObject().FindComponent<platform::CharacterMotor>();
        m_random.seed(seed);
        m_target = bench::OpenPoint(physics, m_random, kHalf);
    }

protected:
    void Update() override {
        platform::CharacterMotor* motor = m_motor.Get();
        if (motor == nullptr) {
            return;
        }
        const glm::vec3 at = GetTransform().GetPosition();
        const glm::vec3 flat(m_target.x - at.x, 0.0f, m_target.z - at.z);
        if (glm::dot(flat, flat) < kNearEnough * kNearEnough || (m_frames > 30 && !motor->HasMoveTarget())) {
            m_target = bench::OpenPoint(*m_physics, m_random, kHalf);
        }
        ++m_frames;
        motor->InputMoveTo(m_target, platform::CharacterMotor::kWalk);
    }

private:
    platform::PhysicsSystem* m_physics = nullptr;
    platform::Ref<platform::CharacterMotor> m_motor;
    std::mt19937 m_random;
    glm::vec3 m_target{0.0f};
    int m_frames = 0;
};

class Game {
public:
    explicit Game(int sides) : m_engine(Settings()) {
        bench::CountLibraryAllocations();
        app::InstallGame(m_engine);
        platform::OutsideServices::Ensure(m_engine);
        auto source = platform::JsonSceneSource::Open(KESTREL_ASSETS_DIR);
        if (!source) {
            m_error = source.Message();
            return;
        }
        m_engine.SetSceneSource(std::move(source).Value());
        // Mission 2 has nobody on foot but the player: with one side the characters are the
        // player's friends and their target searches find nobody; the mission's own enemies would
        // make the one-side case a war of everyone against them.
        game::LevelManges::LevelindexS = kMissionIndex;
        static_cast<void>(m_engine.LoadScene("GamePlay"));
        m_engine.Settle();
        m_engine.RunFrames(2);
        platform::SceneObject* gangster = nullptr; // hidden: a template of the scene
        for (const auto& object : m_engine.GetActiveScene().Objects()) {
            if (gangster == nullptr && object->GetName() == "Gangster") {
                gangster = object.get();
            }
        }
        auto* physics = m_engine.GetSystem<platform::PhysicsSystem>();
        if (gangster == nullptr || physics == nullptr) {
            m_error = "the scene has no Gangster or the game no physics";
            return;
        }
        std::mt19937 random(7);
        std::uniform_real_distribution<float> turn(0.0f, 360.0f);
        for (int i = 0; i < kCharacters; ++i) {
            const glm::vec3 feet = bench::OpenPoint(*physics, random, kHalf);
            platform::SceneObject& character = m_engine.Copy(*gangster, feet, glm::quat(glm::vec3(0, turn(random), 0)));
            character.SetName("Gangster" + std::to_string(i));
            // The template already carries its actor and its AI host (the Sentry brain): a second
            // pair would run two hosts per character, each seeing its own body as a stranger.
            auto* actor = character.FindComponent<kit::Actor>();
            if (actor == nullptr || character.FindComponent<AIController>() == nullptr) {
                m_error = "the scene's Gangster has no Actor or no AIController";
                return;
            }
            actor->SetSide(i % sides);
            character.AddComponent<Wanderer>().Set(*physics, static_cast<std::uint32_t>(i + 1));
            character.SetShown(true);
        }
        m_engine.RunFrames(kWarmUpFrames);
    }

    [[nodiscard]] const std::string& Error() const noexcept { return m_error; }
    platform::Engine& Engine() noexcept { return m_engine; }

private:
    static platform::EngineSettings Settings() {
        platform::EngineSettings settings = bench::QuietSettings();
        settings.AssetsDir = KESTREL_ASSETS_DIR;
        return settings;
    }

    platform::Engine m_engine;
    std::string m_error;
};

// One game at a time: the hosts list themselves process-wide, so two games would hear each other.
Game& GameOf(int sides) {
    static std::unique_ptr<Game> game;
    static int built = 0;
    if (game == nullptr || built != sides) {
        game.reset();
        game = std::make_unique<Game>(sides);
        built = sides;
    }
    return *game;
}

// Out of line, so that a profile can take the measured frames alone (callgrind --toggle-collect).
[[gnu::noinline]] void StepFrame(platform::Engine& engine) {
    engine.Step();
}
[[gnu::noinline]] void StepSecond(platform::Engine& engine) {
    engine.RunFrames(kFramesPerSecond);
}

// Runs step once per iteration on the game of range(0) sides; allocations and log lines per
// iteration.
void MeasureSteps(benchmark::State& run, void (*step)(platform::Engine&)) {
    Game& game = GameOf(static_cast<int>(run.range(0)));
    if (!game.Error().empty()) {
        run.SkipWithError(game.Error().c_str());
        return;
    }
    platform::Engine& engine = game.Engine();
    // Lines written, not lines kept: the log forgets its oldest half past twice its kept lines,
    // which a crowd on two sides reaches within a second.
    const std::size_t written = engine.GetLog().WrittenLines();
    const std::size_t allocations = bench::Allocations();
    for (auto _ : run) {
        step(engine);
    }
    bench::ReportAllocations(run, allocations);
    run.counters["logged"] = benchmark::Counter(static_cast<double>(engine.GetLog().WrittenLines() - written),
                                                benchmark::Counter::kAvgIterations);
}

void BM_GameFrame(benchmark::State& run) {
    MeasureSteps(run, &StepFrame);
}
BENCHMARK(BM_GameFrame)->ArgName("sides")->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

// One second of game (60 frames) as one iteration, run once: the profile's figure, an average over
// the frames in which the re-plans, perception countdowns and friends' refreshes fall.
void BM_GameSecond(benchmark::State& run) {
    MeasureSteps(run, &StepSecond);
}
BENCHMARK(BM_GameSecond)->ArgName("sides")->Arg(1)->Arg(2)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace kestrel::ai

BENCHMARK_MAIN();
