#pragma once
// kit::Actors: the engine's registry of characters — the BaseActors that are enabled, in the order
// they were enabled, each mapped by its scene object. Owned by the ActorKit; BaseActor registers
// itself on enable and unregisters on disable and destruction.
//
// Near answers from a grid of the characters' positions made at the first question of each frame
// (the engine's frame count tells). Characters that move after it within the frame are found
// within kFrameTravel of where they were; one moved further (put somewhere else by a script) is
// found from the next frame on.

#include "ai/kit/ActorGrid.h"
#include "ai/world/Actors.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <unordered_map>
#include <vector>

namespace kestrel::platform {
class Collider;
class SceneObject;
class Time;
} // namespace kestrel::platform

namespace kestrel::ai {

class BaseActor;

namespace kit {

class Actors final : public ai::Actors {
public:
    // The distance added to every Near radius for the characters moving after the grid was made.
    static constexpr float kFrameTravel = 5.0f;

    // Without a clock Near answers false (the grid could not tell when it is out of date).
    explicit Actors(const platform::Time* clock = nullptr) noexcept : m_clock(clock) {}

    // Adds actor to the list when it is absent and maps its scene object to it.
    void Register(BaseActor& actor);
    // Removes actor and its mapping; nothing when it is not registered.
    void Unregister(const BaseActor& actor) noexcept;

    [[nodiscard]] KitRef<IBaseActor> Get(const ObjectRef& sceneObject) const override;
    bool Near(glm::vec3 position, float radius, std::vector<const platform::Object*>& out) override;
    // The registered actor of a scene object, or nullptr.
    [[nodiscard]] BaseActor* Find(const platform::Object* sceneObject) const noexcept;
    // The registered actor whose own collider is collider, or nullptr.
    [[nodiscard]] BaseActor* FindByCollider(const platform::Collider& collider) const noexcept;
    [[nodiscard]] std::span<BaseActor* const> List() const noexcept { return m_list; }

private:
    std::vector<BaseActor*> m_list;
    std::unordered_map<const platform::Object*, BaseActor*> m_bySceneObject;
    const platform::Time* m_clock;
    ActorGrid m_grid;
    std::vector<ActorGrid::Placed> m_placed;
    // The frame the grid was made in, and whether the list changed since.
    std::uint64_t m_gridFrame = 0;
    bool m_gridStale = true;
};

} // namespace kit
} // namespace kestrel::ai
