#pragma once
// ActorKit: the AI-facing side of the character kit for one engine — the character registry and
// the kit's queries (AIUtil, Util, Actors, CoverSearch, GrenadeList), gathered as that engine's
// World. An engine frame subsystem: InstallActorKit adds one to the engine at start-up (between
// frames, after the PhysicsSystem). BaseActors register with the ActorKit of their engine and hand
// its World to the AI that drives them (BaseActor::World); without one the AI finds no characters.
// Nothing of it is process-wide: several engines alive at once (tests, tools) each answer only for
// their own characters.
//
// Chosen over a component present in every scene: the queries must exist before any scene's
// characters wake and must survive scene changes, as the engine's own systems do.

#include "ai/kit/KitAIUtil.h"
#include "ai/kit/KitActors.h"
#include "ai/kit/KitCoverSearch.h"
#include "ai/kit/KitGrenadeList.h"
#include "ai/kit/KitSceneServices.h"
#include "ai/kit/KitSearchCache.h"
#include "ai/kit/KitUtil.h"
#include "ai/kit/SearchPointFile.h"
#include "ai/world/World.h"
#include "platform/core/EngineSystem.h"

#include <string>

namespace kestrel::platform {
class Engine;
class Scene;
} // namespace kestrel::platform

namespace kestrel::ai::kit {

class ActorKit final : public platform::EngineSystem {
public:
    explicit ActorKit(platform::Engine& engine);
    ActorKit(const ActorKit&) = delete;
    ActorKit& operator=(const ActorKit&) = delete;

    [[nodiscard]] kit::Actors& Registry() noexcept { return m_actors; }
    [[nodiscard]] kit::AIUtil& Queries() noexcept { return m_aiUtil; }
    [[nodiscard]] kit::Util& Scene() noexcept { return m_util; }
    [[nodiscard]] kit::CoverSearch& Covers() noexcept { return m_coverSearch; }
    [[nodiscard]] kit::GrenadeList& Grenades() noexcept { return m_grenades; }
    [[nodiscard]] kit::SceneServices& Services() noexcept { return m_services; }
    [[nodiscard]] kit::SearchCache& SearchPoints() noexcept { return m_searchCache; }
    // All of the above, as the AI of this engine's characters reaches them.
    [[nodiscard]] const ai::World& World() const noexcept { return m_world; }

    // The engine's ActorKit, or nullptr when none is installed.
    [[nodiscard]] static ActorKit* Find(const platform::Engine& engine) noexcept;

    // Gives the level its search points: from the baked file beside the scene's baked navigation
    // mesh when that file is there, sound and made from the scene as it is; else, with a warning
    // naming the file, made from the covers and the navigation mesh of the loaded scene.
    void OnSceneLoaded(platform::Scene& scene) override;
    // The search points the loaded scene's covers and navigation mesh give, with their source hash
    // (what a bake writes; no baked file is read).
    [[nodiscard]] BakedSearchPoints MakeSearchPoints();
    // The baked search points file the scene names (relative to the assets folder), or empty.
    [[nodiscard]] static std::string SearchPointsFileOf(const platform::Scene& scene);

private:
    kit::Actors m_actors;
    kit::AIUtil m_aiUtil;
    kit::Util m_util;
    kit::CoverSearch m_coverSearch;
    kit::GrenadeList m_grenades;
    kit::SceneServices m_services;
    kit::SearchCache m_searchCache;
    ai::World m_world;
    platform::Engine* m_engine;
};

// Adds an ActorKit to engine unless it has one; answers it. Call between frames (at start-up).
ActorKit& InstallActorKit(platform::Engine& engine);

} // namespace kestrel::ai::kit
