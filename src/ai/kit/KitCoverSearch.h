#pragma once
// kit::CoverSearch: the cover object (kit::Cover) a scene object carries, behind ai::CoverSearch.
// A cover's box may sit on a child of the cover's object, so the object's parents are asked too.

#include "ai/world/CoverSearch.h"

namespace kestrel::ai::kit {

class Cover;

class CoverSearch final : public ai::CoverSearch {
public:
    [[nodiscard]] KitRef<ai::Cover> GetCover(const ObjectRef& sceneObject) const override;
    // The same, as the kit's component (nullptr when the object carries no cover).
    [[nodiscard]] static Cover* Find(const platform::Object* sceneObject) noexcept;
};

} // namespace kestrel::ai::kit
