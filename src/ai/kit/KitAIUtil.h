#pragma once
// kit::AIUtil: the kit's character, sight and navigation queries behind ai::AIUtil, on one
// engine's physics and navigation mesh. Owned by the ActorKit.
//
// FindActors asks the physics query tree of the characters' layer for the colliders
// (KitLayers::kCharacters) that touch the sphere, so its cost follows the characters near the
// point, not all of them; a character is found through its own collider (BaseActor::Collider),
// which must therefore sit on that layer. Results keep the physics' order.

#include "ai/world/AIUtil.h"

#include <array>
#include <vector>

namespace kestrel::platform {
class Collider;
class Engine;
class NavMesh;
class PhysicsSystem;
} // namespace kestrel::platform

namespace kestrel::ai::kit {

class Actors;

class AIUtil final : public ai::AIUtil {
public:
    // Threshold of the obstruction test of IsInSight.
    static constexpr float kSightObstructionThreshold = 0.4f;
    // How far past the target the obstruction ray reaches.
    static constexpr float kObstructionOvershoot = 0.5f;
    // How far GetClosestStandablePosition looks for the navigation mesh.
    static constexpr float kStandableDistance = 3.0f;
    // Colliders on the characters' layer one FindActors looks at, at most.
    static constexpr std::size_t kCharacterColliderCapacity = 1024;

    AIUtil(platform::Engine& engine, const kit::Actors& registry);

    using ai::AIUtil::FindActors;
    [[nodiscard]] std::span<const KitRef<IBaseActor>> Actors() const override {
        return {m_actors.data(), static_cast<std::size_t>(m_count)};
    }
    int FindActors(glm::vec3 position, float radius, bool ignoreDead, const IBaseActor* ignore) override;
    [[nodiscard]] bool IsInSight(const ai::Actor& actor, glm::vec3 target, float maxDistance, float fieldOfView,
                                 float obstacleObstructionDistance) override;
    [[nodiscard]] bool IsObstructed(glm::vec3 origin, glm::vec3 target, float threshold) override;
    [[nodiscard]] bool IsNavigationBlocked(glm::vec3 origin, glm::vec3 target) override;
    bool GetClosestStandablePosition(glm::vec3& position) override;
    void Path(std::unique_ptr<ai::NavigationPath>& path, glm::vec3 source, glm::vec3 target) override;

    // The sight test on its parts: top is the viewer's standing head point, headDirection where its
    // head faces.
    [[nodiscard]] bool IsInSightFrom(glm::vec3 top, glm::vec3 headDirection, glm::vec3 target, float maxDistance,
                                     float fieldOfView, float obstacleObstructionDistance);

private:
    [[nodiscard]] platform::PhysicsSystem* Physics() const noexcept;
    [[nodiscard]] platform::NavMesh* Navigation() const noexcept;

    platform::Engine* m_engine;
    const kit::Actors* m_registry;
    std::array<KitRef<IBaseActor>, kActorCapacity> m_actors{};
    int m_count = 0;
    std::vector<platform::Collider*> m_colliders;
};

} // namespace kestrel::ai::kit
