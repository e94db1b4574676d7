// The AI frame (queued events and the layer step) for many characters running one reference
// brain. Reports the time per character-frame ("per_char_frame") and the heap allocations per frame
// of all characters ("allocs", after a warm-up that lets the per-character maps and queues reach
// their size).
//
// The reference brain has three layers:
//   0  a chain of one-shot actions A -> B -> C -> D -> E, where E holds until the next frame and
//      then leads back to A: at the busy pace the whole chain runs in every frame;
//   1  two nodes joined by event triggers that consume the two events queued every frame;
//   2  a super action left through its exit node, then one left through its fail node, then a
//      holding action that leads back to the first.
// The characters have no actor: the bench actions do not command one.
//
// Two paces: "busy" holds one frame and queues both events every frame, so every character makes
// about nine moves per frame (a stress pace); "calm" holds 0.5 s and queues the events every 30th frame, closer to
// a brain that mostly sits in a node.
//
//   cmake --build build/rel --target bench_ai_runtime && ./build/rel/bench/bench_ai_runtime

#include "AllocationCounter.h"
#include "ai/model/Brain.h"
#include "ai/model/ClassDescriptor.h"
#include "ai/runtime/State.h"

#include <benchmark/benchmark.h>
#include <memory>
#include <vector>

namespace kestrel::ai {
namespace {

enum class BenchBehaviour { Succeed, Fail, HoldThenSucceed, Wait };

class BenchAction final : public BaseAction {
public:
    BenchBehaviour Behaviour = BenchBehaviour::Wait;
    float HoldTime = 0.0f;

    BenchAction() : BaseAction(StaticClass()) {}
    BenchAction(BenchBehaviour behaviour, float holdTime)
        : BaseAction(StaticClass()), Behaviour(behaviour), HoldTime(holdTime) {}

    static const ClassDescriptor& StaticClass() {
        static constexpr ClassDescriptor kClass{.Name = "Bench",
                                                .Kind = AttachmentKind::Action,
                                                .Create = &CreateAttachment<BenchAction>,
                                                .Success = SuccessAttribute{"Done"},
                                                .Failure = FailureAttribute{"Failed"}};
        return kClass;
    }

    AIResult Update(State& /*state*/, std::int32_t /*layer*/, ActionState& values) const override {
        switch (Behaviour) {
        case BenchBehaviour::Succeed:
            return AIResult(AIResultType::Success);
        case BenchBehaviour::Fail:
            return AIResult(AIResultType::Failure);
        case BenchBehaviour::HoldThenSucceed:
            return values.Count++ == 0 ? AIResult::Hold(HoldTime) : AIResult(AIResultType::Success);
        case BenchBehaviour::Wait:
            break;
        }
        return {};
    }
};

class ReferenceBrain {
public:
    explicit ReferenceBrain(float holdTime) : m_holdTime(holdTime) {
        Brain& brain = *Graph;
        for (int i = 0; i < 3; ++i) {
            brain.AddLayer("Layer");
        }

        // Layer 0: the chain.
        std::int32_t chain[5];
        for (int i = 0; i < 4; ++i) {
            chain[i] = Action(0, BenchBehaviour::Succeed);
        }
        chain[4] = Action(0, BenchBehaviour::HoldThenSucceed);
        Start(brain.GetLayer(0)->Entry->Init, chain[0]);
        for (int i = 0; i < 5; ++i) {
            Lead(brain.GetAction(chain[i])->SuccessTrigger, chain[(i + 1) % 5]);
        }

        // Layer 1: event triggers.
        const std::int32_t watch = Action(1, BenchBehaviour::Wait);
        const std::int32_t react = Action(1, BenchBehaviour::Wait);
        Start(brain.GetLayer(1)->Entry->Init, watch);
        OnEvent(watch, AIEvent::HearEnemySound, react);
        OnEvent(react, AIEvent::NoTarget, watch);

        // Layer 2: exit, fail and hold.
        const std::int32_t leavesByExit = brain.AddSuperAction(2, 0, {});
        const std::int32_t inner = Action(2, BenchBehaviour::Succeed, leavesByExit);
        Start(brain.GetAction(leavesByExit)->Entry->Init, inner);
        Lead(brain.GetAction(inner)->SuccessTrigger, State::ExitID);
        const std::int32_t leavesByFail = brain.AddSuperAction(2, 0, {});
        const std::int32_t failing = Action(2, BenchBehaviour::Fail, leavesByFail);
        Start(brain.GetAction(leavesByFail)->Entry->Init, failing);
        Lead(brain.GetAction(failing)->FailureTrigger, State::FailID);
        const std::int32_t holding = Action(2, BenchBehaviour::HoldThenSucceed);
        Start(brain.GetLayer(2)->Entry->Init, leavesByExit);
        Lead(brain.GetAction(leavesByExit)->SuccessTrigger, leavesByFail);
        Lead(brain.GetAction(leavesByFail)->FailureTrigger, holding);
        Lead(brain.GetAction(holding)->SuccessTrigger, leavesByExit);
    }

