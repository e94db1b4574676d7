// Expression evaluation: a 20-node tree of arithmetic, clamping, logic and comparisons against
// the same computation written directly in C++ (both read their three inputs from the character's
// variables through the state, and both run in one program, so their ratio holds under any load),
// and one FindActors among 100 characters standing within its radius on the city test level (the
// kit's real query). "allocs" is heap allocations per evaluation after a warm-up.
//
//   cmake --build build/rel --target bench_expressions && ./build/rel/bench/bench_expressions

#include "AllocationCounter.h"
#include "CityBench.h"
#include "ai/expressions/Arithmetic.h"
#include "ai/expressions/Clamping.h"
#include "ai/expressions/Finding.h"
#include "ai/expressions/Logic.h"
#include "ai/expressions/ScalarTrees.h"
#include "ai/kit/ActorKit.h"
#include "ai/kit/KitActor.h"
#include "ai/model/Brain.h"
#include "ai/runtime/State.h"
#include "platform/physics/PhysicsSystem.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <memory>
#include <random>
#include <vector>

namespace kestrel::ai {
namespace {

// The brain of the tree: three Float variables and the 20 nodes over them, root last.
struct ArithmeticTree {
    std::shared_ptr<Brain> Graph = std::make_shared<Brain>();
    Value X, Y, Z;
    Value Root;

    ArithmeticTree() {
        Graph->AddLayer("Layer");
        X = Input("x", 3.0f);
        Y = Input("y", 5.0f);
        Z = Input("z", 2.0f);
        const Value n1 = Operands<ai::Add>({X, Y});
        const Value n2 = Operands<Multiply>({n1, Value(2.0f)});
        const Value n3 = Operands<Subtract>({n2, Z});
        const Value n4 = Operands<Divide>({n3, Value(4.0f)});
        const Value n5 = Operands<Max>({n4, X});
        const Value n6 = Operands<Min>({n5, Value(100.0f)});
        auto clamp = std::make_unique<Clamp>();
        clamp->Value = n6;
        clamp->Max = Value(50.0f);
        const Value n7 = Node(std::move(clamp));
        auto inc = std::make_unique<Inc>();
        inc->Value = n7;
        const Value n8 = Node(std::move(inc));
        auto dec = std::make_unique<Dec>();
        dec->Value = Y;
        const Value n9 = Node(std::move(dec));
        const Value n10 = Operands<Multiply>({n9, Z});
        const Value n11 = Operands<ai::Add>({n8, n10});
        const Value n12 = Operands<Average>({n11, X, Y});
        const Value n13 = Operands<Greater>({n12, Value(1.0f)});
        const Value n14 = Operands<Less>({n12, Value(1000.0f)});
        const Value n15 = Operands<And>({n13, n14});
        const Value n16 = Operands<Equal>({n9, Y});
        auto negation = std::make_unique<Not>();
        negation->Value = n16;
        const Value n17 = Node(std::move(negation));
        const Value n18 = Operands<Or>({n15, n16});
        const Value n19 = Operands<Xor>({n18, n17});
        auto choice = std::make_unique<Conditional>();
        choice->Condition = n19;
        choice->IfTrue = n11;
        choice->IfFalse = n12;
        Root = Node(std::move(choice));
    }

