#pragma once
// Counts heap allocations in a benchmark program by replacing the global operator new. Include it
// in exactly one translation unit of each benchmark program (the replacements are definitions).
// Report with ReportAllocations: the counter "allocs" is the allocations per iteration.

#include <benchmark/benchmark.h>

#include <cstddef>
#include <cstdlib>
#include <new>

namespace kestrel::bench {

inline std::size_t g_allocations = 0;

// Allocations made since the program started.
[[nodiscard]] inline std::size_t Allocations() noexcept {
    return g_allocations;
}

// Sets the "allocs" counter to the allocations made since before, per iteration.
inline void ReportAllocations(benchmark::State& state, std::size_t before) {
    state.counters["allocs"] =
        benchmark::Counter(static_cast<double>(g_allocations - before), benchmark::Counter::kAvgIterations);
}

} // namespace kestrel::bench

// The counting replacements pair malloc with free on purpose; GCC cannot see that they replace the
// global pair and warns about the match.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

void* operator new(std::size_t size) {
    ++kestrel::bench::g_allocations;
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
