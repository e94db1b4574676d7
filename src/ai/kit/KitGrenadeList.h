#pragma once
// kit::GrenadeList: the engine's live grenades (the kit's GrenadeList of its KitSystem) behind the
// AI's GrenadeList, each through a GrenadeAdapter made on first use and dropped once its grenade
// is gone. Owned by the ActorKit. Without a KitSystem there are no grenades.

#include "ai/kit/AdapterCache.h"
#include "ai/kit/GrenadeAdapter.h"
#include "ai/world/GrenadeList.h"

namespace kestrel::platform {
class Engine;
} // namespace kestrel::platform

namespace kestrel::ai::kit {

class GrenadeList final : public ai::GrenadeList {
public:
    explicit GrenadeList(platform::Engine& engine) noexcept : m_engine(&engine) {}

    [[nodiscard]] int Count() const override;
    [[nodiscard]] KitRef<ai::Grenade> Get(int index) const override;

private:
    platform::Engine* m_engine;
    mutable AdapterCache<GrenadeAdapter, platform::Grenade> m_adapters;
};

} // namespace kestrel::ai::kit
