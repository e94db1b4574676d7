#pragma once
// GrenadeList: the kit's list of live grenades in the scene (see KitService.h for how the AI
// reaches it). Pure interface, header-only.

#include "ai/world/Grenade.h"
#include "ai/world/KitRef.h"
#include "ai/world/KitService.h"

namespace kestrel::ai {

class GrenadeList : public KitService<GrenadeList> {
public:
    virtual ~GrenadeList() = default;

    [[nodiscard]] virtual int Count() const = 0;
    // Grenade index (0 to Count() - 1), or none.
    [[nodiscard]] virtual KitRef<Grenade> Get(int index) const = 0;

    // The stand-in used while no kit is installed: no grenades.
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
