// The soak: 200 AI characters (the Sentry brain, on alternate sides, the player walking among them)
// in the city test level for one hour of game time, headless and as fast as it runs. It prints the
// resident memory every simulated minute and fails (exit 1) when the memory grows by more than 1 %
// over what it was after the first five minutes, or when anything is logged at error level. Not run
// by the tests: an hour of game time takes a minute or two.
//
//   cmake --build build/rel --target bench_soak && build/rel/bench/bench_soak [MINUTES]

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

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <random>
#include <string>
#include <unistd.h>

namespace {

using namespace kestrel;

constexpr int kCharacters = 200;
constexpr int kSettleMinutes = 5;
constexpr double kMostGrowth = 0.01;

// Resident memory of this process, in KiB.
long ResidentKiB() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0;
    long resident = 0;
    statm >> pages >> resident;
    return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

platform::SceneObject& AddCharacter(platform::Engine& engine, platform::PhysicsSystem& physics, std::mt19937& random,
                                    float half) {
    std::uniform_real_distribution<float> turn(0.0f, 360.0f);
    platform::SceneObject& object =
        bench::AddCharacterObject(engine, bench::OpenPoint(physics, random, half), turn(random));
    object.AddComponent<platform::CharacterHealth>();
    object.AddComponent<platform::CharacterMotor>();
    return object;
}

} // namespace

int main(int argc, char** argv) {
    const int minutes = argc > 1 ? std::atoi(argv[1]) : 60;
    platform::Engine engine(bench::QuietSettings());
    engine.AddSystem(std::make_unique<platform::PhysicsSystem>(engine));
    ai::kit::InstallActorKit(engine);
    auto& physics = *engine.GetSystem<platform::PhysicsSystem>();
    const platform::CityTestLevel level = platform::CityTestLevel::Generate(1);
    bench::AddCityBoxes(engine, level);
    std::mt19937 random(7);
    const float half = level.Size * 0.5f - 2.0f;

    platform::SceneObject& player = AddCharacter(engine, physics, random, 20.0f);
    auto& controller = player.AddComponent<platform::ThirdPersonController>();
    player.AddComponent<ai::BaseActor>().SetSide(0);
    player.SetShown(true);
    const auto brain = ai::BrainCatalogue::Find(engine, ai::BrainCatalogue::kSentry).Value();
    for (int i = 0; i < kCharacters; ++i) {
        platform::SceneObject& object = AddCharacter(engine, physics, random, half);
        object.AddComponent<ai::kit::Actor>().SetSide(i % 2);
        object.AddComponent<ai::AIController>().Brain = brain;
        object.SetShown(true);
    }

    const auto framesPerMinute = static_cast<long>(std::lround(60.0 / engine.GetTime().RealDeltaTime()));
    const auto started = std::chrono::steady_clock::now();
    long settled = 0;
    bool failed = false;
    std::printf("minute  resident KiB  log lines kept\n");
    for (int minute = 1; minute <= minutes && !failed; ++minute) {
        for (long frame = 0; frame < framesPerMinute; ++frame) {
            // The player walks a slow circle through the crowd, so targets come and go.
            const float angle = static_cast<float>(frame) / static_cast<float>(framesPerMinute) * 6.2831853f;
            controller.SetMoveInput({std::cos(angle), std::sin(angle)});
            engine.Step();
        }
        const long resident = ResidentKiB();
        std::printf("%6d  %12ld  %14zu\n", minute, resident, engine.GetLog().Lines().size());
        std::fflush(stdout);
        if (minute == kSettleMinutes) {
            settled = resident;
        } else if (minute > kSettleMinutes &&
                   static_cast<double>(resident) > static_cast<double>(settled) * (1.0 + kMostGrowth)) {
            std::printf("fail: resident memory grew by more than 1 %% over minute %d (%ld KiB)\n", kSettleMinutes,
                        settled);
            failed = true;
        }
        for (const platform::LogLine& line : engine.GetLog().Lines()) {
            if (line.Level == platform::LogLevel::Error) {
                std::printf("fail: an error was logged: %s\n", line.Text.c_str());
                failed = true;
                break;
            }
        }
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    std::printf("%s: %d minute(s) of game time in %.1f s\n", failed ? "failed" : "passed", minutes, seconds);
    return failed ? 1 : 0;
}
