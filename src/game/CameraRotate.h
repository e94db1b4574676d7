#pragma once
// CameraRotate: flies its camera once around a character, a showcase or intro orbit. At start the
// camera is placed behind the character (world axes) at distance and height, then turns about the
// vertical axis through the character, one full turn in duration seconds of game time, always
// looking at the character's head height; it stays where the turn ends.

#include "platform/core/Component.h"
#include "platform/core/Object.h"

#include <string_view>

namespace kestrel::platform {
class SceneObject;
}

namespace kestrel::game {

class CameraRotate final : public platform::Component {
public:
    static constexpr std::string_view kTypeName = "CameraRotate";

    // The orbited character (its object).
    platform::Ref<platform::SceneObject> player;
    // [Units: s]
    float duration = 3.0f;
    // [Units: m]
    float distance = 5.0f;
    // [Units: m]
    float height = 2.0f;
    // Run time: the orbit is going on.
    bool isRotating = false;
    // Run time. [Units: degrees per second]
    float rotationSpeed = 0.0f;

protected:
    void Start() override;

private:
    platform::Routine Orbit();
};

} // namespace kestrel::game
