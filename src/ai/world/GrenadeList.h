#pragma once
// GrenadeList: the kit's list of live grenades of one engine (the AI reaches it through
// World.h). Pure interface, header-only.

#include "ai/world/Grenade.h"
#include "ai/world/KitRef.h"

namespace kestrel::ai {

class GrenadeList {
public:
    virtual ~GrenadeList() = default;

    [[nodiscard]] virtual int Count() const = 0;
    // Grenade index (0 to Count() - 1), or none.
    [[nodiscard]] virtual KitRef<Grenade> Get(int index) const = 0;

    // The stand-in of a world without a kit: no grenades.
    [[nodiscard]] static GrenadeList& None();

protected:
    GrenadeList() = default;
    GrenadeList(const GrenadeList&) = default;
    GrenadeList& operator=(const GrenadeList&) = default;
};

namespace detail {

class NoGrenadeList final : public GrenadeList {
public:
    [[nodiscard]] int Count() const override { return 0; }
    [[nodiscard]] KitRef<Grenade> Get(int) const override { return {}; }
};

} // namespace detail

inline GrenadeList& GrenadeList::None() {
    static detail::NoGrenadeList none;
    return none;
}

} // namespace kestrel::ai
