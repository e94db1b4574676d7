#include "platform/kit/ThirdPersonCamera.h"

#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/kit/KitLayers.h"
#include "platform/kit/KitQueries.h"
#include "platform/kit/ThirdPersonController.h"
#include "platform/physics/PhysicsSystem.h"

#include <algorithm>
#include <glm/geometric.hpp>

namespace kestrel::platform {

namespace {

// Nearer than this to the look point the view would sit inside the character's head. [m]
constexpr float kNearest = 0.5f;

} // namespace

ThirdPersonCamera::Placement ThirdPersonCamera::Behind(glm::vec3 feet, float yaw, float distance, float height,
                                                       float lookHeight) noexcept {
    Placement placement;
    placement.LookPoint = feet + glm::vec3(0.0f, lookHeight, 0.0f);
    placement.Position = placement.LookPoint + detail::CompassVector(yaw) * -distance + glm::vec3(0.0f, height, 0.0f);
    // Left-handed: forward is +z, as the engine's axes.
    placement.Rotation =
        glm::quatLookAtLH(glm::normalize(placement.LookPoint - placement.Position), glm::vec3(0.0f, 1.0f, 0.0f));
    return placement;
}

void ThirdPersonCamera::OnEnable() {
    // Shown again (after a car ride or a cut-scene): at its place before anything draws it.
    Follow();
}

void ThirdPersonCamera::Start() {
    const SceneObject* followed = target.Get();
    if (followed == nullptr) {
        return;
    }
    if (auto* controller = followed->FindComponent<ThirdPersonController>()) {
        controller->cameraYaw = followed->GetTransform().GetEulerAngles().y;
    }
    Follow();
}

void ThirdPersonCamera::AfterUpdate() {
    Follow();
}

void ThirdPersonCamera::Follow() {
    SceneObject* followed = target.Get();
    if (followed == nullptr) {
        return;
    }
    const Transform& body = followed->GetTransform();
    const ThirdPersonController* controller = ControllerOf(*followed);
    const float yaw = controller != nullptr ? controller->cameraYaw : body.GetEulerAngles().y;
    Placement placement = Behind(body.GetPosition(), yaw, distance, height, lookHeight);
    // The world as it was last synced: the city's walls do not move, and the query must not sync
    // the world at a moment of the frame where nothing else would.
    if (PhysicsSystem* physics = GetEngine().GetSystem<PhysicsSystem>()) {
        const glm::vec3 back = placement.Position - placement.LookPoint;
        const float length = glm::length(back);
        if (length > kNearest) {
            const glm::vec3 direction = back / length;
            if (const auto wall =
                    physics->World().Raycast(placement.LookPoint, direction, length, KitLayers::kGeometry, false)) {
                const float reach = std::max(wall->Distance - kWallClearance, kNearest);
                placement.Position = placement.LookPoint + direction * reach;
            }
        }
    }
    Transform& camera = GetTransform();
    camera.SetPosition(placement.Position);
    camera.SetRotation(placement.Rotation);
}

const ThirdPersonController* ThirdPersonCamera::ControllerOf(SceneObject& followed) {
    if (m_found.of.Get() != &followed) {
        m_found.of = &followed;
        m_found.controller = {};
    }
    return m_found.controller.Get(followed, [&] { return followed.FindComponent<ThirdPersonController>(); });
}

void ThirdPersonCamera::Register(ComponentRegistry& registry) {
    registry.Register<ThirdPersonCamera>()
        .Field("target", &ThirdPersonCamera::target)
        .Field("distance", &ThirdPersonCamera::distance)
        .Field("height", &ThirdPersonCamera::height)
        .Field("lookHeight", &ThirdPersonCamera::lookHeight);
}

} // namespace kestrel::platform
