/*
 * Keeps references to grenades, not the grenades themselves, and sweeps out dead entries whenever
 * one is added or removed.
 */
#include "platform/kit/GrenadeList.h"

#include "platform/kit/Grenade.h"

#include <algorithm>

namespace kestrel::platform {

// An index in range can still answer nullptr: the entry of a destroyed grenade stays until the
// next Add or Remove.
Grenade* GrenadeList::Get(int index) const noexcept {
    if (index < 0 || index >= Count()) {
        return nullptr;
    }
    return m_grenades[static_cast<std::size_t>(index)].Get();
}

void GrenadeList::Add(Grenade& grenade) {
    // Drop the entries of grenades destroyed without being disabled first (a torn-down scene).
    std::erase_if(m_grenades, [](const Ref<Grenade>& entry) { return entry.IsNone(); });
    // Adding a listed grenade again keeps its place and makes no second entry.
    if (std::find(m_grenades.begin(), m_grenades.end(), Ref<Grenade>(&grenade)) == m_grenades.end()) {
        m_grenades.emplace_back(&grenade);
    }
}

void GrenadeList::Remove(const Grenade& grenade) noexcept {
    std::erase_if(m_grenades, [&](const Ref<Grenade>& entry) { return entry.IsNone() || entry.Get() == &grenade; });
}

} // namespace kestrel::platform
