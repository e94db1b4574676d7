#pragma once
// kit::Util: the kit's scene queries behind ai::Util — positions of scene objects, the first
// static-geometry hit on a line, and the cover overlap into the shared 256-collider buffer
// (Util.Colliders). Owned by the ActorKit of one engine; queries go to that engine's physics.

#include "ai/world/Util.h"
#include "platform/physics/LayerMask.h"

#include <array>
#include <span>

namespace kestrel::platform {
class Collider;
class Engine;
class PhysicsSystem;
} // namespace kestrel::platform

namespace kestrel::ai::kit {

class Util final : public ai::Util {
public:
    // At most this many static hits are stepped over (too near, or the ignored object) per query.
    static constexpr int kMaxSkippedHits = 16;

    explicit Util(platform::Engine& engine) noexcept : m_engine(&engine) {}

    [[nodiscard]] glm::vec3 GetPosition(const platform::Object& sceneObject) const override;
    glm::vec3 GetClosestStaticHit(glm::vec3 origin, glm::vec3 target, float minDistance,
                                  const ObjectRef& ignore) override;
    int OverlapCovers(glm::vec3 position, float radius) override;
    [[nodiscard]] std::span<const ObjectRef> Colliders() const override {
        return {m_objects.data(), static_cast<std::size_t>(m_count)};
    }
    float RandomRange(float min, float max) override;
    int RandomRange(int min, int maxExclusive) override;
    // The colliders themselves of the last cover overlap (same order as Colliders()).
    [[nodiscard]] std::span<platform::Collider* const> ColliderComponents() const noexcept {
        return {m_colliders.data(), static_cast<std::size_t>(m_count)};
    }

    // The engine's physics, or nullptr when it has none.
    [[nodiscard]] platform::PhysicsSystem* Physics() const noexcept;

private:
    platform::Engine* m_engine;
    std::array<platform::Collider*, kColliderCapacity> m_colliders{};
    std::array<ObjectRef, kColliderCapacity> m_objects{};
    int m_count = 0;
};

} // namespace kestrel::ai::kit
