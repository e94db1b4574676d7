#pragma once
// A camera: the scene is seen from its object, looking along the object's forward axis (+z) with
// its up axis up. Headless nothing is drawn; the fields are kept for tests and the window.
//
// Which camera is seen (Current): among the enabled cameras on shown objects, the one with the
// highest priority; of equal priorities the one shown last (shown or enabled; at a scene's load,
// the one created last). Missions switch cameras by showing and hiding their objects: a cut-scene
// camera with a higher priority takes over while it is shown, even when the on-foot camera stays
// shown beside it, and gives the view back when it is hidden; of two game cameras left shown at
// once (getting in and out of the car at once), the one shown last keeps the view.
//
// Scene data: "fieldOfView" (vertical, degrees), "nearClip", "farClip" (metres), "priority".

#include "platform/core/Component.h"

#include <cstdint>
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

protected:
    void OnEnable() override;

private:
    // When it was last shown or enabled, in the process's order of such moments.
    std::uint64_t m_shownOrder = 0;
};

} // namespace kestrel::platform
