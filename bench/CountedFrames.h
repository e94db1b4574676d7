#pragma once
// Frame benchmarks whose instructions callgrind can count: with KESTREL_BENCH_FRAMES=n in the
// environment a benchmark given Apply(bench::CountedFrames) runs exactly n iterations, so that the
// count of its out-of-line frame function (MeasuredFrame, --toggle-collect) divided by n is the
// count of one frame. bench/instructions.sh does this.

#include <benchmark/benchmark.h>
#include <cstdlib>

namespace kestrel::bench {

inline void CountedFrames(benchmark::internal::Benchmark* benchmark) {
    const char* frames = std::getenv("KESTREL_BENCH_FRAMES");
    if (const long fixed = frames != nullptr ? std::strtol(frames, nullptr, 10) : 0; fixed > 0) {
        benchmark->Iterations(fixed);
    }
}

} // namespace kestrel::bench
