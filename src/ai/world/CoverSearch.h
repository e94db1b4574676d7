#pragma once
// CoverSearch: the kit's lookup of the cover object a scene object carries (the AI reaches it
// through World.h). Pure interface, header-only.

#include "ai/model/Value.h"
#include "ai/world/Cover.h"
#include "ai/world/KitRef.h"

namespace kestrel::ai {

class CoverSearch {
public:
    virtual ~CoverSearch() = default;

    // The cover of a scene object, or none when it carries no cover.
    [[nodiscard]] virtual KitRef<Cover> GetCover(const ObjectRef& sceneObject) const = 0;

    // The stand-in of a world without a kit: nothing is a cover.
    [[nodiscard]] static CoverSearch& None();

protected:
    CoverSearch() = default;
    CoverSearch(const CoverSearch&) = default;
    CoverSearch& operator=(const CoverSearch&) = default;
};

namespace detail {

class NoCoverSearch final : public CoverSearch {
public:
    [[nodiscard]] KitRef<Cover> GetCover(const ObjectRef&) const override { return {}; }
};

} // namespace detail

inline CoverSearch& CoverSearch::None() {
    static detail::NoCoverSearch none;
    return none;
}

} // namespace kestrel::ai
