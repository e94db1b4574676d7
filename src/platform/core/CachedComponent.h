#pragma once
// A component found by a search on or below one object, looked for again only while it found none
// and the object's subtree changed since (a component added or removed, an object shown, hidden
// or given another parent: SceneObject::SubtreeStamp) or the object was shown or hidden. For
// components looked up every frame: a found one stays until it is destroyed, as a Ref does; a
// missing one costs two comparisons a frame instead of a type search.

#include "platform/core/Object.h"
#include "platform/core/SceneObject.h"

#include <cstdint>

namespace kestrel::platform {

template <class T> class CachedComponent {
public:
    CachedComponent() = default;
    // A component copied to another object (a template's copy) must look for its own: the
    // source's find is of the source's object.
    CachedComponent(const CachedComponent& /*source*/) noexcept {}
    CachedComponent& operator=(const CachedComponent& /*source*/) noexcept {
        m_found.Reset();
        m_searched = false;
        return *this;
    }
    ~CachedComponent() = default;

    template <class Search> T* Get(const SceneObject& root, Search&& search) {
        const bool shown = root.IsShownInHierarchy();
        if (m_found.IsNone() && (!m_searched || m_stamp != root.SubtreeStamp() || m_shown != shown)) {
            m_found = search();
            m_searched = true;
            m_stamp = root.SubtreeStamp();
            m_shown = shown;
        }
        return m_found.Get();
    }

private:
    Ref<T> m_found;
    bool m_searched = false;
    bool m_shown = false;
    std::uint64_t m_stamp = 0;
};

} // namespace kestrel::platform
