#pragma once
// CharacterLocomotion: where a character goes and which way it faces — the CharacterMotor's part
// for move targets and their navigation paths, free movement, rolls, the look target and turning
// the body, and the path queries. Owned by value by the motor, which passes in the character's
// Transform, the scene's PhysicsSystem (for its navigation mesh and the ground) and its own
// settings at each call; the part keeps no reference to any of them.

#include "platform/navigation/NavMeshPath.h"

#include <cstddef>
#include <functional>
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>
#include <optional>

namespace kestrel::platform {

class Animator;
class NavMesh;
class PhysicsSystem;
class ReplanBudget;
class Transform;

class CharacterLocomotion {
public:
    // How near to the target a path must end to count as reaching it. [Units: m]
    static constexpr float kReachTolerance = 1.0f;
    // A far target's path is planned again once the target moved by this share of the distance
    // to it: a path to a point 50 m away is still good when the point moved 1 m.
    static constexpr float kReplanShare = 0.1f;
    // How far above and below the feet the ground is looked for after a move. [Units: m]
    static constexpr float kGroundProbeUp = 0.5f;
    static constexpr float kGroundProbeDown = 1.0f;

    // The motor's settings that pace a frame's move (scene data, so read anew every frame).
    struct Pace {
        float Speed = 0.0f;      // metres per second at magnitude 1
        float PoseFactor = 1.0f; // speed factor of the current pose
        float RepathDistance = 0.0f;
        float RollDistance = 0.0f;
        float RollDuration = 0.0f;
    };

    // --- Commands (for the current frame).

    // Keeps target for this frame; plans a new path when it moved by more than repathDistance.
    void MoveTo(glm::vec3 target, float magnitude, float repathDistance, const Transform& body,
                const NavMesh* navigation);
    void Move(glm::vec3 direction, float magnitude, float minDuration, bool slowedDown) noexcept;
    void Look(glm::vec3 position) noexcept { m_lookCommand = position; }
    // A roll can start now toward the compass angle.
    [[nodiscard]] bool CanRoll(float angle, float rollDuration) const noexcept;
    void StartRoll(float angle, float rollDuration) noexcept;

    // --- The frame, in the motor's order.

    // Drops a move target that was not given again this frame and tells the callback.
    void DropUnrenewedMoveTarget();
    // The body turns to aim when there is one this frame, else to the look command.
    void UpdateLookTarget(const std::optional<glm::vec3>& aim) noexcept;
    // Rolls, follows the move target or moves freely, then puts the feet on the ground. A path
    // whose target moved by more than the re-plan distance — and by more than kReplanShare of the
    // way left to it — is planned again when replans (the scene's, shared; nullptr: no limit)
    // allows it this frame, else in a later frame (see ReplanBudget::kMostHeldFrames).
    void UpdateMovement(float delta, const Pace& pace, Transform& body, PhysicsSystem* physics,
                        const NavMesh* navigation, ReplanBudget* replans, Animator* animator);
    void TurnBody(float delta, float turnSpeed, Transform& body) noexcept;
    void SpendCommands() noexcept;
    // Ends every move, for a dead character.
    void Stop() noexcept;
    // Forgets the move target, for a disabled character.
    void ForgetMoveTarget() noexcept;

    // --- Queries.

    [[nodiscard]] bool IsRolling() const noexcept { return m_rollLeft > 0.0f; }
    [[nodiscard]] glm::vec3 MoveDirection(const Transform& body) const noexcept;
    [[nodiscard]] float CurrentSpeed() const noexcept { return m_currentSpeed; }
    [[nodiscard]] glm::vec3 BodyLookTarget(const Transform& body) const noexcept;
    [[nodiscard]] glm::vec3 HeadDirection(glm::vec3 headPosition, const Transform& body) const noexcept;
    [[nodiscard]] bool HasMoveTarget() const noexcept { return m_moveTarget.has_value(); }
    [[nodiscard]] std::optional<glm::vec3> MoveTarget() const noexcept { return m_moveTarget; }
    [[nodiscard]] float MovePathLength(glm::vec3 position) const noexcept;
    [[nodiscard]] bool CanMoveTo(glm::vec3 from, glm::vec3 target, const NavMesh* navigation) const;
    [[nodiscard]] bool CanMoveToAvoiding(glm::vec3 from, glm::vec3 target, glm::vec3 avoidTarget, float distance,
                                         const NavMesh* navigation) const;

    // --- Seams.

    void SetMoveTargetDroppedCallback(std::function<void()> callback) { m_onMoveTargetDropped = std::move(callback); }

private:
    struct Movement {
        glm::vec3 Direction{0.0f};
        float Magnitude = 0.0f;
        float TimeLeft = 0.0f;
        bool SlowedDown = false;
    };

    // The scene's navigation mesh when it is built, else nullptr (straight lines).
    // Plans into the query path; true when it is complete and ends near target.
    [[nodiscard]] bool PlanQuery(glm::vec3 from, glm::vec3 target, const NavMesh* navigation) const;
    void PlanPath(glm::vec3 target, glm::vec3 from, const NavMesh* navigation);
    [[nodiscard]] bool TargetMovedFromPath(glm::vec3 position, float repathDistance) const noexcept;
    [[nodiscard]] glm::vec3 FollowPath(float distance, glm::vec3 position);
    // Moves by offset, along the navigation mesh when there is one.
    static void MoveBy(glm::vec3 offset, Transform& body, const NavMesh* navigation);
    static void SnapToGround(Transform& body, PhysicsSystem* physics);

    // This frame's commands.
    std::optional<glm::vec3> m_lookCommand;
    bool m_moveRenewed = false;
    Movement m_movement;

    std::optional<glm::vec3> m_moveTarget;
    float m_moveMagnitude = 0.0f;
    NavMeshPath m_path{64, 512};
    bool m_hasPath = false;     // following m_path (else straight to the target)
    bool m_pathBlocked = false; // the mesh has no path to the target: stand still
    int m_replanHeldFrames = 0; // frames a due re-plan waited for the budget
    std::size_t m_nextCorner = 0;
    glm::vec3 m_pathTarget{0.0f};
    std::optional<glm::vec3> m_lookTarget;
    glm::vec3 m_moveDirection{0.0f};
    float m_currentSpeed = 0.0f;
    float m_rollLeft = 0.0f;
    glm::vec3 m_rollDirection{0.0f};

    // A turn that wrote back the rotation it read: the same facing, rotation and most turn give
    // the same rotation again, so TurnBody leaves the body as it is until one of them changes.
    struct SettledTurn {
        glm::vec3 Facing{0.0f};
        glm::quat Rotation{1.0f, 0.0f, 0.0f, 0.0f};
        float Most = 0.0f;
        bool Valid = false;
    };
    SettledTurn m_settled;

    std::function<void()> m_onMoveTargetDropped;
    // Scratch path of the const path queries.
    mutable NavMeshPath m_queryPath{64, 512};
};

} // namespace kestrel::platform
