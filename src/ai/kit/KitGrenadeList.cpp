/*
 * Presents the kit system's grenades through the AI's grenade interface. The system is looked up
 * on each call, and without one the count is 0 and Get hands a null grenade to the adapter cache.
 */
#include "ai/kit/KitGrenadeList.h"

#include "platform/core/SceneObject.h"
#include "platform/kit/GrenadeList.h"
#include "platform/kit/KitSystem.h"

namespace kestrel::ai::kit {

int GrenadeList::Count() const {
    platform::KitSystem* kit = platform::KitSystem::Find(*m_engine);
    return kit != nullptr ? kit->Grenades().Count() : 0;
}

KitRef<ai::Grenade> GrenadeList::Get(int index) const {
    platform::KitSystem* kit = platform::KitSystem::Find(*m_engine);
    GrenadeAdapter* adapter = m_adapters.For(kit != nullptr ? kit->Grenades().Get(index) : nullptr);
    return adapter != nullptr ? KitRef<ai::Grenade>(adapter) : KitRef<ai::Grenade>();
}

} // namespace kestrel::ai::kit
