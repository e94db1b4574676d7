#pragma once
// BaseEffects: base of every component that shows short-lived effects (footsteps, hits, shell
// casings, muzzle flashes) as copies of template objects.
//
// A spawn shows a copy of the template in the world or under a parent, at once or after a delay;
// each copy switches itself off EffectLifetime seconds after it was switched on and goes back to
// the process-wide pool of its template (EffectPool), from which later spawns reuse it, the most
// recently pooled first. A template of none makes every spawn do nothing.
//
// After the frame's updates the first effects component to run ages the pool's copies, once per
// frame however many components exist. Disabling a component stops the delayed spawns it
// started; copies already shown are not affected.

#include "platform/core/Component.h"
#include "platform/core/Object.h"

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>
#include <vector>

namespace kestrel::platform {
class SceneObject;
class Transform;
} // namespace kestrel::platform

namespace kestrel::effects {

class BaseEffects : public platform::Component {
public:
    // Shows a copy of effectTemplate at a world position, detached from any parent.
    void Instantiate(const platform::Ref<platform::SceneObject>& effectTemplate, glm::vec3 position);
    // Shows a copy under parent at a local position and rotation.
    void InstantiateLocal(const platform::Ref<platform::SceneObject>& effectTemplate,
                          const platform::Ref<platform::Transform>& parent, glm::vec3 position, glm::quat rotation);
    // The same after delay seconds of game time, unless this component is disabled meanwhile.
    void InstantiateIn(float delay, const platform::Ref<platform::SceneObject>& effectTemplate, glm::vec3 position);
    void InstantiateLocallyIn(float delay, const platform::Ref<platform::SceneObject>& effectTemplate,
                              const platform::Ref<platform::Transform>& parent, glm::vec3 position, glm::quat rotation);
    // Switches off every active copy of the template and makes it reusable.
    static void Disable(const platform::Ref<platform::SceneObject>& effectTemplate);

    // The delayed spawns this component started that have not been tidied away yet.
    [[nodiscard]] std::size_t PendingSpawnCount() const noexcept { return _delayedSpawns.size(); }

protected:
    void AfterUpdate() override;
    void OnDisable() override;

private:
    // Takes a reusable copy from the pool, or makes one; shown and entered as active.
    platform::SceneObject& Activate(const platform::SceneObject& effectTemplate);

    std::vector<platform::RoutineId> _delayedSpawns;
};

} // namespace kestrel::effects
