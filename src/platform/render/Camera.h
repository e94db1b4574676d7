#pragma once
// A camera: the scene is seen from its object, looking along the object's forward axis (+z) with
// its up axis up. The shown camera object that comes first in the scene is the one the window
// draws from; missions switch cameras by showing and hiding their objects. Headless nothing is
// drawn; the fields are kept for tests and the window.
//
// Scene data: "fieldOfView" (vertical, degrees), "nearClip", "farClip" (metres).

#include "platform/core/Component.h"

#include <string_view>

namespace kestrel::platform {

class ComponentRegistry;
class Engine;

class Camera final : public Component {
public:
    static constexpr std::string_view kTypeName = "Camera";

    float fieldOfView = 60.0f;
    float nearClip = 0.3f;
    float farClip = 1000.0f;

    // The first enabled camera on a shown object (active scene first, then the persistent one),
    // or nullptr.
    [[nodiscard]] static Camera* Current(const Engine& engine) noexcept;

    static void Register(ComponentRegistry& registry);
};

} // namespace kestrel::platform