    Value Input(const char* name, float value) {
        const std::int32_t id = Graph->AddVariable(ValueType::Float, name, VariableClass::Listed);
        Graph->GetVariable(id)->Value = Value(value);
        return Value::Variable(ValueType::Float, id);
    }
    template <class T> Value Node(std::unique_ptr<T> expression) {
        return Value::Variable(ValueType::Float, Graph->AddExpression(0, 0, std::move(expression), {}));
    }
    template <class T> Value Operands(std::vector<Value> values) {
        auto expression = std::make_unique<T>();
        expression->Values = std::move(values);
        return Node(std::move(expression));
    }
};

// The tree's computation as C++ over the same three variables.
float Direct(State& state, const ArithmeticTree& tree) {
    const float x = state.Dereference(tree.X).Float();
    const float y = state.Dereference(tree.Y).Float();
    const float z = state.Dereference(tree.Z).Float();
    const float n4 = ((x + y) * 2.0f - z) / 4.0f;
    const float n6 = std::min(std::max(n4, x), 100.0f);
    const float n7 = n6 <= 0.0f ? 0.0f : (n6 < 50.0f ? n6 : 50.0f);
    const float n9 = y - 1.0f;
    const float n11 = n7 + 1.0f + n9 * z;
    const float n12 = (n11 + x + y) / 3.0f;
    const bool n16 = n9 == y;
    const bool n18 = (n12 > 1.0f && n12 < 1000.0f) || n16;
    return n18 != !n16 ? n11 : n12;
}

// The tree as the game runs it (compiled, as its pure scalar work is: direct 0), or the direct
// C++ (direct 1).
void BM_ArithmeticTree(benchmark::State& run) {
    const ArithmeticTree tree;
    State state;
    const ExpressionCompiler installed = State::InstallExpressionCompiler(&SharedScalarTrees);
    state.Setup(tree.Graph, nullptr);
    State::InstallExpressionCompiler(installed);
    const bool direct = run.range(0) == 1;
    benchmark::DoNotOptimize(state.Evaluate(tree.Root.ID));
    const std::size_t before = bench::Allocations();
    for (auto _ : run) {
        if (direct) {
            benchmark::DoNotOptimize(Direct(state, tree));
        } else {
            benchmark::DoNotOptimize(state.Evaluate(tree.Root.ID));
        }
    }
    bench::ReportAllocations(run, before);
    if (Direct(state, tree) != state.Evaluate(tree.Root.ID).Float()) {
        run.SkipWithError("the tree and the direct computation disagree");
    }
}
BENCHMARK(BM_ArithmeticTree)->Arg(0)->Arg(1)->ArgName("direct");

// The same tree interpreted: one virtual call and one value per node evaluation.
void BM_ArithmeticTreeInterpreted(benchmark::State& run) {
    const ArithmeticTree tree;
    State state;
    const ExpressionCompiler installed = State::InstallExpressionCompiler(nullptr);
    state.Setup(tree.Graph, nullptr);
    State::InstallExpressionCompiler(installed);
    benchmark::DoNotOptimize(state.Evaluate(tree.Root.ID));
    const std::size_t before = bench::Allocations();
    for (auto _ : run) {
        benchmark::DoNotOptimize(state.Evaluate(tree.Root.ID));
    }
    bench::ReportAllocations(run, before);
    if (Direct(state, tree) != state.Evaluate(tree.Root.ID).Float()) {
        run.SkipWithError("the tree and the direct computation disagree");
    }
}
BENCHMARK(BM_ArithmeticTreeInterpreted);

// The city with count characters standing within half of its centre on both axes.
struct Crowd {
    Crowd(int count, float half) : engine(bench::QuietSettings()) {
        engine.AddSystem(std::make_unique<platform::PhysicsSystem>(engine));
        kit::InstallActorKit(engine);
        auto* physics = engine.GetSystem<platform::PhysicsSystem>();
        bench::AddCityBoxes(engine, platform::CityTestLevel::Generate(1));
        std::mt19937 random(7);
        while (static_cast<int>(actors.size()) < count) {
            platform::SceneObject& object =
                bench::AddCharacterObject(engine, bench::OpenPoint(*physics, random, half), 0.0f);
            kit::Actor& actor = object.AddComponent<kit::Actor>();
            actor.SetSide(static_cast<int>(actors.size() % 2));
            object.SetShown(true);
            actors.push_back(&actor);
        }
    }

    platform::Engine engine;
    std::vector<kit::Actor*> actors;
};

void BM_FindActors(benchmark::State& run) {
    bench::CountLibraryAllocations();
    // 101 characters within 12 m of the centre on both axes: all within the 30 m radius.
    Crowd crowd(101, 12.0f);
    auto find = std::make_unique<FindActors>();
    find->Team = Value(static_cast<ActorTeam>(run.range(0)));
    auto brain = std::make_shared<Brain>();
    brain->AddLayer("Layer");
    const std::int32_t id = brain->AddExpression(0, 0, std::move(find), {});
    State state;
    state.Setup(brain, KitRef<Actor>(crowd.actors[0]));
    const Value warm = state.Evaluate(id);
    const std::size_t before = bench::Allocations();
    for (auto _ : run) {
        benchmark::DoNotOptimize(state.Evaluate(id));
    }
    bench::ReportAllocations(run, before);
    run.counters["found"] = static_cast<double>(warm.Count());
}
BENCHMARK(BM_FindActors)
    ->Arg(static_cast<int>(ActorTeam::All))
    ->Arg(static_cast<int>(ActorTeam::Enemy))
    ->ArgName("team");

} // namespace
} // namespace kestrel::ai

BENCHMARK_MAIN();
