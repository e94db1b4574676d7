/*
 * Keeps a character's crouch state, cover and pose height in step, and reports changes to the
 * listeners and the cover provider. The cover and the crouch command decide the pose in
 * UpdatePose, and UpdateHeight then turns the pose into a height and a capsule size, so the pose
 * must be updated first. The crouch command lasts until SpendCommands or Stop clears it.
 */
#include "platform/kit/PostureAndCover.h"

#include "platform/core/SceneObject.h"
#include "platform/kit/CharacterListener.h"
#include "platform/kit/CharacterMotor.h"
#include "platform/kit/CoverProvider.h"
#include "platform/kit/KitQueries.h"
#include "platform/kit/MotorMath.h"
#include "platform/physics/CapsuleCollider.h"

#include <algorithm>
#include <glm/geometric.hpp>

namespace kestrel::platform {

namespace {

// A character farther than this from the point where it took cover has left the cover. [m]
constexpr float kCoverLeaveDistance = 1.0f;

} // namespace

void PostureAndCover::UseCapsule(CapsuleCollider* capsule, float standingHeight) noexcept {
    if (capsule != nullptr) {
        m_capsule = capsule;
        // These authored values stay the base for every later resize, so repeated crouching does
        // not accumulate error.
        m_capsuleHeight = capsule->height;
        m_capsuleCenterY = capsule->center.y;
    }
    m_currentHeight = standingHeight;
}

void PostureAndCover::TakeCover(const CharacterMotor& motor) {
    if (m_inCover || m_coverProvider == nullptr) {
        return;
    }
    CoverPlacement cover;
    if (m_coverProvider->FindCover(motor, cover)) {
        EnterCover(motor, cover);
    }
}

void PostureAndCover::EnterCover(const CharacterMotor& motor, const CoverPlacement& cover) {
    m_cover = cover;
    m_inCover = true;
    Transform& placement = motor.GetTransform();
    placement.SetPosition(cover.Position);
    // A cover without a usable horizontal direction leaves the character's rotation as it was.
    if (const glm::vec3 facing = detail::HorizontalUnit(cover.Forward); glm::length(facing) > 0.0f) {
        placement.SetEulerAngles({0.0f, detail::CompassAngle(facing), 0.0f});
    }
    // Listeners get a copy, because one that makes the character leave cover resets m_cover during
    // the dispatch.
    const CoverPlacement taken = m_cover;
    DispatchToListeners(motor.GetSceneObject(), [&](CharacterListener& listener) { listener.OnEnterCover(taken); });
}

void PostureAndCover::LeaveCover(const CharacterMotor& motor) {
    if (!m_inCover) {
        return;
    }
    // Cleared before anyone is told, so a nested LeaveCover from a listener or the provider
    // returns at the check above.
    m_inCover = false;
    m_cover = CoverPlacement{};
    if (motor.HasOwner()) {
        DispatchToListeners(motor.GetSceneObject(), [](CharacterListener& listener) { listener.OnLeaveCover(); });
    }
    if (m_coverProvider != nullptr) {
        m_coverProvider->OnCoverLeft(motor);
    }
}

void PostureAndCover::UpdatePose(bool aiming) noexcept {
    // Aiming lifts only the crouch that a low cover causes; a crouch command still holds the
    // character down.
    m_crouching = m_crouchCommand || (m_inCover && !m_cover.IsTall && !aiming);
}

void PostureAndCover::LeaveCoverIfMovedAway(const CharacterMotor& motor) {
    if (m_inCover &&
        glm::length(detail::Horizontal(motor.GetTransform().GetPosition() - m_cover.Position)) > kCoverLeaveDistance) {
        LeaveCover(motor);
    }
}

void PostureAndCover::UpdateHeight(const SceneObject& character, bool rolling, float standingHeight,
                                   float crouchHeight) {
    m_currentHeight = m_crouching || rolling ? crouchHeight : standingHeight;
    // The reported height starts at -1, so the first update reports even a character that simply
    // stands.
    if (m_currentHeight == m_reportedHeight) {
        return;
    }
    m_reportedHeight = m_currentHeight;
    if (CapsuleCollider* capsule = m_capsule.Get(); capsule != nullptr && m_capsuleHeight > 0.0f) {
        // Scale the authored capsule with the pose, keeping its bottom at the feet.
        const float height = std::max(m_capsuleHeight * m_currentHeight / standingHeight, 2.0f * capsule->radius);
        capsule->height = height;
        // The centre drops by half the lost height. A capsule 2.0 high centred at 1.0, halved to
        // 1.0, gets its centre at 0.5, so its bottom stays at 0. The lower limit of two radii
        // above keeps room for both end caps.
        capsule->center.y = m_capsuleCenterY - (m_capsuleHeight - height) * 0.5f;
    }
    const float height = m_currentHeight;
    DispatchToListeners(character, [&](CharacterListener& listener) { listener.OnCurrentHeight(height); });
}

void PostureAndCover::Stop(const CharacterMotor& motor) {
    LeaveCover(motor);
    m_crouching = false;
    m_crouchCommand = false;
}

} // namespace kestrel::platform
