#pragma once
// A component found by a search that runs again only while it found none and the structure of the
// scene changed since (a component added or removed, a parent changed, an object shown or hidden:
// Engine::StructureEpoch). For components looked up every frame: a found one stays until it is
// destroyed, as a Ref does; a missing one costs one comparison a frame instead of a type search.

#include "platform/core/Engine.h"
#include "platform/core/Object.h"

#include <cstdint>

namespace kestrel::platform {

template <class T> class CachedComponent {
public:
    template <class Search> T* Get(const Engine& engine, Search&& search) {
        if (m_found.IsNone() && m_searchedAt != engine.StructureEpoch()) {
            m_found = search();
            m_searchedAt = engine.StructureEpoch();
        }
        return m_found.Get();
    }

private:
    Ref<T> m_found;
    std::uint64_t m_searchedAt = 0; // epochs start at 1
};

} // namespace kestrel::platform
