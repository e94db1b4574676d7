/*
 * Turns a scene object into the cover it belongs to, by narrowing it to a GameObject and searching
 * its parent chain; a null, foreign or uncovered object yields an empty reference.
 */
#include "ai/actions/kit/CoverSearch.h"

#include "ai/actions/kit/Cover.h"
#include "platform/GameObject.h"

namespace kestrel::ai::kit {

Cover* CoverSearch::Find(const platform::Object* sceneObject) noexcept {
    const auto* object = dynamic_cast<const platform::GameObject*>(sceneObject);
    return object != nullptr ? object->GetComponentInParent<Cover>() : nullptr;
}

KitRef<ai::Cover> CoverSearch::GetCover(const ObjectRef& sceneObject) const {
    Cover* cover = Find(sceneObject.Get());
    return cover != nullptr ? KitRef<ai::Cover>(cover) : KitRef<ai::Cover>();
}

} // namespace kestrel::ai::kit
