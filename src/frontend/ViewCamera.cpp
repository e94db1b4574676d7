/*
 * Picks the view for a frame and converts between world points and pixels. ChooseViewCamera fills
 * a ViewCamera in the engine's left-handed axes; View and Projection turn it into OpenGL matrices,
 * and ToScreen and RayThrough both build on those two, so they undo each other when given the same
 * screen size.
 */
#include "frontend/ViewCamera.h"

#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/kit/ThirdPersonCamera.h"
#include "platform/kit/ThirdPersonController.h"
#include "platform/render/Camera.h"

#include <glm/gtc/matrix_transform.hpp>

namespace kestrel::frontend {

namespace {

// The engine's axes (x right, y up, z forward) are left-handed; OpenGL's are right-handed with the
// camera looking along -z. Flipping z turns one into the other without mirroring the picture.
constexpr float kFlipZ = -1.0f;

} // namespace

glm::mat4 ViewCamera::View() const noexcept {
    const glm::mat4 flip = glm::scale(glm::mat4(1.0f), glm::vec3(1.0f, 1.0f, kFlipZ));
    const glm::vec3 position = glm::vec3(flip * glm::vec4(Position, 1.0f));
    const glm::vec3 forward = glm::vec3(flip * glm::vec4(Rotation * glm::vec3(0.0f, 0.0f, 1.0f), 0.0f));
    const glm::vec3 up = glm::vec3(flip * glm::vec4(Rotation * glm::vec3(0.0f, 1.0f, 0.0f), 0.0f));
    // The camera is mirrored into OpenGL's axes, and the trailing flip mirrors each world point
    // the same way before the look-at, so callers pass engine coordinates. With an unrotated
    // camera at the origin, (1, 0, 5) becomes (1, 0, -5): to the right and in front.
    return glm::lookAtRH(position, position + forward, up) * flip;
}

glm::mat4 ViewCamera::Projection(float aspect) const noexcept {
    return glm::perspective(glm::radians(FieldOfView), aspect, Near, Far);
}

std::optional<glm::vec2> ViewCamera::ToScreen(const glm::vec3& world, glm::vec2 screenSize) const noexcept {
    const glm::vec4 clip = Projection(screenSize.x / screenSize.y) * View() * glm::vec4(world, 1.0f);
    // w is the depth along the view; at or behind the camera the division would blow up or mirror
    // the point. Points beside the screen still give a position, outside its bounds.
    if (clip.w <= 1e-4f) {
        return std::nullopt;
    }
    const glm::vec2 ndc = glm::vec2(clip) / clip.w;
    return glm::vec2((ndc.x * 0.5f + 0.5f) * screenSize.x, (0.5f - ndc.y * 0.5f) * screenSize.y);
}

glm::vec3 ViewCamera::RayThrough(glm::vec2 pixel, glm::vec2 screenSize) const noexcept {
    // Pixel y grows downwards and NDC y upwards: pixel (0, 0) gives (-1, 1).
    const glm::vec2 ndc{pixel.x / screenSize.x * 2.0f - 1.0f, 1.0f - pixel.y / screenSize.y * 2.0f};
    const glm::mat4 inverse = glm::inverse(Projection(screenSize.x / screenSize.y) * View());
    // A point on the far plane, back in the engine's axes because the inverse undoes the flip too;
    // dividing by w undoes the perspective.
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
        // The on-foot camera's placement, without its walls: a scene without cameras is a test level.
        const auto behind = platform::ThirdPersonCamera::Behind(player->GetTransform().GetPosition(), player->cameraYaw,
                                                                ViewCamera::kFollowDistance, ViewCamera::kFollowHeight,
                                                                ViewCamera::kFollowLookHeight);
        view.Position = behind.Position;
        view.Rotation = behind.Rotation;
        return view;
    }
    // Position is still the default (0, 10, -15) here, so the view looks down at the origin and
    // the vector has a length to normalise.
    view.Rotation = glm::quatLookAtLH(glm::normalize(-view.Position), glm::vec3(0.0f, 1.0f, 0.0f));
    return view;
}

} // namespace kestrel::frontend
