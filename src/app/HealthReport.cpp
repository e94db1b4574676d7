/*
 * Answers each hit by reading the health component on the same object; an object without one logs
 * nothing.
 */
#include "app/HealthReport.h"

#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/kit/CharacterHealth.h"

#include <cmath>
#include <fmt/format.h>

namespace kestrel::app {

void HealthReport::OnHit(const platform::Hit& /*hit*/) {
    const auto* health = GetSceneObject().FindComponent<platform::CharacterHealth>();
    if (health == nullptr) {
        return;
    }
    // Halves round away from zero: 0.5 logs as 1, 0.4 as 0.
    GetEngine().GetLog().Info(
        fmt::format("{} health {}", GetSceneObject().GetName(), static_cast<int>(std::lround(health->Health))));
}

} // namespace kestrel::app
