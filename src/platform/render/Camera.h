#pragma once
// A camera: the scene is seen from its object, looking along the object's forward axis (+z) with
// its up axis up. Headless nothing is drawn; the fields are kept for tests and the window.
//
// Which camera is seen (Current): among the enabled cameras on shown objects, the one with the
// highest priority; of equal priorities the one that comes first (active scene first, then the
// persistent one, each in creation order). Missions switch cameras by showing and hiding their
// objects; a cut-scene camera with a higher priority takes over while it is shown, even when the
// on-foot camera stays shown beside it, and gives the view back when it is hidden.
//
// Scene data: "fieldOfView" (vertical, degrees), "nearClip", "farClip" (metres), "priority".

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
    int priority = 0;

    // The camera seen now (the rule above), or nullptr when no shown camera is enabled.
    [[nodiscard]] static Camera* Current(const Engine& engine) noexcept;

    static void Register(ComponentRegistry& registry);
};

} // namespace kestrel::platform
