#pragma once
// Counts heap allocations made by the benchmark process — through operator new and through the
// allocators of Bullet and Detour, which call malloc directly — so a benchmark can report how many
// a steady-state query makes (the goal is zero). Include in exactly one file per benchmark program
// (the replaced operators are definitions). Report with ReportAllocations: the counter "allocs" is
// the allocations per iteration.

#include <DetourAlloc.h>
#include <LinearMath/btAlignedAllocator.h>
#include <atomic>
#include <benchmark/benchmark.h>
#include <cstddef>
#include <cstdlib>
#include <malloc.h>
#include <new>

namespace kestrel::bench {

inline std::atomic<long long> g_allocations{0};
// Bytes of the blocks in use, as the C library sizes them (its usable size, rounding included).
inline std::atomic<long long> g_heapBytes{0};
inline std::atomic<long long> g_heapBlocks{0};

inline void* CountedMalloc(std::size_t size) {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    void* block = std::malloc(size == 0 ? 1 : size);
    if (block != nullptr) {
        g_heapBytes.fetch_add(static_cast<long long>(malloc_usable_size(block)), std::memory_order_relaxed);
        g_heapBlocks.fetch_add(1, std::memory_order_relaxed);
    }
    return block;
}

inline void CountedFree(void* block) {
    if (block != nullptr) {
        g_heapBytes.fetch_sub(static_cast<long long>(malloc_usable_size(block)), std::memory_order_relaxed);
        g_heapBlocks.fetch_sub(1, std::memory_order_relaxed);
    }
    std::free(block);
}

inline void* CountedDetourAlloc(std::size_t size, dtAllocHint) {
    return CountedMalloc(size);
}

// Call before the first Bullet or Detour object is made.
inline void CountLibraryAllocations() {
    btAlignedAllocSetCustom(&CountedMalloc, &CountedFree);
    dtAllocSetCustom(&CountedDetourAlloc, &CountedFree);
}

// Allocations made since the program started.
[[nodiscard]] inline std::size_t Allocations() noexcept {
    return static_cast<std::size_t>(g_allocations.load(std::memory_order_relaxed));
}

// Bytes of heap in use now (blocks of the counted allocators).
[[nodiscard]] inline long long HeapBytes() noexcept {
    return g_heapBytes.load(std::memory_order_relaxed);
}

// Heap blocks in use now.
[[nodiscard]] inline long long HeapBlocks() noexcept {
    return g_heapBlocks.load(std::memory_order_relaxed);
}

// Sets the "allocs" counter to the allocations made since before, per iteration.
inline void ReportAllocations(benchmark::State& state, std::size_t before) {
    state.counters["allocs"] =
        benchmark::Counter(static_cast<double>(Allocations() - before), benchmark::Counter::kAvgIterations);
}

} // namespace kestrel::bench

// The replaced global operators pair new with free on purpose; GCC cannot see that they match.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

void* operator new(std::size_t size) {
    if (void* p = kestrel::bench::CountedMalloc(size)) {
        return p;
    }
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) {
    return operator new(size);
}
void operator delete(void* p) noexcept {
    kestrel::bench::CountedFree(p);
}
void operator delete[](void* p) noexcept {
    kestrel::bench::CountedFree(p);
}
void operator delete(void* p, std::size_t) noexcept {
    kestrel::bench::CountedFree(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    kestrel::bench::CountedFree(p);
}

#pragma GCC diagnostic pop
