#pragma once
// rotateGun: turns a showcase model (the weapon shop's gun) slowly on its own, and by horizontal
// finger drags while a finger is on the screen. Per frame, not per second: without a touch the
// model turns 0.5° about its own vertical axis; a moving first touch turns it by
// −rotateSpeedModifier × the touch's horizontal movement (pixels) degrees about the world
// vertical axis. A touch that rests, begins or ends does nothing.

#include "platform/core/Component.h"
#include "platform/core/Input.h"

#include <glm/gtc/quaternion.hpp>
#include <glm/vec2.hpp>
#include <string_view>

namespace kestrel::game {

class rotateGun final : public platform::Component {
public:
    static constexpr std::string_view kTypeName = "rotateGun";

    // Run time: the last touch read.
    platform::Touch touch;
    // Not used by the code.
    glm::vec2 touchPosition{0.0f};
    // Run time: the last drag's turn.
    glm::quat rotationY{1.0f, 0.0f, 0.0f, 0.0f};
    // Degrees per pixel of drag.
    float rotateSpeedModifier = 0.1f;

protected:
    void Update() override;
};

} // namespace kestrel::game
