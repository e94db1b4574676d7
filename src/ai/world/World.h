#pragma once
// World: the kit's queries as one AI character's engine answers them — the character, sight and
// navigation queries (AIUtil), the scene queries (Util), the character registry (Actors), the cover
// lookup (CoverSearch), the live grenades (GrenadeList) and the level's search points
// (SearchCache). The AI reaches it through the character it drives (Actor::World, State::World), never through anything
// process-wide, so two engines alive at once (tests, tools) each answer for their own characters. Header-only.
//
// A World made with no arguments is the quiet one: each query answers with its interface's
// stand-in (finds nothing, sees nothing), so the AI never fails for want of a kit. Tests point
// single entries at their fakes. The queries are the kit's (the ActorKit of the engine owns them);
// a World only refers to them.

#include "ai/world/AIUtil.h"
#include "ai/world/Actors.h"
#include "ai/world/CoverSearch.h"
#include "ai/world/GrenadeList.h"
#include "ai/world/SceneServices.h"
#include "ai/world/SearchCache.h"
#include "ai/world/Util.h"

namespace kestrel::ai {

struct World {
    AIUtil* Queries = &AIUtil::None();
    Util* Scene = &Util::None();
    Actors* Registry = &Actors::None();
    CoverSearch* Covers = &CoverSearch::None();
    GrenadeList* Grenades = &GrenadeList::None();
    SceneServices* Services = &SceneServices::None();
    SearchCache* Search = &SearchCache::None();

    // The quiet world, for a character that has no kit.
    [[nodiscard]] static const World& None() {
        static const World none;
        return none;
    }
};

} // namespace kestrel::ai
