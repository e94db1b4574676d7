// Navigation mesh on the city test level (300 m × 300 m, a few hundred boxes): build time, and
// path, reachability, snapping and straight-line queries between street points. Each query
// benchmark reports heap allocations per query ("allocs"), which must be 0 in steady state.

#include "platform/navigation/NavMesh.h"

#include "AllocationCounter.h"
#include "platform/level/CityTestLevel.h"

#include <benchmark/benchmark.h>
#include <filesystem>
#include <random>
#include <vector>

namespace kestrel::platform {
namespace {

// Fixture shared by the benchmarks below: one built mesh plus 1,024 sample points that lie on it.
// Member order matters, since input is derived from level and both must be ready before the
// constructor body builds the mesh and snaps points to it.
struct CityMesh {
    CityMesh() {
        bench::CountLibraryAllocations();
        static_cast<void>(mesh.Build(input, NavMeshSettings{}));
        // Fixed seed, so each run samples the same points and timings stay comparable.
        std::mt19937 random(5);
        const float half = level.size * 0.5f;
        const int blocks = static_cast<int>(level.size / CityTestLevel::kBlockPitch);
        while (points.size() < 1024) {
            // A street point: the street on the low z side of a block row.
            const float row = static_cast<float>(random() % static_cast<unsigned>(blocks));
            // x runs from 5 m inside the low edge in 0.1 m steps: for a 300 m level, -145.0 to
            // 144.9. z is the middle of the street.
            const glm::vec3 guess(-half + 5.0f + static_cast<float>(random() % 2900) / 10.0f, 0.0f,
                                  -half + row * CityTestLevel::kBlockPitch + CityTestLevel::kStreetWidth * 0.5f);
            // A guess with no mesh within 3 m is dropped and drawn again, so the loop ends only
            // once 1,024 guesses have landed.
            if (auto onMesh = mesh.ClosestPoint(guess, 3.0f)) {
                points.push_back(*onMesh);
            }
        }
    }
    CityTestLevel level = CityTestLevel::Generate(1);
    NavMeshBuildInput input = level.NavInput();
    NavMesh mesh;
    std::vector<glm::vec3> points;
};

// Built on the first call and then reused; callers fetch it before their timed loop, so the build
// is not measured.
CityMesh& TheMesh() {
    static CityMesh city;
    return city;
}

// Calls query with point pairs 13 apart in the list, wrapping at the end: with 1,024 points, index
// 1020 pairs with 9.
template <class Query> void RunQueries(benchmark::State& state, Query&& query) {
    CityMesh& city = TheMesh();
    for (int w = 0; w < 64; ++w) {
        query(city, city.points[w], city.points[(w + 13) % city.points.size()]);
    }
    // Read after the 64 warm-up queries, so buffers that grow on first use are not counted.
    const std::size_t before = bench::Allocations();
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(
            query(city, city.points[i % city.points.size()], city.points[(i + 13) % city.points.size()]));
        ++i;
    }
    bench::ReportAllocations(state, before);
}

void BM_BuildCity(benchmark::State& state) {
    CityMesh& city = TheMesh();
    // A separate mesh, so rebuilding leaves the shared one, which other benchmarks query,
    // untouched.
    NavMesh mesh;
    for (auto _ : state) {
        benchmark::DoNotOptimize(mesh.Build(city.input, NavMeshSettings{}));
    }
    state.counters["polygons"] = static_cast<double>(mesh.PolygonCount());
    state.counters["boxes"] = static_cast<double>(city.level.boxes.size());
}
BENCHMARK(BM_BuildCity)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_LoadBakedCity(benchmark::State& state) {
    CityMesh& city = TheMesh();
    // Generated here, in the temporary folder: the file is an output of the bench, not test data.
    const std::string path = (std::filesystem::temp_directory_path() / "kestrel-bench-city.navmesh").string();
    // Saved before the loop, so only loading is timed.
    static_cast<void>(city.mesh.Save(path));
    NavMesh mesh;
    for (auto _ : state) {
        benchmark::DoNotOptimize(mesh.Load(path));
    }
}
BENCHMARK(BM_LoadBakedCity)->Unit(benchmark::kMillisecond);

void BM_CalculatePath(benchmark::State& state) {
    // Static, so its storage survives repeated calls of this function by the benchmark library.
    static NavMeshPath path;
    double corners = 0.0;
    RunQueries(state, [&corners](CityMesh& city, glm::vec3 a, glm::vec3 b) {
        const bool complete = city.mesh.CalculatePath(a, b, kAllNavAreas, path);
        corners += static_cast<double>(path.Corners().size());
        return complete;
    });
    state.counters["corners"] = benchmark::Counter(corners, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_CalculatePath);

// Paths of at most 40 m (what the AI mostly asks for: cover, search points, random nearby points).
void BM_CalculatePathNear(benchmark::State& state) {
    static NavMeshPath path;
    RunQueries(state, [](CityMesh& city, glm::vec3 a, glm::vec3 b) {
        const glm::vec3 offset = b - a;
        const float length = glm::length(offset);
        // Cuts the target back along the straight line: at 100 m the offset is scaled by 0.4.
        // Shorter pairs, including zero length, skip the division.
        const glm::vec3 near = length > 40.0f ? a + offset * (40.0f / length) : b;
        return city.mesh.CalculatePath(a, near, kAllNavAreas, path);
    });
}
BENCHMARK(BM_CalculatePathNear);

void BM_HasCompletePath(benchmark::State& state) {
    RunQueries(state, [](CityMesh& city, glm::vec3 a, glm::vec3 b) { return city.mesh.HasCompletePath(a, b); });
}
BENCHMARK(BM_HasCompletePath);

void BM_ClosestPoint3m(benchmark::State& state) {
    RunQueries(state, [](CityMesh& city, glm::vec3 a, glm::vec3) {
        // The shift is about 2.35 m long, so the starting point stays within the 3 m search
        // radius.
        return city.mesh.ClosestPoint(a + glm::vec3(1.5f, 1.0f, 1.5f), 3.0f).has_value();
    });
}
BENCHMARK(BM_ClosestPoint3m);

void BM_StraightLineBlocked(benchmark::State& state) {
    RunQueries(state, [](CityMesh& city, glm::vec3 a, glm::vec3 b) {
        // The 1 cm nudge keeps normalize from dividing by zero when both points coincide. The line
        // tested is 10 m long, whatever the distance to b.
        return city.mesh.IsStraightLineBlocked(a, a + glm::normalize(b - a + glm::vec3(0.01f, 0, 0)) * 10.0f);
    });
}
BENCHMARK(BM_StraightLineBlocked);

void BM_MoveAlongSurface(benchmark::State& state) {
    RunQueries(state, [](CityMesh& city, glm::vec3 a, glm::vec3 b) {
        // A 10 cm step towards b, each from a sample point and not from the previous result.
        return city.mesh.MoveAlongSurface(a, a + glm::normalize(b - a + glm::vec3(0.01f, 0, 0)) * 0.1f).has_value();
    });
}
BENCHMARK(BM_MoveAlongSurface);

} // namespace
} // namespace kestrel::platform

BENCHMARK_MAIN();
