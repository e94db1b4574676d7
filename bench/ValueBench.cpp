// AI values in a steady-state frame: copying, comparing and in-place array appends must not touch
// the heap. Each benchmark reports the heap allocations it made per iteration ("allocs").
//
//   cmake --build build/rel --target bench_ValueBench && ./build/rel/bench/bench_ValueBench

#include "AllocationCounter.h"
#include "ai/model/Value.h"

#include <benchmark/benchmark.h>
#include <memory>
#include <vector>

namespace kestrel::ai {
namespace {

using bench::Allocations;
using bench::ReportAllocations;

Value ArrayValue() {
    auto array = std::make_shared<std::vector<Value>>(8, Value(1.0f));
    return {array, 8, ValueType::Float};
}

void BM_CopyTextAndArrayValues(benchmark::State& state) {
    const Value text("a label shared by every character");
    const Value array = ArrayValue();
    const std::size_t before = Allocations();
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
    const std::size_t before = Allocations();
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
    const std::size_t before = Allocations();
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
