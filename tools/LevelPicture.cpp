// kestrel-level-picture: builds the navigation mesh and colliders of a level and draws them from
// above into an SVG file; optionally writes the baked navigation mesh file.
//
//   kestrel-level-picture --svg city.svg [--seed 1] [--size 300] [--bake city.navmesh]
//                         [--path X1 Z1 X2 Z2]
//
// The level is the generated city test level (the same seed gives the same level).

#include "platform/debug/LevelDebugDraw.h"
#include "platform/debug/TopDownPicture.h"
#include "platform/level/CityTestLevel.h"
#include "platform/navigation/NavMesh.h"
#include "platform/physics/PhysicsWorld.h"

#include <CLI/CLI.hpp>
#include <chrono>
#include <cstdio>
#include <fmt/format.h>
#include <vector>

int main(int argc, char** argv) {
    using namespace kestrel::platform;
    CLI::App app{"Draws a level's navigation mesh and colliders from above (SVG)."};
    std::string svgPath;
    std::string bakePath;
    std::uint32_t seed = 1;
    float size = 300.0f;
    std::vector<float> pathEnds;
    app.add_option("--svg", svgPath, "Picture to write")->required();
    app.add_option("--seed", seed, "Seed of the generated city level");
    app.add_option("--size", size, "Side of the city level in metres");
    app.add_option("--bake", bakePath, "Also write the baked navigation mesh here");
    app.add_option("--path", pathEnds, "Draw the path between two points: X1 Z1 X2 Z2")->expected(4);
    CLI11_PARSE(app, argc, argv);

    const CityTestLevel level = CityTestLevel::Generate(seed, size);
    PhysicsWorld world;
    level.AddTo(world, 0);

    NavMesh mesh;
    const auto started = std::chrono::steady_clock::now();
    const Status built = mesh.Build(level.NavInput(), NavMeshSettings{});
    const double milliseconds =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count();
    if (!built) {
        std::fprintf(stderr, "navigation mesh not built: %s\n", built.Message().c_str());
    } else {
        std::printf("navigation mesh: %zu polygons from %zu boxes in %.0f ms\n", mesh.PolygonCount(),
                    level.boxes.size(), milliseconds);
    }
    if (!bakePath.empty()) {
        // Without a mesh the build's reason is the bake's.
        const Status baked = built ? mesh.Save(bakePath) : built;
        if (!baked) {
            std::fprintf(stderr, "baked file not written: %s\n", baked.Message().c_str());
            return 1;
        }
    }

    const float half = level.size * 0.5f;
    TopDownPicture picture(-half - 2.0f, -half - 2.0f, half + 2.0f, half + 2.0f);
    DrawColliders(picture, world);
    DrawNavMesh(picture, mesh);
    if (pathEnds.size() == 4) {
        NavMeshPath path;
        const glm::vec3 from(pathEnds[0], 0.0f, pathEnds[1]);
        const glm::vec3 to(pathEnds[2], 0.0f, pathEnds[3]);
        const bool complete = mesh.CalculatePath(from, to, kAllNavAreas, path);
        DrawPath(picture, path.Corners());
        std::printf("path: %s, %zu corners, %.1f m\n", complete ? "complete" : "not complete", path.Corners().size(),
                    static_cast<double>(path.Length()));
    }
    picture.AddLabel({-half, 0.0f, half + 1.0f}, fmt::format("city seed {} - {} boxes - {} nav polygons", seed,
                                                             level.boxes.size(), mesh.PolygonCount()));
    if (!picture.Write(svgPath)) {
        std::fprintf(stderr, "picture not written: %s\n", svgPath.c_str());
        return 1;
    }
    std::printf("picture: %s\n", svgPath.c_str());
    return built ? 0 : 1;
}
