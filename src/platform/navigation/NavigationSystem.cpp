/*
 * Keeps one navigation mesh in step with the active scene. Scene load and Rebuild both run Build,
 * which finds the surface, gathers the static solid colliders as boxes, and then takes the baked
 * file or builds from those boxes. The boxes are gathered even when a baked file is named, because
 * their hash together with the settings decides whether that file still fits.
 */
#include "platform/navigation/NavigationSystem.h"

#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/navigation/NavMeshSurface.h"
#include "platform/physics/Collider.h"
#include "platform/physics/LayerMask.h"
#include "platform/physics/PhysicsSystem.h"

#include <algorithm>
#include <fmt/format.h>
#include <string>

namespace kestrel::platform {

NavigationSystem::NavigationSystem(Engine& engine) : m_engine(engine) {}

void NavigationSystem::FixedStep(float /*deltaTime*/) {
    // Sets the budget back to full rather than adding to it, so unused re-plans do not carry over.
    m_replans.Refill();
}

NavMeshBuildInput NavigationSystem::BuildInput(const Scene& scene, const NavMeshSurface& surface) const {
    NavMeshBuildInput input;
    const PhysicsSystem* physics = m_engine.GetSystem<PhysicsSystem>();
    if (physics == nullptr) {
        return input;
    }
    // The cast keeps the bits, so the default of -1 selects all 32 layers.
    const auto walkable = static_cast<LayerMask>(surface.walkableLayers);
    const auto included = static_cast<LayerMask>(surface.includedLayers);
    // In the physics system's scene order: the same scene data gives the same input, and so the
    // same hash for its baked file.
    for (const Collider* collider : physics->StaticSolids(scene, included)) {
        // Round shapes enter as the boxes around them.
        const ColliderShape shape = collider->WorldShape();
        // The max keeps a short capsule at least a sphere: radius 0.5 and height 0.6 give a half
        // height of 0.5, not 0.3.
        const glm::vec3 half = shape.Type == ColliderShapeType::Box ? shape.Size * 0.5f
                               : shape.Type == ColliderShapeType::Sphere
                                   ? glm::vec3(shape.Radius)
                                   : glm::vec3(shape.Radius, std::max(shape.Height * 0.5f, shape.Radius), shape.Radius);
        const Transform& transform = collider->GetTransform();
        const glm::quat rotation = transform.GetRotation();
        const LayerMask layer = LayerBit(collider->GetSceneObject().GetLayer());
        // WorldShape has already scaled the centre, so it is only turned and moved here. The last
        // argument marks an obstacle: layer 3 is bit 8, which a walkable mask of 7 lacks. A layer
        // outside 0..31 has no bit and is an obstacle too.
        input.AddBox(transform.GetPosition() + rotation * shape.Center, half, rotation, (walkable & layer) == 0);
    }
    return input;
}

void NavigationSystem::Build(Scene& scene) {
    // Cleared before the search, so a scene without a surface does not keep an earlier mesh.
    m_mesh.Clear();
    const NavMeshSurface* surface = nullptr;
    for (const auto& object : scene.Objects()) {
        if ((surface = object->FindComponent<NavMeshSurface>()) != nullptr) {
            // The first surface in object order wins; later ones are ignored.
            break;
        }
    }
    if (surface == nullptr) {
        return;
    }
    const NavMeshSettings settings = surface->Settings();
    const NavMeshBuildInput input = BuildInput(scene, *surface);
    if (!surface->navMeshFile.empty()) {
        const std::string path = (m_engine.AssetsDir() / surface->navMeshFile).string();
        const Status loaded = m_mesh.Load(path);
        if (loaded && m_mesh.SourceHash() == NavMesh::HashOf(input, settings)) {
            return;
        }
        // An outdated file has loaded, so IsBuilt tells it apart from a failed load, whose own
        // message is used.
        m_engine.GetLog().Warning(fmt::format("Scene \"{}\": navigation mesh file \"{}\" {}; building it instead",
                                              scene.GetName(), surface->navMeshFile,
                                              m_mesh.IsBuilt() ? "is out of date" : loaded.Message()));
    }
    if (const Status built = m_mesh.Build(input, settings); !built) {
        m_engine.GetLog().Warning(
            fmt::format("Scene \"{}\" has no navigation mesh: {}", scene.GetName(), built.Message()));
    }
}

void NavigationSystem::Rebuild() {
    Build(m_engine.GetActiveScene());
}

void NavigationSystem::OnSceneLoaded(Scene& scene) {
    Build(scene);
}

void NavigationSystem::OnSceneUnloading(Scene& /*scene*/) {
    m_mesh.Clear();
}

} // namespace kestrel::platform
