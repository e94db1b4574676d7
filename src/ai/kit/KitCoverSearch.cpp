/*
 * Finds the cover a scene object belongs to by asking the object and its parents; null, an object
 * of another type or no cover found gives an empty result.
 */
#include "ai/kit/KitCoverSearch.h"

#include "ai/kit/KitCover.h"
#include "platform/core/SceneObject.h"

namespace kestrel::ai::kit {

Cover* CoverSearch::Find(const platform::Object* sceneObject) noexcept {
    const auto* object = dynamic_cast<const platform::SceneObject*>(sceneObject);
    return object != nullptr ? object->FindComponentAbove<Cover>() : nullptr;
}

KitRef<ai::Cover> CoverSearch::GetCover(const ObjectRef& sceneObject) const {
    Cover* cover = Find(sceneObject.Get());
    return cover != nullptr ? KitRef<ai::Cover>(cover) : KitRef<ai::Cover>();
}

} // namespace kestrel::ai::kit
