#pragma once
// PostureAndCover: how a character stands — the CharacterMotor's part for crouching and standing,
// the height of the current pose (told to the CharacterListeners, and the CapsuleCollider resized
// to it), and taking and leaving cover through the CoverProvider. Owned by value by the motor,
// which passes itself in where the provider or the listeners must hear of the character, and its
// height settings at each call.

#include "platform/core/Object.h"
#include "platform/kit/CoverPlacement.h"

namespace kestrel::platform {

class CapsuleCollider;
class CharacterMotor;
class CoverProvider;
class SceneObject;

class PostureAndCover {
public:
    // At creation: the capsule to resize (nullptr: none), as authored for standingHeight.
    void UseCapsule(CapsuleCollider* capsule, float standingHeight) noexcept;

    // --- Commands (for the current frame).

    void Crouch() noexcept { m_crouchCommand = true; }
    // Asks the provider for cover and takes it at once when it answers (not while in cover).
    void TakeCover(const CharacterMotor& motor);
    // Leaves the cover taken, if any, and tells the listeners and the provider.
    void LeaveCover(const CharacterMotor& motor);

    // --- The frame, in the motor's order.

    // Crouched on command, and behind a low cover unless aiming over it.
    void UpdatePose(bool aiming) noexcept;
    // A character that moved off its cover's standing point has left the cover.
    void LeaveCoverIfMovedAway(const CharacterMotor& motor);
    // Sets the pose's height (a roll is crouched) and tells it when it changed.
    void UpdateHeight(const SceneObject& character, bool rolling, float standingHeight, float crouchHeight);
    void SpendCommands() noexcept { m_crouchCommand = false; }
    // Leaves cover and stands, for a dead character.
    void Stop(const CharacterMotor& motor);

    // --- Queries.

    [[nodiscard]] bool IsCrouching() const noexcept { return m_crouching; }
    [[nodiscard]] const CoverPlacement* Cover() const noexcept { return m_inCover ? &m_cover : nullptr; }
    [[nodiscard]] float CurrentHeight() const noexcept { return m_currentHeight; }

    // --- Seams.

    // Borrowed; nullptr clears it.
    void SetCoverProvider(CoverProvider* provider) noexcept { m_coverProvider = provider; }

private:
    void EnterCover(const CharacterMotor& motor, const CoverPlacement& cover);

    bool m_crouchCommand = false; // this frame's command
    bool m_crouching = false;
    bool m_inCover = false;
    CoverPlacement m_cover;

    float m_currentHeight = 0.0f;
    float m_reportedHeight = -1.0f;
    Ref<CapsuleCollider> m_capsule;
    float m_capsuleHeight = 0.0f;
    float m_capsuleCenterY = 0.0f;

    CoverProvider* m_coverProvider = nullptr;
};

} // namespace kestrel::platform