    std::shared_ptr<Brain> Graph = std::make_shared<Brain>();

private:
    std::int32_t Action(int layer, BenchBehaviour behaviour, std::int32_t parent = 0) {
        return Graph->AddAction(layer, parent, std::make_unique<BenchAction>(behaviour, m_holdTime), {});
    }
    void Start(std::int32_t init, std::int32_t target) { Graph->GetNodeTrigger(init)->Target = target; }
    void Lead(std::int32_t trigger, std::int32_t target) { Graph->GetNodeTrigger(trigger)->Target = target; }
    void OnEvent(std::int32_t from, AIEvent event, std::int32_t target) {
        const std::int32_t id = Graph->AddNodeTrigger("On event", event);
        Graph->GetNodeTrigger(id)->Target = target;
        Graph->GetAction(from)->AddTrigger(id);
    }

    float m_holdTime;
};

constexpr float kFrameTime = 1.0f / 60.0f;

struct Pace {
    float HoldTime;
    int EventEvery;
};
constexpr Pace kPaces[] = {{0.0f, 1}, {0.5f, 30}};

void Frame(std::vector<std::unique_ptr<State>>& states, const EventDesc& heard, const EventDesc& lost, bool events) {
    for (const auto& state : states) {
        if (events) {
            state->AddEvent(heard);
            state->AddEvent(lost);
        }
        state->UpdateLayers(kFrameTime);
    }
}

// range(0): characters; range(1): pace (0 busy, 1 calm).
void BM_LayerUpdate(benchmark::State& run) {
    const Pace pace = kPaces[run.range(1)];
    const ReferenceBrain reference(pace.HoldTime);
    std::vector<std::unique_ptr<State>> states;
    for (std::int64_t i = 0; i < run.range(0); ++i) {
        states.push_back(std::make_unique<State>());
        states.back()->Setup(reference.Graph, nullptr);
    }
    EventDesc heard;
    heard.Type = AIEvent::HearEnemySound;
    heard.Value0 = Value(glm::vec3(1.0f, 0.0f, 2.0f), ValueType::Vector3);
    EventDesc lost;
    lost.Type = AIEvent::NoTarget;
    int frame = 0;
    for (; frame < 120; ++frame) {
        Frame(states, heard, lost, frame % pace.EventEvery == 0);
    }

    const std::size_t before = bench::Allocations();
    for (auto _ : run) {
        Frame(states, heard, lost, frame++ % pace.EventEvery == 0);
    }
    bench::ReportAllocations(run, before);
    const auto characters = static_cast<double>(run.range(0));
    run.counters["per_char_frame"] =
        benchmark::Counter(characters, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    run.SetItemsProcessed(run.iterations() * run.range(0));
}
BENCHMARK(BM_LayerUpdate)->ArgNames({"characters", "calm"})->ArgsProduct({{1, 100, 1000}, {0, 1}});

// The heap one character's state takes with the reference brain at the busy pace: "made" after its
// set-up, "first" after its first frame, "steady" after 120 frames (with "blocks", the heap blocks
// it holds then). One iteration makes, runs and drops a state; the counters are its figures.
void BM_StateMemory(benchmark::State& run) {
    const ReferenceBrain reference(kPaces[0].HoldTime);
    EventDesc heard;
    heard.Type = AIEvent::HearEnemySound;
    heard.Value0 = Value(glm::vec3(1.0f, 0.0f, 2.0f), ValueType::Vector3);
    EventDesc lost;
    lost.Type = AIEvent::NoTarget;
    long long made = 0;
    long long first = 0;
    long long steady = 0;
    long long blocks = 0;
    for (auto _ : run) {
        std::vector<std::unique_ptr<State>> states;
        states.reserve(1);
        const long long base = bench::HeapBytes();
        const long long baseBlocks = bench::HeapBlocks();
        states.push_back(std::make_unique<State>());
        states.back()->Setup(reference.Graph, nullptr);
        made = bench::HeapBytes() - base;
        for (int frame = 0; frame < 120; ++frame) {
            Frame(states, heard, lost, true);
            if (frame == 0) {
                first = bench::HeapBytes() - base;
            }
        }
        steady = bench::HeapBytes() - base;
        blocks = bench::HeapBlocks() - baseBlocks;
        states.clear();
    }
    run.counters["made"] = static_cast<double>(made);
    run.counters["first"] = static_cast<double>(first);
    run.counters["steady"] = static_cast<double>(steady);
    run.counters["blocks"] = static_cast<double>(blocks);
}
BENCHMARK(BM_StateMemory)->Iterations(3);

} // namespace
} // namespace kestrel::ai

BENCHMARK_MAIN();
