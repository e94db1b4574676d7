/*
 * Each frame Update rebuilds the ray, casts it, fits the two-point line to the result and, when a
 * Target was struck, triggers it before running the listeners. A missing line drawing only loses
 * the visible beam; detection still works.
 */
#include "game/Laser.h"

#include "game/Target.h"
#include "game/detail/SafeNormalize.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/Collider.h"
#include "platform/physics/LayerMask.h"
#include "platform/physics/PhysicsSystem.h"

#include <fmt/format.h>

namespace kestrel::game {

void Laser::Start() {
    if (platform::LineDrawing* line = lineRenderer.Get()) {
        line->SetPositionCount(2);
    }
}

void Laser::Update() {
    platform::Engine& engine = GetEngine();
    const platform::Transform& transform = GetTransform();
    ray.Origin = transform.GetPosition();
    ray.Direction = detail::SafeNormalize(transform.Forward());
    // Cleared first, so that without a physics system no hit from an earlier frame survives.
    rayHit.reset();
    if (platform::PhysicsSystem* physics = engine.GetSystem<platform::PhysicsSystem>()) {
        // ignoreMask names the layers to skip while the cast takes the layers to test, hence the
        // inversion: an ignoreMask of 4 clears bit 2 and leaves the others set.
        const auto mask = ~static_cast<platform::LayerMask>(ignoreMask);
        rayHit = physics->Raycast(ray.Origin, ray.Direction, laserDistance, mask);
    }
    platform::LineDrawing* line = lineRenderer.Get();
    if (line != nullptr) {
        line->SetPosition(0, ray.Origin);
    }
    if (!rayHit) {
        if (line != nullptr) {
            line->SetPosition(1, ray.Origin + transform.Forward() * laserDistance);
        }
        return;
    }
    if (line != nullptr) {
        line->SetPosition(1, rayHit->Point);
    }
    platform::Collider* hit = rayHit->Collider.Get();
    // A hit without a Target still shortens the beam but triggers nothing.
    Target* target = hit != nullptr ? hit->GetSceneObject().FindComponent<Target>() : nullptr;
    if (target == nullptr) {
        return;
    }
    // Runs again on every frame the beam rests on the target, not just at first contact.
    target->Hit();
    for (const platform::ButtonBinding& listener : OnHitTarget) {
        // A listener that fails is logged and the loop carries on with the next.
        if (const platform::Status ran = platform::RunBinding(engine, listener); !ran) {
            engine.GetLog().Error(
                fmt::format("Laser on \"{}\": OnHitTarget: {}", GetSceneObject().GetName(), ran.Message()));
        }
    }
}

} // namespace kestrel::game
