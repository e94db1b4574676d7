/*
 * Pushes the entering collider's rigid body, if it has one, then blackens the linked car whether
 * or not anything was pushed.
 */
#include "game/ForceArea.h"

#include "game/detail/SafeNormalize.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/physics/Collider.h"
#include "platform/physics/RigidBody.h"
#include "platform/render/Renderer.h"

namespace kestrel::game {

void ForceArea::OnContactBegin(platform::Collider& other) {
    if (platform::RigidBody* body = other.AttachedBody()) {
        // Only the direction's heading counts: (0, 2, 0) with strength 10 gives an impulse of (0,
        // 10, 0).
        body->AddImpulse(detail::SafeNormalize(forceDirection) * forceStrength);
    }
    platform::SceneObject* target = car.Get();
    // An unset car and a car without a Renderer end in the same log line.
    platform::Renderer* renderer = target != nullptr ? target->FindComponent<platform::Renderer>() : nullptr;
    if (renderer == nullptr) {
        GetEngine().GetLog().Error("Renderer component not found on the CAR GameObject.");
        return;
    }
    renderer->GetMaterial().SetColor({0.0f, 0.0f, 0.0f, 1.0f});
}

} // namespace kestrel::game
