#include "frontend/ViewCamera.h"

#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/kit/ThirdPersonController.h"
#include "platform/render/Camera.h"

#include <glm/gtc/matrix_transform.hpp>

namespace kestrel::frontend {

namespace {

// The engine's axes (x right, y up, z forward) are left-handed; OpenGL's are right-handed with the
// camera looking along -z. Flipping z turns one into the other without mirroring the picture.
constexpr float kFlipZ = -1.0f;

// Forward (+z) towards to, up as close to world up as it can be (as Transform::LookAt turns).
glm::quat LookRotation(const glm::vec3& from, const glm::vec3& to) {
    const glm::vec3 forward = glm::normalize(to - from);
    const glm::vec3 right = glm::normalize(glm::cross(glm::vec3(0.0f, 1.0f, 0.0f), forward));
    const glm::vec3 up = glm::cross(forward, right);
    return glm::quat_cast(glm::mat3(right, up, forward));
}

} // namespace

glm::mat4 ViewCamera::View() const noexcept {
    const glm::mat4 flip = glm::scale(glm::mat4(1.0f), glm::vec3(1.0f, 1.0f, kFlipZ));
    const glm::vec3 position = glm::vec3(flip * glm::vec4(Position, 1.0f));
    const glm::vec3 forward = glm::vec3(flip * glm::vec4(Rotation * glm::vec3(0.0f, 0.0f, 1.0f), 0.0f));
    const glm::vec3 up = glm::vec3(flip * glm::vec4(Rotation * glm::vec3(0.0f, 1.0f, 0.0f), 0.0f));
    return glm::lookAtRH(position, position + forward, up) * flip;
}

glm::mat4 ViewCamera::Projection(float aspect) const noexcept {
    return glm::perspective(glm::radians(FieldOfView), aspect, Near, Far);
}

std::optional<glm::vec2> ViewCamera::ToScreen(const glm::vec3& world, glm::vec2 screenSize) const noexcept {
    const glm::vec4 clip = Projection(screenSize.x / screenSize.y) * View() * glm::vec4(world, 1.0f);
    if (clip.w <= 1e-4f) {
        return std::nullopt;
    }
    const glm::vec2 ndc = glm::vec2(clip) / clip.w;
    return glm::vec2((ndc.x * 0.5f + 0.5f) * screenSize.x, (0.5f - ndc.y * 0.5f) * screenSize.y);
}

glm::vec3 ViewCamera::RayThrough(glm::vec2 pixel, glm::vec2 screenSize) const noexcept {
    const glm::vec2 ndc{pixel.x / screenSize.x * 2.0f - 1.0f, 1.0f - pixel.y / screenSize.y * 2.0f};
    const glm::mat4 inverse = glm::inverse(Projection(screenSize.x / screenSize.y) * View());
    const glm::vec4 far = inverse * glm::vec4(ndc, 1.0f, 1.0f);
    return glm::normalize(glm::vec3(far) / far.w - Position);
}

ViewCamera ChooseViewCamera(platform::Engine& engine) {
    ViewCamera view;
    if (const platform::Camera* camera = platform::Camera::Current(engine)) {
        const platform::Transform& transform = camera->GetTransform();
        view.Position = transform.GetPosition();
        view.Rotation = transform.GetRotation();
        view.FieldOfView = camera->fieldOfView;
        view.Near = camera->nearClip;
        view.Far = camera->farClip;
        return view;
    }
    if (const auto* player = engine.FindAnyComponent<platform::ThirdPersonController>()) {
        const glm::vec3 feet = player->GetTransform().GetPosition();
        const glm::vec3 centre = feet + glm::vec3(0.0f, 0.9f, 0.0f);
        const glm::quat yaw = glm::angleAxis(glm::radians(player->cameraYaw), glm::vec3(0.0f, 1.0f, 0.0f));
        view.Position = centre + yaw * glm::vec3(0.0f, ViewCamera::kFollowHeight, -ViewCamera::kFollowDistance);
        view.Rotation = LookRotation(view.Position, centre);
        return view;
    }
    view.Rotation = LookRotation(view.Position, glm::vec3(0.0f));
    return view;
}

} // namespace kestrel::frontend
