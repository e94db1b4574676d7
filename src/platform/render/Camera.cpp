#include "platform/render/Camera.h"

#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"

#include <vector>

namespace kestrel::platform {

Camera* Camera::Current(const Engine& engine) noexcept {
    std::vector<Camera*> cameras;
    engine.FindAllComponents(cameras);
    for (Camera* camera : cameras) {
        if (camera->IsEnabled()) {
            return camera;
        }
    }
    return nullptr;
}

void Camera::Register(ComponentRegistry& registry) {
    registry.Register<Camera>()
        .Field("fieldOfView", &Camera::fieldOfView)
        .Field("nearClip", &Camera::nearClip)
        .Field("farClip", &Camera::farClip);
}

} // namespace kestrel::platform
