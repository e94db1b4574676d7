/*
 * Turns the model each frame, by a fixed step without a touch and by the first touch's movement
 * otherwise.
 */
#include "game/rotateGun.h"

#include "platform/core/Engine.h"
#include "platform/core/Transform.h"

namespace kestrel::game {

void rotateGun::Update() {
    const platform::Input& input = GetEngine().GetInput();
    platform::Transform& model = GetTransform();
    if (input.TouchCount() == 0) {
        model.Rotate(glm::vec3(0.0f, 0.5f, 0.0f));
        return;
    }
    touch = input.GetTouch(0);
    if (touch.Phase != platform::TouchPhase::Moved) {
        return;
    }
    // A drag of 30 pixels to the right gives -(0.1 × 30) = -3°.
    rotationY =
        glm::angleAxis(glm::radians(-(rotateSpeedModifier * touch.DeltaPosition.x)), glm::vec3(0.0f, 1.0f, 0.0f));
    // The new turn stands on the left, which applies it about the world axis however the model is
    // tilted.
    model.SetRotation(rotationY * model.GetRotation());
}

} // namespace kestrel::game
