#pragma once
// GrenadeList: the live grenades of an engine (enabled Grenade components), in the order they
// were enabled. Owned by the KitSystem; grenades add and remove themselves.

#include "platform/core/Object.h"

#include <vector>

namespace kestrel::platform {

class Grenade;

class GrenadeList {
public:
    [[nodiscard]] int Count() const noexcept { return static_cast<int>(m_grenades.size()); }
    // Grenade index (0 to Count() - 1), or nullptr.
    [[nodiscard]] Grenade* Get(int index) const noexcept;

    void Add(Grenade& grenade);
    void Remove(const Grenade& grenade) noexcept;

private:
    std::vector<Ref<Grenade>> m_grenades;
};

} // namespace kestrel::platform
