#include "platform/render/Camera.h"

#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"

#include <vector>

namespace kestrel::platform {

namespace {

// Counts the moments cameras are shown or enabled. One count for the process: only the order of
// the moments matters, and every moment happens on the main thread within a frame's fixed order.
std::uint64_t g_shownMoments = 0;

} // namespace

void Camera::OnEnable() {
    m_shownOrder = ++g_shownMoments;
}

Camera* Camera::Current(const Engine& engine) noexcept {
    std::vector<Camera*> cameras;
    engine.FindAllComponents(cameras);
    Camera* seen = nullptr;
    for (Camera* camera : cameras) {
        if (!camera->IsEnabled()) {
            continue;
        }
        if (seen == nullptr || camera->priority > seen->priority ||
            (camera->priority == seen->priority && camera->m_shownOrder > seen->m_shownOrder)) {
            seen = camera;
        }
    }
    return seen;
}

void Camera::Register(ComponentRegistry& registry) {
    registry.Register<Camera>()
        .Field("fieldOfView", &Camera::fieldOfView)
        .Field("nearClip", &Camera::nearClip)
        .Field("farClip", &Camera::farClip)
        .Field("priority", &Camera::priority);
}

} // namespace kestrel::platform
