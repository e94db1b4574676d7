// kestrel-level-picture: builds the navigation mesh and colliders of a level and draws them from
// above into an SVG file, with the level's search points (purple dots, a tick toward the side each
// is open to, thin lines to their neighbours); optionally writes the baked navigation mesh file and
// the baked search points file, or checks that the latter is current.
//
//   kestrel-level-picture --svg city.svg [--seed 1] [--size 300] [--bake city.navmesh]
//                         [--path X1 Z1 X2 Z2]
//   kestrel-level-picture --svg m4.svg --scene GamePlay [--mission 3] [--assets DIR] [--bake FILE]
//                         [--bake-search FILE | --check-search FILE]
//
// The level is the generated city test level (the same seed gives the same level; its search
// points are the corners of its navigation mesh), or a scene of the game as it stands after its
// first frame; with --mission, that mission's root is shown (the mission index set as the menus
// would) and the objects below it are labelled. --bake-search writes the points the scene's covers
// and navigation mesh give (whatever a baked file says); --check-search fails (exit 1) when the
// file differs from what --bake-search would write.

#include "ai/actions/AISearchState.h"
#include "ai/kit/ActorKit.h"
#include "ai/kit/SearchPointFile.h"
#include "ai/kit/SearchPointGenerator.h"
#include "app/Registration.h"
#include "game/LevelManges.h"
#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/debug/LevelDebugDraw.h"
#include "platform/debug/TopDownPicture.h"
#include "platform/level/CityTestLevel.h"
#include "platform/navigation/NavMesh.h"
#include "platform/navigation/NavigationSystem.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/scenes/JsonSceneSource.h"
#include "platform/store/PrefStore.h"

#include <CLI/CLI.hpp>
#include <array>
#include <chrono>
#include <cstdio>
#include <fmt/format.h>
#include <fstream>
#include <span>
#include <sstream>
#include <vector>

