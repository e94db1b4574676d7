/*
 * Moves a camera in a circle with a routine that advances once per frame. Start derives the
 * turning speed and places the camera, then Orbit turns it by each frame's share of the angle
 * until the duration has passed.
 */
#include "game/CameraRotate.h"

#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"

#include <glm/gtc/quaternion.hpp>

namespace kestrel::game {

void CameraRotate::Start() {
    // Orbit reads this speed, so it is set before the routine starts: 360 degrees over 3 s gives
    // 120 per second.
    rotationSpeed = 360.0f / duration;
    if (const platform::SceneObject* target = player.Get()) {
        GetTransform().SetPosition(target->GetTransform().GetPosition() + glm::vec3(0.0f, height, -distance));
    }
    StartRoutine(Orbit());
}

platform::Routine CameraRotate::Orbit() {
    isRotating = true;
    float elapsed = 0.0f;
    while (elapsed < duration) {
        const float dt = GetEngine().GetTime().DeltaTime();
        if (const platform::SceneObject* target = player.Get()) {
            const glm::vec3 centre = target->GetTransform().GetPosition();
            const glm::quat turn = glm::angleAxis(glm::radians(rotationSpeed * dt), glm::vec3(0.0f, 1.0f, 0.0f));
            platform::Transform& camera = GetTransform();
            // Turns the offset from the character, not the position itself, which would circle the
            // world origin.
            camera.SetPosition(centre + turn * (camera.GetPosition() - centre));
            camera.SetRotation(turn * camera.GetRotation());
            camera.LookAt(centre + glm::vec3(0.0f, height, 0.0f));
        }
        elapsed += dt;
        co_await platform::NextFrame{};
    }
    isRotating = false;
}

} // namespace kestrel::game
