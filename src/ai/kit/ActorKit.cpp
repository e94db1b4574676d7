/*
 * Owns the AI queries of one engine and refills their search cache when a scene loads.
 * OnSceneLoaded hashes the scene's covers and navigation mesh, takes the baked points if they
 * carry the same hash, and otherwise generates points from those same inputs. MakeSearchPoints
 * runs the same hash and generation but leaves the cache alone. InstallActorKit hands the kit to
 * the engine, which is where Find looks it up.
 */
#include "ai/kit/ActorKit.h"

#include "ai/actions/AISearchState.h"
#include "ai/kit/KitCover.h"
#include "ai/kit/SearchPointGenerator.h"
#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/navigation/NavMeshSurface.h"
#include "platform/navigation/NavigationSystem.h"

#include <fmt/format.h>
#include <memory>
#include <vector>

namespace kestrel::ai::kit {

// Members are built in the order the class declares them, so m_actors must stay declared before
// m_aiUtil, which takes it. m_world stores the addresses of its siblings, so the kit must stay
// where it was built.
ActorKit::ActorKit(platform::Engine& engine)
    : m_actors(&engine.GetTime()), m_aiUtil(engine, m_actors), m_util(engine), m_grenades(engine), m_services(engine),
      m_searchCache(engine), m_world{&m_aiUtil,   &m_util,     &m_actors,     &m_coverSearch,
                                     &m_grenades, &m_services, &m_searchCache},
      m_engine(&engine) {}

namespace {

[[nodiscard]] const platform::NavMesh* MeshOf(platform::Engine& engine) {
    auto* navigation = engine.GetSystem<platform::NavigationSystem>();
    return navigation != nullptr ? &navigation->Mesh() : nullptr;
}

} // namespace

void ActorKit::OnSceneLoaded(platform::Scene& scene) {
    std::vector<Cover*> covers;
    m_engine->FindAllComponents(covers);
    // Hashed from the same covers, mesh and offset that Generate takes, so a change to one of them
    // can show up as a mismatch.
    const std::uint64_t sourceHash =
        SearchPointGenerator::SourceHash(covers, MeshOf(*m_engine), AISearchState::CoverOffset);
    const std::string file = SearchPointsFileOf(scene);
    if (!file.empty()) {
        platform::Result<BakedSearchPoints> baked = SearchPointFile::Read(m_engine->AssetsDir() / file, file);
        if (baked && baked.Value().SourceHash == sourceHash) {
            m_searchCache.SetPoints(baked.Value().Points, AISearchState::BlockThreshold,
                                    AISearchState::BlockCenterThreshold);
            return;
        }
        // Reached for an unreadable file as well as a stale one; baked is tested again to pick the
        // wording.
        m_engine->GetLog().Warning(fmt::format("Scene \"{}\": search points file \"{}\" {}; generating them instead",
                                               scene.GetName(), file, baked ? "is out of date" : baked.Message()));
    }
    const std::vector<SearchPoint> points =
        SearchPointGenerator::Generate(covers, m_aiUtil, MeshOf(*m_engine), AISearchState::CoverOffset);
    m_searchCache.SetPoints(points, AISearchState::BlockThreshold, AISearchState::BlockCenterThreshold);
}

BakedSearchPoints ActorKit::MakeSearchPoints() {
    std::vector<Cover*> covers;
    m_engine->FindAllComponents(covers);
    const platform::NavMesh* mesh = MeshOf(*m_engine);
    return {.SourceHash = SearchPointGenerator::SourceHash(covers, mesh, AISearchState::CoverOffset),
            .Points = SearchPointGenerator::Generate(covers, m_aiUtil, mesh, AISearchState::CoverOffset)};
}

std::string ActorKit::SearchPointsFileOf(const platform::Scene& scene) {
    // The navigation system takes the scene's first surface; so does this.
    for (const auto& object : scene.Objects()) {
        if (const auto* surface = object->FindComponent<platform::NavMeshSurface>()) {
            // The first surface settles the answer: if it names no file, later surfaces are not
            // tried.
            return surface->navMeshFile.empty() ? std::string() : SearchPointFile::BesideNavMesh(surface->navMeshFile);
        }
    }
    return {};
}

ActorKit* ActorKit::Find(const platform::Engine& engine) noexcept {
    return engine.GetSystem<ActorKit>();
}

ActorKit& InstallActorKit(platform::Engine& engine) {
    if (ActorKit* existing = ActorKit::Find(engine)) {
        return *existing;
    }
    auto kit = std::make_unique<ActorKit>(engine);
    // Taken before the move, which passes on the pointer but leaves the kit at the same address.
    ActorKit& result = *kit;
    engine.AddSystem(std::move(kit));
    return result;
}

} // namespace kestrel::ai::kit
