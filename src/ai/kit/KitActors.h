#pragma once
// kit::Actors: the engine's registry of characters — the BaseActors that are enabled, in the order
// they were enabled, each mapped by its scene object. Owned by the ActorKit; BaseActor registers
// itself on enable and unregisters on disable and destruction.

#include "ai/world/Actors.h"

#include <cstddef>
#include <span>
#include <unordered_map>
#include <vector>

namespace kestrel::platform {
class Collider;
class SceneObject;
} // namespace kestrel::platform

namespace kestrel::ai {

class BaseActor;

namespace kit {

class Actors final : public ai::Actors {
public:
    // Adds actor to the list when it is absent and maps its scene object to it.
    void Register(BaseActor& actor);
    // Removes actor and its mapping; nothing when it is not registered.
    void Unregister(const BaseActor& actor) noexcept;

    [[nodiscard]] KitRef<IBaseActor> Get(const ObjectRef& sceneObject) const override;
    // The registered actor of a scene object, or nullptr.
    [[nodiscard]] BaseActor* Find(const platform::Object* sceneObject) const noexcept;
    // The registered actor whose own collider is collider, or nullptr.
    [[nodiscard]] BaseActor* FindByCollider(const platform::Collider& collider) const noexcept;
    [[nodiscard]] std::span<BaseActor* const> List() const noexcept { return m_list; }

private:
    std::vector<BaseActor*> m_list;
    std::unordered_map<const platform::Object*, BaseActor*> m_bySceneObject;
};

} // namespace kit
} // namespace kestrel::ai
