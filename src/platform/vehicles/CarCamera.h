#pragma once
// CarCamera: the driving camera. Every frame, after the car has moved, it closes on a point behind
// and above the car it follows and looks at the car's roof. When it is shown it starts at that
// point.
// Scene data: "target" (the car's transform), "distance", "height", "closing" (share of the gap
// closed per second, 0 to 1 per frame at most).

#include "platform/core/Component.h"
#include "platform/core/Object.h"

#include <string_view>

namespace kestrel::platform {

class ComponentRegistry;
class SceneObject;

class CarCamera final : public Component {
public:
    static constexpr std::string_view kTypeName = "CarCamera";

    // The car followed (its object).
    Ref<SceneObject> target;
    // [Units: m]
    float distance = 7.0f;
    // [Units: m]
    float height = 3.0f;
    // [Units: 1/s]
    float closing = 5.0f;

    static void Register(ComponentRegistry& registry);

protected:
    void OnEnable() override;
    void AfterUpdate() override;

private:
    // Moves share (0 to 1) of the way to the point behind the car and looks at the car.
    void Close(float share);
};

} // namespace kestrel::platform