namespace {

using namespace kestrel::platform;

constexpr std::string_view kSearchPointColour = "#8e44ad";

void DrawSearchPoints(TopDownPicture& picture, std::span<const kestrel::ai::SearchPoint> points) {
    for (const kestrel::ai::SearchPoint& point : points) {
        if (point.Right >= 0 && static_cast<std::size_t>(point.Right) < points.size()) {
            const std::array line{point.Position, points[static_cast<std::size_t>(point.Right)].Position};
            picture.AddPolyline(line, kSearchPointColour, 0.5f);
        }
        if (point.HasNormal) {
            const std::array tick{point.Position, point.Position + point.Normal};
            picture.AddPolyline(tick, kSearchPointColour, 1.5f);
        }
        picture.AddCircle(point.Position, 0.35f, kSearchPointColour, "none");
    }
}

// Writes (bake) or compares (check) the baked search points of the loaded scene; 0 when done.
int BakeSearchPoints(kestrel::ai::kit::ActorKit& kit, const std::string& path, bool check) {
    using kestrel::ai::kit::SearchPointFile;
    const kestrel::ai::kit::BakedSearchPoints made = kit.MakeSearchPoints();
    if (check) {
        std::ifstream file(path, std::ios::binary);
        std::ostringstream text;
        text << file.rdbuf();
        if (!file || text.str() != SearchPointFile::Format(made.SourceHash, made.Points)) {
            std::fprintf(stderr, "%s is out of date: write it with kestrel-level-picture --bake-search\n",
                         path.c_str());
            return 1;
        }
        std::printf("search points: %zu, %s is current\n", made.Points.size(), path.c_str());
        return 0;
    }
    if (const Status written = SearchPointFile::Write(path, made.SourceHash, made.Points); !written) {
        std::fprintf(stderr, "baked file not written: %s\n", written.Message().c_str());
        return 1;
    }
    std::printf("search points: %zu, baked to %s\n", made.Points.size(), path.c_str());
    return 0;
}

void LabelBelow(TopDownPicture& picture, const SceneObject& object) {
    for (Transform* child : object.GetTransform().Children()) {
        const SceneObject& below = child->GetSceneObject();
        picture.AddCircle(child->GetPosition(), 0.5f, "#d62728", "#000000");
        picture.AddLabel(child->GetPosition(), below.GetName(), "#d62728");
        LabelBelow(picture, below);
    }
}

// Draws a scene of the game after its first frame; mission >= 0 chooses the mission to show.
int DrawScene(const std::string& assetsDir, const std::string& sceneName, int mission, const std::string& svgPath,
              const std::string& bakePath, const std::string& searchPath, bool checkSearch) {
    Result<std::unique_ptr<JsonSceneSource>> scenes = JsonSceneSource::Open(assetsDir);
    if (!scenes) {
        std::fprintf(stderr, "%s\n", scenes.Message().c_str());
        return 1;
    }
    EngineSettings settings;
    settings.AssetsDir = assetsDir;
    settings.EchoLogToStderr = false;
    Engine engine(settings);
    Result<std::unique_ptr<PrefStore>> prefs = PrefStore::Open(":memory:");
    if (!prefs) {
        std::fprintf(stderr, "%s\n", prefs.Message().c_str());
        return 1;
    }
    engine.SetPrefs(std::move(prefs).Value());
    kestrel::app::InstallGame(engine);
    engine.SetSceneSource(std::move(scenes).Value());
    if (mission >= 0) {
        kestrel::game::LevelManges::LevelindexS = mission;
    }
    if (const Status loaded = engine.LoadScene(sceneName); !loaded) {
        std::fprintf(stderr, "%s\n", loaded.Message().c_str());
        return 1;
    }
    engine.Step();
    if (engine.GetActiveScene().GetName() != sceneName) {
        std::fprintf(stderr, "scene \"%s\" did not load\n", sceneName.c_str());
        return 1;
    }
    glm::vec3 low(-10.0f);
    glm::vec3 high(10.0f);
    std::vector<Collider*> colliders;
    engine.FindAllComponents(colliders);
    for (const Collider* collider : colliders) {
        const Collider::Bounds bounds = collider->GetBounds();
        low = glm::min(low, bounds.Min);
        high = glm::max(high, bounds.Max);
    }
    TopDownPicture picture(low.x - 2.0f, low.z - 2.0f, high.x + 2.0f, high.z + 2.0f);
    PhysicsSystem& physics = *engine.GetSystem<PhysicsSystem>();
    NavigationSystem& navigation = *engine.GetSystem<NavigationSystem>();
    DrawColliders(picture, physics.World());
    DrawNavMesh(picture, navigation.Mesh());
    if (!bakePath.empty()) {
        // The mesh the scene built for itself: its surface's rules over its static solids.
        if (const Status baked = navigation.Mesh().Save(bakePath); !baked) {
            std::fprintf(stderr, "baked file not written: %s\n", baked.Message().c_str());
            return 1;
        }
        std::printf("navigation mesh: %zu polygons, baked to %s\n", navigation.Mesh().PolygonCount(), bakePath.c_str());
    }
    kestrel::ai::kit::ActorKit& kit = *kestrel::ai::kit::ActorKit::Find(engine);
    if (!searchPath.empty()) {
        if (const int done = BakeSearchPoints(kit, searchPath, checkSearch); done != 0) {
            return done;
        }
    }
    DrawSearchPoints(picture, kit.SearchPoints().GeneratedPoints().Points);
    std::string title = fmt::format("scene {}", sceneName);
    if (mission >= 0) {
        const std::string rootName = fmt::format("Levels{}", mission);
        const SceneObject* root = engine.GetActiveScene().FindIncludingInactive(rootName);
        if (root == nullptr) {
            std::fprintf(stderr, "scene \"%s\" has no mission root \"%s\"\n", sceneName.c_str(), rootName.c_str());
            return 1;
        }
        LabelBelow(picture, *root);
        title += fmt::format(" - mission {} ({})", mission + 1, rootName);
    }
    picture.AddLabel({low.x, 0.0f, high.z + 1.0f}, title);
    if (!picture.Write(svgPath)) {
        std::fprintf(stderr, "picture not written: %s\n", svgPath.c_str());
        return 1;
    }
    std::printf("picture: %s\n", svgPath.c_str());
    return 0;
}

} // namespace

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
    std::string sceneName;
    int mission = -1;
    std::string assetsDir = KESTREL_ASSETS_DIR;
    app.add_option("--scene", sceneName, "Draw this scene of the game instead of the test level");
    app.add_option("--mission", mission, "With --scene: the mission (0-based index) to show and label");
    app.add_option("--assets", assetsDir, "With --scene: the game data folder");
    std::string bakeSearchPath;
    std::string checkSearchPath;
    auto* bakeSearch =
        app.add_option("--bake-search", bakeSearchPath, "With --scene: also write the baked search points here");
    app.add_option("--check-search", checkSearchPath, "With --scene: fail when this baked search points file is stale")
        ->excludes(bakeSearch);
    CLI11_PARSE(app, argc, argv);
    if (sceneName.empty() && (!bakeSearchPath.empty() || !checkSearchPath.empty())) {
        std::fprintf(stderr, "--bake-search and --check-search need --scene\n");
        return 2;
    }
    if (!sceneName.empty()) {
        try {
            const bool check = !checkSearchPath.empty();
            return DrawScene(assetsDir, sceneName, mission, svgPath, bakePath, check ? checkSearchPath : bakeSearchPath,
                             check);
        } catch (const std::exception& failure) {
            std::fprintf(stderr, "scene \"%s\" not drawn: %s\n", sceneName.c_str(), failure.what());
            return 1;
        }
    }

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
                    level.Boxes.size(), milliseconds);
    }
    if (!bakePath.empty()) {
        // Without a mesh the build's reason is the bake's.
        const Status baked = built ? mesh.Save(bakePath) : built;
        if (!baked) {
            std::fprintf(stderr, "baked file not written: %s\n", baked.Message().c_str());
            return 1;
        }
    }

    const float half = level.Size * 0.5f;
    TopDownPicture picture(-half - 2.0f, -half - 2.0f, half + 2.0f, half + 2.0f);
    DrawColliders(picture, world);
    DrawNavMesh(picture, mesh);
    DrawSearchPoints(picture, kestrel::ai::kit::SearchPointGenerator::FromNavMesh(
                                  mesh, {}, kestrel::ai::AISearchState::CoverOffset));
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
                                                             level.Boxes.size(), mesh.PolygonCount()));
    if (!picture.Write(svgPath)) {
        std::fprintf(stderr, "picture not written: %s\n", svgPath.c_str());
        return 1;
    }
    std::printf("picture: %s\n", svgPath.c_str());
    return built ? 0 : 1;
}
