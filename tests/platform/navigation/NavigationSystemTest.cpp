// The navigation mesh made at scene load: built around the scene's obstacles, none without a
// surface, a baked file used while it matches the scene's geometry.

#include "platform/navigation/NavigationSystem.h"

#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/navigation/NavMeshSurface.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsSystem.h"
#include "support/TestEngine.h"

#include <cmath>
#include <filesystem>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace kestrel::platform {
namespace {

// A yard: ground on layer 0, a wall on layer 1 across the middle, and the surface settings.
class YardSource final : public SceneSource {
public:
    // The defaults give a yard that has a surface and names no baked file.
    explicit YardSource(std::string navMeshFile = {}, bool withSurface = true)
        : m_file(std::move(navMeshFile)), m_withSurface(withSurface) {}
    [[nodiscard]] const std::vector<std::string>& BuildList() const override { return m_names; }
    Status Load(Scene& scene) override {
        SceneObject& ground = scene.CreateObject("ground");
        ground.GetTransform().SetPosition({0, -0.5f, 0});
        // A collider's size is the full extent, unlike the half sizes of
        // NavMeshBuildInput::AddBox. The ground is 40 m square with its top at y 0.
        ground.AddComponent<BoxCollider>().size = {40, 1, 40};
        SceneObject& wall = scene.CreateObject("wall");
        wall.SetLayer(1);
        wall.GetTransform().SetPosition({0, 1, 0});
        // Covers x -1 to 1 and z -8 to 8.
        wall.AddComponent<BoxCollider>().size = {2, 2, 16};
        if (m_withSurface) {
            auto& surface = scene.CreateObject("navigation").AddComponent<NavMeshSurface>();
            surface.navMeshFile = m_file;
            // A bit mask, not a layer number: 1 is the bit of layer 0, the ground's.
            surface.walkableLayers = 1; // the wall's layer is an obstacle
        }
        return Status::Ok();
    }

private:
    // BuildList() returns a reference to this, so it lives as long as the source.
    std::vector<std::string> m_names{"Yard"};
    std::string m_file;
    bool m_withSurface;
};

class SceneNavigationTest : public ::testing::Test {
protected:
    SceneNavigationTest() {
        engine.AddSystem(std::make_unique<PhysicsSystem>(engine));
        engine.AddSystem(std::make_unique<NavigationSystem>(engine));
        // The engine owns the system; this pointer is valid while the engine lives.
        navigation = engine.GetSystem<NavigationSystem>();
    }

    // Every load takes a new source, because the engine takes ownership of it. The mesh is looked
    // at after Settle(). The ASSERT leaves just this helper, not the calling test.
    void LoadYard(std::unique_ptr<SceneSource> source) {
        engine.SetSceneSource(std::move(source));
        ASSERT_TRUE(engine.LoadScene("Yard"));
        engine.Settle();
    }

    Engine engine{testing::QuietSettings()};
    NavigationSystem* navigation = nullptr;
};

TEST_F(SceneNavigationTest, SceneWithASurfaceGetsAMeshAroundItsObstacles) {
    LoadYard(std::make_unique<YardSource>());
    NavMesh& mesh = navigation->Mesh();
    ASSERT_TRUE(mesh.IsBuilt());
    NavMeshPath path;
    ASSERT_TRUE(mesh.CalculatePath({-10, 0, 0}, {10, 0, 0}, kAllNavAreas, path));
    // Around one end of the wall (its end may be outlined by more than one vertex).
    const auto corners = path.Corners();
    ASSERT_GE(corners.size(), 4u);
    // Skips the start and the end, which lie at z 0. The other corners must share the sign of the
    // first turn, which keeps the path on one side of the wall.
    for (std::size_t i = 1; i + 1 < corners.size(); ++i) {
        EXPECT_GT(corners[i].z * corners[1].z, 0.0f);
        EXPECT_NEAR(std::abs(corners[i].z), 8.6f, 0.6f);
    }
    // Two legs of about 12.0 m and 3.2 m past the wall's end, about 27.2 m in all.
    EXPECT_NEAR(path.Length(), 2.0f * std::hypot(8.4f, 8.6f) + 3.2f, 1.0f);
    EXPECT_TRUE(mesh.IsStraightLineBlocked({-10, 0, 0}, {10, 0, 0}));
    // The wall's top is at y 2, so the point is right on it. Its layer is not walkable, so the top
    // must carry no mesh.
    EXPECT_FALSE(mesh.ClosestPoint({0, 2, 0}, 0.5f).has_value()) << "nothing walkable on the wall";
}

TEST_F(SceneNavigationTest, SceneWithoutASurfaceHasNoMesh) {
    LoadYard(std::make_unique<YardSource>("", false));
    EXPECT_FALSE(navigation->Mesh().IsBuilt());
    // Queries still work without a mesh and give the negative answer.
    EXPECT_FALSE(navigation->Mesh().HasCompletePath({-10, 0, 0}, {10, 0, 0}));
}

TEST_F(SceneNavigationTest, MatchingBakedFileIsUsedAndAStaleOneIsRebuiltWithAWarning) {
    const std::string file = (std::filesystem::temp_directory_path() / "kestrel-yard.navmesh").string();
    // The first load names no file, so this mesh is built from the scene and can serve as the
    // baked one.
    LoadYard(std::make_unique<YardSource>());
    ASSERT_TRUE(navigation->Mesh().Save(file));
    const std::uint64_t hash = navigation->Mesh().SourceHash();

    LoadYard(std::make_unique<YardSource>(file));
    EXPECT_EQ(navigation->Mesh().SourceHash(), hash);
    // An empty log shows that the file was accepted: building in its place would have left a
    // warning.
    EXPECT_TRUE(engine.GetLog().Lines().empty());

    // The wall moves in the scene data: the file no longer fits.
    engine.Find("wall")->GetTransform().SetPosition({5, 1, 0});
    const NavMeshSurface& surface = *engine.FindAnyComponent<NavMeshSurface>();
    // Gathers the input from the scene as it stands now; the mesh in use keeps its old shape and
    // hash.
    const NavMeshBuildInput moved = navigation->BuildInput(engine.GetActiveScene(), surface);
    // The hash covers the geometry and the settings. The settings are the same here, so the moved
    // wall alone makes the difference.
    EXPECT_NE(NavMesh::HashOf(moved, navigation->Mesh().Settings()), hash);

    // Ten bytes cannot hold a mesh, so the next load has to fall back on building one.
    std::filesystem::resize_file(file, 10);
    // The new source puts the wall back in the middle, so the damaged file is the sole cause of
    // the warning.
    LoadYard(std::make_unique<YardSource>(file));
    EXPECT_TRUE(navigation->Mesh().IsBuilt());
    ASSERT_EQ(engine.GetLog().Lines().size(), 1u);
    EXPECT_NE(engine.GetLog().Lines()[0].Text.find("building it instead"), std::string::npos);
    std::filesystem::remove(file);
}

} // namespace
} // namespace kestrel::platform
