#pragma once
// ActorKit: the AI-facing side of the character kit for one engine — the character registry and
// the kit's query services (AIUtil, Util, Actors, CoverSearch, GrenadeList) that the AI reaches
// through KitService::Current(). An engine frame subsystem: InstallActorKit adds one to the
// engine at start-up (between frames, after the PhysicsSystem), which installs the services for
// the engine's lifetime. With several engines alive (tests, tools) the newest kit's services are
// the installed ones; when a kit goes, each service of its that is still installed is replaced by
// that of the newest kit still alive, or by the stand-in, so nothing is left pointing at it
// whatever the order engines end in. BaseActors register with the ActorKit of their engine;
// without one the AI finds no characters.
//
// Chosen over a component present in every scene: the services must exist before any scene's
// characters wake and must survive scene changes, as the engine's own systems do.

#include "ai/kit/KitAIUtil.h"
#include "ai/kit/KitActors.h"
#include "ai/kit/KitCoverSearch.h"
#include "ai/kit/KitGrenadeList.h"
#include "ai/kit/KitUtil.h"
#include "platform/core/EngineSystem.h"

#include <vector>

namespace kestrel::platform {
class Engine;
} // namespace kestrel::platform

namespace kestrel::ai::kit {

class ActorKit final : public platform::EngineSystem {
public:
    explicit ActorKit(platform::Engine& engine);
    ~ActorKit() override;
    ActorKit(const ActorKit&) = delete;
    ActorKit& operator=(const ActorKit&) = delete;

    [[nodiscard]] kit::Actors& Registry() noexcept { return m_actors; }
    [[nodiscard]] kit::AIUtil& Queries() noexcept { return m_aiUtil; }
    [[nodiscard]] kit::Util& Scene() noexcept { return m_util; }
    [[nodiscard]] kit::CoverSearch& Covers() noexcept { return m_coverSearch; }

    // The engine's ActorKit, or nullptr when none is installed.
    [[nodiscard]] static ActorKit* Find(const platform::Engine& engine) noexcept;

private:
    // Installs kit's services (the stand-ins for none) in place of those of gone, or everywhere
    // when gone is none.
    static void InstallServices(ActorKit* kit, const ActorKit* gone);

    kit::Actors m_actors;
    kit::AIUtil m_aiUtil;
    kit::Util m_util;
    kit::CoverSearch m_coverSearch;
    kit::GrenadeList m_grenades;
};

// Adds an ActorKit to engine unless it has one; answers it. Call between frames (at start-up).
ActorKit& InstallActorKit(platform::Engine& engine);

} // namespace kestrel::ai::kit
