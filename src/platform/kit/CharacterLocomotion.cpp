/*
 * Turns a frame's commands into a new position and heading. MoveTo, Move, Look and StartRoll
 * record what is wanted, and the frame methods act on it: DropUnrenewedMoveTarget comes before the
 * move, UpdateMovement before TurnBody, which may face along the m_moveDirection just measured,
 * and SpendCommands last. A move target lives only while MoveTo renews it, whereas free movement
 * and rolls run on their own timers. Paths are kept between frames as m_path and m_nextCorner, and
 * the const queries plan into a separate m_queryPath so that asking never disturbs the walk.
 */
#include "platform/kit/CharacterLocomotion.h"

#include "platform/core/Transform.h"
#include "platform/kit/KitLayers.h"
#include "platform/kit/KitQueries.h"
#include "platform/kit/MotorMath.h"
#include "platform/navigation/NavMesh.h"
#include "platform/navigation/ReplanBudget.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/render/Animator.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <glm/geometric.hpp>

// Contents: commands, the frame, queries, paths and moves.

namespace kestrel::platform {

using detail::CompassAngle;
using detail::CompassVector;
using detail::CountDown;
using detail::Horizontal;
using detail::HorizontalUnit;
using detail::kTimerSlack;
using detail::kTinyDistance;

namespace {

// Horizontal distance from point to the segment a-b.
float HorizontalDistanceToSegment(glm::vec3 point, glm::vec3 a, glm::vec3 b) {
    const glm::vec3 p = Horizontal(point);
    const glm::vec3 start = Horizontal(a);
    const glm::vec3 segment = Horizontal(b) - start;
    const float lengthSquared = glm::dot(segment, segment);
    // A segment of zero length would divide by zero; t = 0 then measures the distance to its start
    // point.
    const float t = lengthSquared > 0.0f ? std::clamp(glm::dot(p - start, segment) / lengthSquared, 0.0f, 1.0f) : 0.0f;
    return glm::distance(p, start + segment * t);
}

// Equal to the bit (a signed zero is not the other zero: a compass angle of one is not of the other).
template <class T> bool SameBits(const T& a, const T& b) noexcept {
    return std::memcmp(&a, &b, sizeof(T)) == 0;
}

float SanitizedMagnitude(float magnitude) {
    // NaN and infinity become 0, so a bad magnitude stops the character rather than spoiling its
    // position.
    return std::isfinite(magnitude) ? std::max(magnitude, 0.0f) : 0.0f;
}

} // namespace

// ---------------------------------------------------------------------------------------------
// Commands

void CharacterLocomotion::MoveTo(glm::vec3 target, float magnitude, float repathDistance, const Transform& body,
                                 const NavMesh* navigation) {
    m_moveRenewed = true;
    m_moveMagnitude = SanitizedMagnitude(magnitude);
    // Compares with the target of the previous call, so a target creeping 0.1 m per frame never
    // triggers a plan here. That drift is caught in UpdateMovement, which compares with the point
    // the path was planned to.
    if (!m_moveTarget.has_value() || glm::distance(*m_moveTarget, target) > repathDistance) {
        PlanPath(target, body.GetPosition(), navigation);
    }
    m_moveTarget = target;
}

void CharacterLocomotion::Move(glm::vec3 direction, float magnitude, float minDuration, bool slowedDown) noexcept {
    m_movement.Direction = HorizontalUnit(direction);
    m_movement.Magnitude = SanitizedMagnitude(magnitude);
    m_movement.SlowedDown = slowedDown;
    // At least this frame; longer when asked.
    m_movement.TimeLeft =
        std::max({m_movement.TimeLeft, std::isfinite(minDuration) ? minDuration : 0.0f, kTimerSlack * 2});
}

bool CharacterLocomotion::CanRoll(float angle, float rollDuration) const noexcept {
    // StartRoll checks nothing itself, so this has to be asked first. A duration of 0 or NaN fails
    // the comparison.
    return !IsRolling() && std::isfinite(angle) && rollDuration > 0.0f;
}

void CharacterLocomotion::StartRoll(float angle, float rollDuration) noexcept {
    m_rollLeft = rollDuration;
    m_rollDirection = CompassVector(angle);
}

// ---------------------------------------------------------------------------------------------
// The frame

void CharacterLocomotion::DropUnrenewedMoveTarget() {
    if (!m_moveTarget.has_value() || m_moveRenewed) {
        return;
    }
    // The state is cleared before the callback runs, so the callback may give a new target through
    // MoveTo without losing it.
    m_moveTarget.reset();
    m_hasPath = false;
    m_pathBlocked = false;
    if (m_onMoveTargetDropped) {
        m_onMoveTargetDropped();
    }
}

void CharacterLocomotion::UpdateLookTarget(const std::optional<glm::vec3>& aim) noexcept {
    // With neither an aim nor a look command the target becomes empty, and TurnBody falls back to
    // the direction of movement.
    m_lookTarget = aim.has_value() ? aim : m_lookCommand;
}

void CharacterLocomotion::UpdateMovement(float delta, const Pace& pace, Transform& body, PhysicsSystem* physics,
                                         const NavMesh* navigation, ReplanBudget* replans, Animator* animator) {
    const glm::vec3 before = body.GetPosition();

    // A roll wins over a move target, and a move target over free movement. The timer of free
    // movement runs down only in its own branch, so it waits while one of the others is active.
    if (IsRolling()) {
        // The last step is cut to the time left. A 3 m roll over 0.6 s goes at 5 m/s; with 0.02 s
        // left and a frame of 0.05 s it moves 0.1 m, not 0.25 m.
        const float step = std::min(delta, m_rollLeft);
        MoveBy(m_rollDirection * (pace.RollDistance / pace.RollDuration * step), body, navigation);
        CountDown(m_rollLeft, delta);
    } else if (m_moveTarget.has_value()) {
        // A due re-plan waits for the scene's budget (without a mesh there is nothing to search).
        if (!TargetMovedFromPath(body.GetPosition(), pace.RepathDistance)) {
            m_replanHeldFrames = 0;
        } else if (navigation == nullptr || replans == nullptr || replans->Take() ||
                   m_replanHeldFrames >= ReplanBudget::kMostHeldFrames) {
            PlanPath(*m_moveTarget, body.GetPosition(), navigation);
        } else {
            // Until its turn comes the character keeps walking the path it has.
            ++m_replanHeldFrames;
        }
        body.SetPosition(FollowPath(pace.Speed * m_moveMagnitude * pace.PoseFactor * delta, body.GetPosition()));
    } else if (m_movement.TimeLeft > 0.0f) {
        const float slow = m_movement.SlowedDown ? 0.5f : 1.0f;
        MoveBy(m_movement.Direction * (pace.Speed * m_movement.Magnitude * pace.PoseFactor * slow * delta), body,
               navigation);
        m_movement.TimeLeft = std::max(0.0f, m_movement.TimeLeft - delta);
    }

    // Measured from where the body really went, not from the command, so a character held back by
    // the mesh edge shows a lower speed. Height is left out, and the ground snap below does not
    // count as movement.
    const glm::vec3 moved = Horizontal(body.GetPosition() - before);
    const float length = glm::length(moved);
    if (length > kTinyDistance) {
        SnapToGround(body, physics);
    }
    m_moveDirection = length > kTinyDistance ? moved / length : glm::vec3(0.0f);
    m_currentSpeed = delta > 0.0f ? length / delta : 0.0f;
    if (animator != nullptr) {
        animator->SetFloat("Speed", m_currentSpeed);
    }
}

void CharacterLocomotion::TurnBody(float delta, float turnSpeed, Transform& body) noexcept {
    glm::vec3 facing(0.0f);
    if (m_lookTarget.has_value()) {
        facing = HorizontalUnit(*m_lookTarget - body.GetPosition());
    }
    // A rolling body without a look target keeps its heading instead of turning into the roll.
    if (glm::length(facing) == 0.0f && !IsRolling()) {
        facing = m_moveDirection;
    }
    if (glm::length(facing) == 0.0f) {
        return;
    }
    const float most = turnSpeed * delta;
    // Only a body without a parent: a child's rotation also follows its parent's.
    const bool root = body.GetParent() == nullptr;
    const glm::quat rotation = body.GetLocalRotation();
    if (root && m_settled.Valid && SameBits(m_settled.Facing, facing) && SameBits(m_settled.Rotation, rotation) &&
        SameBits(m_settled.Most, most)) {
        return;
    }
    const float current = CompassAngle(body.Forward());
    const float wanted = CompassAngle(facing);
    // Wraps the difference into the short way round: from 350 to 10 degrees, 10 - 350 + 540 = 200,
    // less 180 is +20; from 10 to 350, 880 leaves 160, less 180 is -20.
    float turn = std::fmod(wanted - current + 540.0f, 360.0f) - 180.0f;
    // At 90 degrees per second and a frame of 0.1 s, at most 9 of those 20 degrees are turned now.
    turn = std::clamp(turn, -most, most);
    body.SetEulerAngles({0.0f, current + turn, 0.0f});
    // Valid is set only when the write gave back the rotation read above, so a body still on its
    // way round is computed again next frame.
    m_settled = SettledTurn{facing, rotation, most, root && SameBits(body.GetLocalRotation(), rotation)};
}

void CharacterLocomotion::SpendCommands() noexcept {
    // The move target stays until the next DropUnrenewedMoveTarget, which drops it if MoveTo has
    // not set m_moveRenewed again by then.
    m_lookCommand.reset();
    m_moveRenewed = false;
}

void CharacterLocomotion::Stop() noexcept {
    // The dropped callback is not called here. m_pathBlocked may stay set, since it is read only
    // while there is a target and the next MoveTo, finding none, plans anew and resets it.
    m_moveTarget.reset();
    m_hasPath = false;
    m_movement = Movement{};
    m_moveDirection = glm::vec3(0.0f);
    m_currentSpeed = 0.0f;
    m_rollLeft = 0.0f;
    SpendCommands();
}

void CharacterLocomotion::ForgetMoveTarget() noexcept {
    // Also without the callback. The old path may remain, because a MoveTo without a stored target
    // always plans again.
    m_moveTarget.reset();
    m_moveRenewed = false;
}

// ---------------------------------------------------------------------------------------------
// Queries

glm::vec3 CharacterLocomotion::MoveDirection(const Transform& body) const noexcept {
    if (glm::length(m_moveDirection) > kTinyDistance) {
        return m_moveDirection;
    }
    const glm::vec3 forward = HorizontalUnit(body.Forward());
    // A body facing straight up or down has no horizontal forward; the fixed axis still gives the
    // caller a unit vector.
    return glm::length(forward) > 0.0f ? forward : glm::vec3(0, 0, 1);
}

glm::vec3 CharacterLocomotion::BodyLookTarget(const Transform& body) const noexcept {
    if (m_lookTarget.has_value()) {
        return *m_lookTarget;
    }
    return body.GetPosition() + body.Forward() * 100.0f;
}

glm::vec3 CharacterLocomotion::HeadDirection(glm::vec3 headPosition, const Transform& body) const noexcept {
    if (m_lookTarget.has_value()) {
        const glm::vec3 toward = *m_lookTarget - headPosition;
        const float length = glm::length(toward);
        if (length > kTinyDistance) {
            return toward / length;
        }
    }
    return body.Forward();
}

float CharacterLocomotion::MovePathLength(glm::vec3 position) const noexcept {
    // 0 stands alike for no target, a blocked way and, further down, a path walked to its end;
    // callers that need to tell them apart must ask HasMoveTarget as well.
    if (!m_moveTarget.has_value() || m_pathBlocked) {
        return 0.0f;
    }
    if (m_hasPath) {
        if (m_nextCorner >= m_path.Corners().size()) {
            return 0.0f;
        }
        return m_path.RemainingLength(position, m_nextCorner);
    }
    return glm::length(Horizontal(*m_moveTarget - position));
}

bool CharacterLocomotion::CanMoveTo(glm::vec3 from, glm::vec3 target, const NavMesh* navigation) const {
    return PlanQuery(from, target, navigation);
}

bool CharacterLocomotion::CanMoveToAvoiding(glm::vec3 from, glm::vec3 target, glm::vec3 avoidTarget, float distance,
                                            const NavMesh* navigation) const {
    // Fills m_queryPath, whose corners are read below, so no other query may run in between.
    if (!PlanQuery(from, target, navigation)) {
        return false;
    }
    // Every segment, the first one from the character's own position included, keeps its distance.
    const auto corners = m_queryPath.Corners();
    // The loop below starts at the second corner and would pass a single-corner path unchecked, so
    // that point is tested as a segment of zero length.
    if (corners.size() == 1) {
        return HorizontalDistanceToSegment(avoidTarget, corners[0], corners[0]) >= distance;
    }
    for (std::size_t i = 1; i < corners.size(); ++i) {
        if (HorizontalDistanceToSegment(avoidTarget, corners[i - 1], corners[i]) < distance) {
            return false;
        }
    }
    return true;
}

// ---------------------------------------------------------------------------------------------
// Paths and moves

bool CharacterLocomotion::PlanQuery(glm::vec3 from, glm::vec3 target, const NavMesh* navigation) const {
    NavMeshPath& path = m_queryPath;
    if (navigation == nullptr || !navigation->CalculatePath(from, target, kAllNavAreas, path) ||
        path.Corners().empty()) {
        return false;
    }
    const glm::vec3 end = path.Corners().back();
    // Sideways and in height the end has separate limits: an end 0.8 m beside the target counts as
    // reached, 1.2 m does not, and one on a distant floor right below it fails on height.
    return glm::length(Horizontal(end - target)) <= kReachTolerance &&
           std::abs(end.y - target.y) <= NavMesh::kEndpointSearchVertical;
}

void CharacterLocomotion::PlanPath(glm::vec3 target, glm::vec3 from, const NavMesh* navigation) {
    m_pathTarget = target;
    m_replanHeldFrames = 0;
    // Corner 0 is the start of the path, where the character already stands.
    m_nextCorner = 1;
    m_hasPath = false;
    m_pathBlocked = false;
    if (navigation == nullptr) {
        return; // no mesh: straight to the target
    }
    navigation->CalculatePath(from, target, kAllNavAreas, m_path);
    // Where the path ends is not checked, unlike in PlanQuery: the character walks as far as the
    // path leads.
    m_hasPath = m_path.Status() != NavMeshPathStatus::PathInvalid && !m_path.Corners().empty();
    // Kept apart from m_hasPath because without a mesh both are false, which FollowPath takes as a
    // straight walk.
    m_pathBlocked = !m_hasPath;
}

bool CharacterLocomotion::TargetMovedFromPath(glm::vec3 position, float repathDistance) const noexcept {
    const float moved = glm::distance(*m_moveTarget, m_pathTarget);
    // Needs a move target. With a repathDistance of 0.5, a target 20 m away must have moved more
    // than 2 m, while at 3 m the 0.5 decides.
    return moved > repathDistance && moved > kReplanShare * glm::distance(position, *m_moveTarget);
}

glm::vec3 CharacterLocomotion::FollowPath(float distance, glm::vec3 position) {
    if (m_pathBlocked) {
        return position;
    }
    if (!m_hasPath) {
        const glm::vec3 toward = Horizontal(*m_moveTarget - position);
        const float left = glm::length(toward);
        if (left <= kTinyDistance) {
            return position;
        }
        // Taking the smaller of step and way left ends the walk on the target instead of beyond
        // it.
        return position + toward * (std::min(distance, left) / left);
    }
    const auto corners = m_path.Corners();
    // One step may pass several corners: with 1 m to go and a corner 0.3 m away, the other 0.7 m
    // is spent toward the next.
    while (distance > 0.0f && m_nextCorner < corners.size()) {
        const glm::vec3 corner = corners[m_nextCorner];
        const glm::vec3 toward = corner - position;
        // Only the horizontal way uses up the step, while the move includes height, so slopes do
        // not slow the character. A corner straight above or below costs nothing and is taken at
        // once, which keeps the division below away from zero.
        const float left = glm::length(Horizontal(toward));
        if (left <= distance) {
            position = corner;
            distance -= left;
            ++m_nextCorner;
        } else {
            position += toward * (distance / left);
            distance = 0.0f;
        }
    }
    return position;
}

void CharacterLocomotion::MoveBy(glm::vec3 offset, Transform& body, const NavMesh* navigation) {
    const glm::vec3 from = body.GetPosition();
    if (navigation != nullptr) {
        // When the mesh gives no point, the plain offset is used, so a character off the mesh can
        // still move.
        if (const auto reached = navigation->MoveAlongSurface(from, from + offset)) {
            body.SetPosition(*reached);
            return;
        }
    }
    body.SetPosition(from + offset);
}

void CharacterLocomotion::SnapToGround(Transform& body, PhysicsSystem* physics) {
    // Path corners and mesh points lie up to a cell height off the real ground; the feet go on
    // the geometry below when there is some within reach. The world is asked as it was last
    // synced, without the scene query's re-sync: the ground does not move, and re-syncing after
    // every character's step would make a frame of n walkers cost n².
    if (physics == nullptr) {
        return;
    }
    const glm::vec3 at = body.GetPosition();
    // The ray starts 0.5 m above the feet and is 1.5 m long: a step 0.3 m up is found, while a
    // drop of 1.2 m is out of reach and leaves the height as it is.
    const auto ground =
        physics->World().Raycast(at + glm::vec3(0.0f, kGroundProbeUp, 0.0f), glm::vec3(0.0f, -1.0f, 0.0f),
                                 kGroundProbeUp + kGroundProbeDown, KitLayers::kGeometry, false);
    if (ground.has_value() && std::abs(ground->Point.y - at.y) > kTinyDistance) {
        body.SetPosition({at.x, ground->Point.y, at.z});
    }
}

} // namespace kestrel::platform
