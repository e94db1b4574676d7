// Brain files: reading (parse, records, every node's attachment rebuilt, outcome triggers aligned)
// and storing a brain of 1,000 and of 10,000 nodes. Goal: a 1,000-node brain loads in under 5 ms.
// Each benchmark reports its heap allocations per iteration ("allocs") and the text size.
//
//   cmake --build build/rel --target bench_brain_files && ./build/rel/bench/bench_brain_files

#include "AllocationCounter.h"
#include "ai/kit/AIClasses.h"
#include "ai/kit/LogMessage.h"
#include "ai/kit/LookAtTarget.h"
#include "ai/model/Brain.h"
#include "ai/model/ClassRegistry.h"
#include "ai/model/SaveValue.h"
#include "ai/storage/BrainFile.h"

#include <benchmark/benchmark.h>
#include <fmt/format.h>

namespace kestrel::ai {
namespace {

using bench::Allocations;
using bench::ReportAllocations;

// An authored-looking brain: four layers of action chains (a log line, then a turn to the target,
// each success leading on, an event trigger back to the start) with a save expression per ten
// nodes; nodes counts action and expression nodes.
std::unique_ptr<Brain> MakeBrain(int nodes) {
    auto brain = std::make_unique<Brain>();
    constexpr int kLayers = 4;
    for (int layer = 0; layer < kLayers; ++layer) {
        brain->AddLayer(fmt::format("Layer {}", layer));
    }
    std::vector<std::int32_t> previous(kLayers, 0);
    std::vector<std::int32_t> first(kLayers, 0);
    const std::int32_t variable = brain->AddVariable(ValueType::Float, "Alertness", VariableClass::Listed);
    for (int i = 0; i < nodes; ++i) {
        const int layer = i % kLayers;
        const glm::vec2 at(static_cast<float>(i) * 10.0f, static_cast<float>(layer) * 100.0f);
        std::int32_t id = 0;
        if (i % 10 == 9) {
            auto save = std::make_unique<SaveValue>(VariableReference(variable), brain->GetVariable(variable));
            save->Value = Value(static_cast<float>(i));
            id = brain->AddExpression(layer, 0, std::move(save), at);
            continue;
        }
        if (i % 2 == 0) {
            id = brain->AddAction(layer, 0, std::make_unique<LogMessage>(fmt::format("{{Self}} step {}", i)), at);
        } else {
            id = brain->AddAction(layer, 0, std::make_unique<LookAtTarget>(), at);
        }
        if (previous[layer] != 0) {
            if (const ActionNode* from = brain->GetAction(previous[layer]); from->SuccessTrigger != 0) {
                brain->GetNodeTrigger(from->SuccessTrigger)->Target = id;
            }
        } else {
            first[layer] = id;
            brain->GetNodeTrigger(brain->GetLayer(layer)->Entry->Init)->Target = id;
        }
        if (i % 7 == 0 && first[layer] != 0) {
            const std::int32_t back = brain->AddNodeTrigger("On new target", AIEvent::NewTarget);
            brain->GetNodeTrigger(back)->Target = first[layer];
            brain->GetAction(id)->AddTrigger(back);
        }
        previous[layer] = id;
    }
    return brain;
}

const ClassRegistry& Registry() {
    static const bool registered = (RegisterAIClasses(ClassRegistry::Instance()), true);
    static_cast<void>(registered);
    return ClassRegistry::Instance();
}

void BM_LoadBrain(benchmark::State& state) {
    BrainReadOptions options;
    options.Registry = &Registry();
    const std::string text = StoreBrain(*MakeBrain(static_cast<int>(state.range(0))));
    const std::size_t before = Allocations();
    for (auto _ : state) {
        platform::Result<std::shared_ptr<Brain>> brain = LoadBrain(text, options);
        if (!brain) {
            state.SkipWithError(brain.Message().c_str());
            break;
        }
        benchmark::DoNotOptimize(brain);
    }
    ReportAllocations(state, before);
    state.counters["MiB"] = static_cast<double>(text.size()) / (1024.0 * 1024.0);
}
BENCHMARK(BM_LoadBrain)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

void BM_StoreBrain(benchmark::State& state) {
    std::unique_ptr<Brain> brain = MakeBrain(static_cast<int>(state.range(0)));
    static_cast<void>(Registry());
    const std::size_t before = Allocations();
    std::size_t size = 0;
    for (auto _ : state) {
        const std::string text = StoreBrain(*brain);
        size = text.size();
        benchmark::DoNotOptimize(text);
    }
    ReportAllocations(state, before);
    state.counters["MiB"] = static_cast<double>(size) / (1024.0 * 1024.0);
}
BENCHMARK(BM_StoreBrain)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace kestrel::ai

BENCHMARK_MAIN();
