#include "ai/kit/ActorKit.h"

#include "ai/actions/AISearchState.h"
#include "ai/kit/KitCover.h"
#include "ai/kit/SearchPointGenerator.h"
#include "platform/core/Engine.h"

#include <memory>
#include <vector>

namespace kestrel::ai::kit {

ActorKit::ActorKit(platform::Engine& engine)
    : m_actors(&engine.GetTime()), m_aiUtil(engine, m_actors), m_util(engine), m_grenades(engine), m_services(engine),
      m_searchCache(engine), m_world{&m_aiUtil,   &m_util,     &m_actors,     &m_coverSearch,
                                     &m_grenades, &m_services, &m_searchCache},
      m_engine(&engine) {}

void ActorKit::OnSceneLoaded(platform::Scene& /*scene*/) {
    std::vector<Cover*> covers;
    m_engine->FindAllComponents(covers);
    const std::vector<SearchPoint> points =
        SearchPointGenerator::FromCovers(covers, m_aiUtil, AISearchState::CoverOffset);
    m_searchCache.SetPoints(points, AISearchState::BlockThreshold, AISearchState::BlockCenterThreshold);
}

ActorKit* ActorKit::Find(const platform::Engine& engine) noexcept {
    return engine.GetSystem<ActorKit>();
}

ActorKit& InstallActorKit(platform::Engine& engine) {
    if (ActorKit* existing = ActorKit::Find(engine)) {
        return *existing;
    }
    auto kit = std::make_unique<ActorKit>(engine);
    ActorKit& result = *kit;
    engine.AddSystem(std::move(kit));
    return result;
}

} // namespace kestrel::ai::kit
