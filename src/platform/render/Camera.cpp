#include "platform/render/Camera.h"

#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"

#include <vector>

namespace kestrel::platform {

Camera* Camera::Current(const Engine& engine) noexcept {
    std::vector<Camera*> cameras;
    engine.FindAllComponents(cameras);
    Camera* seen = nullptr;
    for (Camera* camera : cameras) {
        // Strictly higher: of equal priorities the first one keeps the view.
        if (camera->IsEnabled() && (seen == nullptr || camera->priority > seen->priority)) {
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
