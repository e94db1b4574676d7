#pragma once
// NavigationSystem: the navigation mesh of the active scene, as an engine frame subsystem.
//
// See NavMeshSurface: the mesh is made when a scene finishes loading and dropped when it unloads.
// It is built from the PhysicsSystem's static solid colliders, so install it after that system
// (whose scene-load step first takes the placements the loader wrote), and register the component
// type:
//     RegisterNavigationComponents(engine.GetRegistry());
//     engine.AddSystem(std::make_unique<PhysicsSystem>(engine));
//     engine.AddSystem(std::make_unique<NavigationSystem>(engine));
// Components reach it through GetEngine().GetSystem<NavigationSystem>(); without one no scene has
// a mesh, and without a PhysicsSystem a mesh has nothing to be built from.

#include "platform/core/EngineSystem.h"
#include "platform/navigation/NavMesh.h"
#include "platform/navigation/ReplanBudget.h"

namespace kestrel::platform {

class Engine;
class NavMeshSurface;
class Scene;

class NavigationSystem final : public EngineSystem {
public:
    explicit NavigationSystem(Engine& engine);
    NavigationSystem(const NavigationSystem&) = delete;
    NavigationSystem& operator=(const NavigationSystem&) = delete;

    // The active scene's navigation mesh (empty when the scene has none).
    [[nodiscard]] NavMesh& Mesh() noexcept { return m_mesh; }
    // This frame's re-plans of paths whose target moved (see ReplanBudget).
    [[nodiscard]] ReplanBudget& Replans() noexcept { return m_replans; }

    // Rebuilds the active scene's navigation mesh now (after a designer tool moved geometry).
    void Rebuild();
    // The build input for a scene's static solid colliders under a surface's rules.
    [[nodiscard]] NavMeshBuildInput BuildInput(const Scene& scene, const NavMeshSurface& surface) const;

    void FixedStep(float deltaTime) override;
    void OnSceneLoaded(Scene& scene) override;
    void OnSceneUnloading(Scene& scene) override;

private:
    void Build(Scene& scene);

    Engine& m_engine;
    NavMesh m_mesh;
    ReplanBudget m_replans;
};

} // namespace kestrel::platform
