// AI values in a steady-state frame: copying, comparing and in-place array appends must not touch
// the heap. Each benchmark reports the heap allocations it made per iteration ("allocs").
//
//   cmake --build build/rel --target bench_ValueBench && ./build/rel/bench/bench_ValueBench

#include "ai/model/Value.h"

#include <benchmark/benchmark.h>
#include <cstdlib>
#include <memory>
#include <new>
#include <vector>

namespace {

std::size_t g_allocations = 0;

} // namespace

// The counting replacements pair malloc with free on purpose; GCC cannot see that they replace the
// global pair and warns about the match.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

void* operator new(std::size_t size) {
    ++g_allocations;
    if (void* p = std::malloc(size != 0 ? size : 1)) {
        return p;
    }
    throw std::bad_alloc();
}

void operator delete(void* p) noexcept {
    std::free(p);
}

void operator delete(void* p, std::size_t /*size*/) noexcept {
    std::free(p);
}

#pragma GCC diagnostic pop

namespace kestrel::ai {
namespace {

void ReportAllocations(benchmark::State& state, std::size_t before) {
    state.counters["allocs"] =
        benchmark::Counter(static_cast<double>(g_allocations - before), benchmark::Counter::kAvgIterations);
}

Value ArrayValue() {
    auto array = std::make_shared<std::vector<Value>>(8, Value(1.0f));
    return {array, 8, ValueType::Float};
}

void BM_CopyTextAndArrayValues(benchmark::State& state) {
    const Value text("a label shared by every character");
    const Value array = ArrayValue();
    const std::size_t before = g_allocations;
    for (auto _ : state) {
        Value a = text;
        Value b = array;
        benchmark::DoNotOptimize(a);
        benchmark::DoNotOptimize(b);
    }
    ReportAllocations(state, before);
}
BENCHMARK(BM_CopyTextAndArrayValues);

void BM_CompareArrays(benchmark::State& state) {
    const Value a = ArrayValue();
    const Value b = ArrayValue();
    const std::size_t before = g_allocations;
    for (auto _ : state) {
        benchmark::DoNotOptimize(a.IsEqual(b));
        benchmark::DoNotOptimize(a.Equals(b));
    }
    ReportAllocations(state, before);
}
BENCHMARK(BM_CompareArrays);

// The scratch-array pattern of the finding actions: reset the count, append into the kept array.
void BM_AppendIntoScratchArray(benchmark::State& state) {
    ArrayRef scratch = std::make_shared<std::vector<Value>>(16);
    const Value found(glm::vec3(1.0f, 2.0f, 3.0f), ValueType::Vector3);
    const std::size_t before = g_allocations;
    for (auto _ : state) {
        std::int32_t count = 0;
        for (int i = 0; i < 16; ++i) {
            Value::Add(scratch, count, found);
        }
        benchmark::DoNotOptimize(count);
    }
    ReportAllocations(state, before);
}
BENCHMARK(BM_AppendIntoScratchArray);

} // namespace
} // namespace kestrel::ai

BENCHMARK_MAIN();
