/*
 * Follows an object by covering a share of the gap to a point behind and above it, then turning to
 * face it. OnEnable asks for the whole gap and AfterUpdate for a part scaled by frame time.
 */
#include "platform/vehicles/CarCamera.h"

#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"

#include <algorithm>
#include <glm/geometric.hpp>

namespace kestrel::platform {

void CarCamera::OnEnable() {
    // Shown when the player gets in: it starts at its place instead of flying in from wherever it
    // was left.
    Close(1.0f);
}

void CarCamera::AfterUpdate() {
    // With closing 5, a frame of 0.02 s covers a tenth of the gap; one of 0.25 s would give 1.25,
    // and the clamp stops it from overshooting.
    Close(std::clamp(closing * GetEngine().GetTime().DeltaTime(), 0.0f, 1.0f));
}

void CarCamera::Close(float share) {
    const SceneObject* followed = target.Get();
    if (followed == nullptr) {
        return;
    }
    const Transform* car = &followed->GetTransform();
    glm::vec3 behind = car->Forward();
    behind.y = 0.0f;
    // A car pointing straight up or down has no heading once flattened, and normalizing a zero
    // vector would give NaN.
    behind = glm::length(behind) > 1e-4f ? glm::normalize(behind) : glm::vec3(0.0f, 0.0f, 1.0f);
    const glm::vec3 wanted = car->GetPosition() - behind * distance + glm::vec3(0.0f, height, 0.0f);
    Transform& camera = GetTransform();
    camera.SetPosition(camera.GetPosition() + (wanted - camera.GetPosition()) * share);
    camera.LookAt(car->GetPosition() + glm::vec3(0.0f, 1.0f, 0.0f));
}

void CarCamera::Register(ComponentRegistry& registry) {
    registry.Register<CarCamera>()
        .Field("target", &CarCamera::target)
        .Field("distance", &CarCamera::distance)
        .Field("height", &CarCamera::height)
        .Field("closing", &CarCamera::closing);
}

} // namespace kestrel::platform
