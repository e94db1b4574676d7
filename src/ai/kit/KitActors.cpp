/*
 * Keeps a list of registered actors and a map from scene object to actor in step, and answers
 * lookups by object, by collider and by distance from them. Register and Unregister mark the grid
 * stale, so the next Near rebuilds it from the list even within the same frame. The stored
 * pointers are not owned, so an actor has to be unregistered before it is destroyed.
 */
#include "ai/kit/KitActors.h"

#include "ai/kit/BaseActor.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/physics/Collider.h"

#include <algorithm>

namespace kestrel::ai::kit {

void Actors::Register(BaseActor& actor) {
    if (std::find(m_list.begin(), m_list.end(), &actor) == m_list.end()) {
        m_list.push_back(&actor);
    }
    // A second actor on the same object takes over the mapping, while both stay in the list.
    m_bySceneObject[&actor.GetSceneObject()] = &actor;
    m_gridStale = true;
}

void Actors::Unregister(const BaseActor& actor) noexcept {
    const auto listed = std::find(m_list.begin(), m_list.end(), &actor);
    if (listed == m_list.end()) {
        return;
    }
    m_list.erase(listed);
    m_gridStale = true;
    const auto mapped = m_bySceneObject.find(&actor.GetSceneObject());
    // The mapping may by now belong to another actor of the same object, and then it must stay.
    if (mapped != m_bySceneObject.end() && mapped->second == &actor) {
        m_bySceneObject.erase(mapped);
        // Another actor of the same object (a second component) keeps the mapping.
        for (BaseActor* other : m_list) {
            if (&other->GetSceneObject() == &actor.GetSceneObject()) {
                m_bySceneObject[&other->GetSceneObject()] = other;
                break;
            }
        }
    }
}

KitRef<IBaseActor> Actors::Get(const ObjectRef& sceneObject) const {
    BaseActor* actor = Find(sceneObject.Get());
    return actor != nullptr ? KitRef<IBaseActor>(actor) : KitRef<IBaseActor>();
}

bool Actors::Near(glm::vec3 position, float radius, std::vector<const platform::Object*>& out) {
    out.clear();
    if (m_clock == nullptr) {
        return false;
    }
    if (m_gridStale || m_gridFrame != m_clock->FrameCount()) {
        m_placed.clear();
        for (const BaseActor* actor : m_list) {
            m_placed.push_back({&actor->GetSceneObject(), actor->Position()});
        }
        m_grid.Make(m_placed);
        m_gridFrame = m_clock->FrameCount();
        m_gridStale = false;
    }
    // The grid is asked with a wider radius, 15 for a radius of 10, so out may hold objects beyond
    // the radius; a caller that needs the exact distance has to measure it.
    m_grid.Near(position, radius + kFrameTravel, out);
    return true;
}

BaseActor* Actors::Find(const platform::Object* sceneObject) const noexcept {
    if (sceneObject == nullptr) {
        return nullptr;
    }
    const auto found = m_bySceneObject.find(sceneObject);
    return found != m_bySceneObject.end() ? found->second : nullptr;
}

BaseActor* Actors::FindByCollider(const platform::Collider& collider) const noexcept {
    // A character's collider sits on its own object or on one below it.
    for (const platform::Transform* at = &collider.GetTransform(); at != nullptr; at = at->GetParent()) {
        if (BaseActor* actor = Find(&at->GetSceneObject())) {
            // The first registered object on the way up decides: if its actor uses a different
            // collider, the answer is nullptr and the parents above are not tried.
            return actor->Collider() == &collider ? actor : nullptr;
        }
    }
    return nullptr;
}

} // namespace kestrel::ai::kit
