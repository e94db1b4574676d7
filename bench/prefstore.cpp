// What the progress store costs a frame: commits of a busy frame, frames without writes, and the
// reads that several components make of "coin" every frame (these must never reach SQLite).
//
// Run: build/<dir>/bench/bench_prefstore  (the file-backed cases use a store in the temp folder)

#include "platform/store/PrefStore.h"

#include <benchmark/benchmark.h>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

using kestrel::platform::PrefStore;
using kestrel::platform::Result;
namespace fs = std::filesystem;

// A store file in a fresh temp folder, removed with the object.
class BenchStore {
public:
    explicit BenchStore(bool onDisk) {
        if (!onDisk) {
            m_store = PrefStore::OpenInMemory();
            return;
        }
        std::string pattern = (fs::temp_directory_path() / "prefstore-bench-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr) {
            std::abort();
        }
        m_folder = pattern;
        Result<std::unique_ptr<PrefStore>> opened = PrefStore::Open(m_folder / "prefs.sqlite3");
        if (!opened) {
            std::abort();
        }
        m_store = std::move(opened).Value();
    }
    ~BenchStore() {
        m_store.reset();
        if (!m_folder.empty()) {
            std::error_code ignored;
            fs::remove_all(m_folder, ignored);
        }
    }
    BenchStore(const BenchStore&) = delete;
    BenchStore& operator=(const BenchStore&) = delete;

    PrefStore& Store() { return *m_store; }

private:
    fs::path m_folder;
    std::unique_ptr<PrefStore> m_store;
};

std::vector<std::string> Keys(int count) {
    std::vector<std::string> keys;
    for (int i = 0; i < count; ++i) {
        keys.push_back("key" + std::to_string(i));
    }
    return keys;
}

// A frame that changes 100 keys and ends: one transaction of 100 upserts.
void BM_Write100ThenEndFrame(benchmark::State& state) {
    BenchStore bench(state.range(0) != 0);
    PrefStore& store = bench.Store();
    const auto keys = Keys(100);
    std::int32_t frame = 0;
    for (auto _ : state) {
        ++frame;
        for (const auto& key : keys) {
            store.SetInt(key, frame);
        }
        benchmark::DoNotOptimize(store.EndFrame());
    }
}
BENCHMARK(BM_Write100ThenEndFrame)->ArgName("file")->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);

// A frame that changes one key, as most frames that write at all do.
void BM_Write1ThenEndFrame(benchmark::State& state) {
    BenchStore bench(true);
    PrefStore& store = bench.Store();
    std::int32_t frame = 0;
    for (auto _ : state) {
        store.SetInt("CopKilled", ++frame);
        benchmark::DoNotOptimize(store.EndFrame());
    }
}
BENCHMARK(BM_Write1ThenEndFrame)->Unit(benchmark::kMicrosecond);

// Frames that write nothing, or only write back values the keys already hold.
void BM_EndFrameWithoutChanges(benchmark::State& state) {
    BenchStore bench(true);
    PrefStore& store = bench.Store();
    store.SetInt("CarEnter", 0);
    store.SetString("Gun0", "Unlocked");
    static_cast<void>(store.EndFrame());
    const bool rewrite = state.range(0) != 0;
    for (auto _ : state) {
        if (rewrite) {
            store.SetInt("CarEnter", 0);
            store.SetString("Gun0", "Unlocked");
        }
        benchmark::DoNotOptimize(store.EndFrame());
    }
}
BENCHMARK(BM_EndFrameWithoutChanges)->ArgName("rewrites")->Arg(0)->Arg(1);

// One frame's reads of a busy store: "coin" by five components, a weapon's unlock state, a volume.
void BM_FrameOfReads(benchmark::State& state) {
    BenchStore bench(true);
    PrefStore& store = bench.Store();
    for (const auto& key : Keys(500)) {
        store.SetInt(key, 1);
    }
    store.SetInt("coin", 1200);
    store.SetString("Gun2", "Unlocked");
    store.SetFloat("MasterVolume", 0.5f);
    static_cast<void>(store.EndFrame());
    for (auto _ : state) {
        for (int reader = 0; reader < 5; ++reader) {
            benchmark::DoNotOptimize(store.GetInt("coin"));
        }
        benchmark::DoNotOptimize(store.GetString("Gun2", "Locked"));
        benchmark::DoNotOptimize(store.GetFloat("MasterVolume", 0.5f));
    }
}
BENCHMARK(BM_FrameOfReads);

} // namespace

BENCHMARK_MAIN();
