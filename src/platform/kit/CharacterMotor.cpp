#include "platform/kit/CharacterMotor.h"

#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/kit/CharacterHealth.h"
#include "platform/kit/CharacterInventory.h"
#include "platform/kit/CharacterListener.h"
#include "platform/kit/CoverProvider.h"
#include "platform/kit/Grenade.h"
#include "platform/kit/GrenadePath.h"
#include "platform/kit/KitLayers.h"
#include "platform/kit/KitQueries.h"
#include "platform/kit/ViewZone.h"
#include "platform/navigation/NavMesh.h"
#include "platform/navigation/NavigationSystem.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/render/Animator.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>
#include <vector>

// Contents: helpers, commands, queries, the frame (AfterUpdate), movement, weapons, cover.

namespace kestrel::platform {

using detail::CompassAngle;
using detail::CompassVector;

namespace {

// Timers count down by frame time; this much left counts as done (float sums of 1/60).
constexpr float kTimerSlack = 1e-5f;
// The longest path a throw arc may have (points of 0.05 s: 12.8 s of flight).
constexpr std::size_t kThrowPathCapacity = 256;
constexpr float kThrowStep = 0.05f;
// A character farther than this from the point where it took cover has left the cover. [m]
constexpr float kCoverLeaveDistance = 1.0f;
// View zones are looked for within this radius around the character's feet and head.
constexpr float kZoneProbeRadius = 0.1f;
constexpr std::size_t kMaxZones = 32;
// Shots leave at this fraction of the current height (the chest).
constexpr float kChestFraction = 0.8f;
// How far above and below the feet the ground is looked for after a move. [m]
constexpr float kGroundProbeUp = 0.5f;
constexpr float kGroundProbeDown = 1.0f;
// A look or aim target nearer than this gives no direction.
constexpr float kTinyDistance = 1e-5f;

glm::vec3 Horizontal(glm::vec3 vector) {
    return {vector.x, 0.0f, vector.z};
}

// The unit horizontal part of vector, or zero when it is too short.
glm::vec3 HorizontalUnit(glm::vec3 vector) {
    const glm::vec3 flat = Horizontal(vector);
    const float length = glm::length(flat);
    return length > kTinyDistance ? flat / length : glm::vec3(0.0f);
}

// Horizontal distance from point to the segment a-b.
float HorizontalDistanceToSegment(glm::vec3 point, glm::vec3 a, glm::vec3 b) {
    const glm::vec3 p = Horizontal(point);
    const glm::vec3 start = Horizontal(a);
    const glm::vec3 segment = Horizontal(b) - start;
    const float lengthSquared = glm::dot(segment, segment);
    const float t = lengthSquared > 0.0f ? std::clamp(glm::dot(p - start, segment) / lengthSquared, 0.0f, 1.0f) : 0.0f;
    return glm::distance(p, start + segment * t);
}

bool CountDown(float& timer, float delta) {
    if (timer <= 0.0f) {
        return false;
    }
    timer -= delta;
    if (timer <= kTimerSlack) {
        timer = 0.0f;
        return true;
    }
    return false;
}

float SanitizedMagnitude(float magnitude) {
    return std::isfinite(magnitude) ? std::max(magnitude, 0.0f) : 0.0f;
}

} // namespace

// ---------------------------------------------------------------------------------------------
// Helpers

PhysicsSystem* CharacterMotor::Physics() const noexcept {
    return GetEngine().GetSystem<PhysicsSystem>();
}

NavMesh* CharacterMotor::Navigation() const noexcept {
    NavigationSystem* navigation = GetEngine().GetSystem<NavigationSystem>();
    if (navigation == nullptr || !navigation->Mesh().IsBuilt()) {
        return nullptr;
    }
    return &navigation->Mesh();
}

CharacterInventory* CharacterMotor::Inventory() const noexcept {
    return GetSceneObject().FindComponent<CharacterInventory>();
}

Gun* CharacterMotor::ArmedGun() const noexcept {
    return IsEquipped() ? m_run.weapon.Gun.Get() : nullptr;
}

float CharacterMotor::Delta() const noexcept {
    return GetEngine().GetTime().DeltaTime();
}

Animator* CharacterMotor::FindAnimator() const noexcept {
    if (m_run.animator.IsNone()) {
        m_run.animator = GetSceneObject().FindComponentBelow<Animator>();
    }
    return m_run.animator.Get();
}

bool CharacterMotor::IsAlive() const noexcept {
    // The health found once stays (it is looked for again only while there is none).
    if (m_run.health.IsNone()) {
        m_run.health = GetSceneObject().FindComponent<CharacterHealth>();
    }
    const CharacterHealth* health = m_run.health.Get();
    return health == nullptr || !health->IsDead();
}

// ---------------------------------------------------------------------------------------------
// Commands

void CharacterMotor::InputMoveTo(glm::vec3 target, float magnitude) {
    if (!IsAlive()) {
        return;
    }
    m_run.moveRenewed = true;
    m_run.moveMagnitude = SanitizedMagnitude(magnitude);
    if (!m_run.moveTarget.has_value() || glm::distance(*m_run.moveTarget, target) > repathDistance) {
        PlanPath(target);
    }
    m_run.moveTarget = target;
}

void CharacterMotor::InputMovement(glm::vec3 direction, float magnitude, float minDuration, bool slowedDown) {
    if (!IsAlive()) {
        return;
    }
    Movement& movement = m_run.movement;
    movement.Direction = HorizontalUnit(direction);
    movement.Magnitude = SanitizedMagnitude(magnitude);
    movement.SlowedDown = slowedDown;
    // At least this frame; longer when asked.
    movement.TimeLeft = std::max({movement.TimeLeft, std::isfinite(minDuration) ? minDuration : 0.0f, kTimerSlack * 2});
}

void CharacterMotor::InputLook(glm::vec3 position) {
    m_run.lookCommand = position;
}

void CharacterMotor::InputAim(glm::vec3 position) {
    m_run.aimCommand = position;
}

void CharacterMotor::InputFire() {
    m_run.fireAtAim = true;
}

void CharacterMotor::InputFire(glm::vec3 position) {
    m_run.fireCommand = position;
}

void CharacterMotor::InputReload() {
    Gun* gun = ArmedGun();
    if (!IsAlive() || gun == nullptr || IsReloading() || IsRolling() || !gun->CanLoad()) {
        return;
    }
    m_run.reloadLeft = gun->reloadTime;
    if (m_run.reloadLeft <= kTimerSlack) {
        m_run.reloadLeft = 0.0f;
        gun->Load();
    }
}

void CharacterMotor::InputEquip() {
    if (!IsAlive() || m_run.weapon.IsNull() || m_run.armed) {
        return;
    }
    m_run.armed = true;
    m_run.equipLeft = equipDuration;
    ShowWeaponItems();
}

void CharacterMotor::InputEquip(int inventoryIndex) {
    const CharacterInventory* inventory = Inventory();
    if (inventory == nullptr) {
        return;
    }
    InputEquip(inventory->Get(inventoryIndex));
}

void CharacterMotor::InputEquip(const WeaponDescription& weapon) {
    if (!IsAlive() || weapon.IsNull()) {
        return;
    }
    if (!(weapon == m_run.weapon)) {
        Select(weapon);
    }
    InputEquip();
}

void CharacterMotor::InputUnequip() {
    if (!IsAlive() || !m_run.armed) {
        return;
    }
    m_run.armed = false;
    m_run.reloadLeft = 0.0f;
    m_run.equipLeft = equipDuration;
    ShowWeaponItems();
}

void CharacterMotor::InputCrouch() {
    m_run.crouchCommand = true;
}

void CharacterMotor::InputRoll(float angle) {
    if (!IsAlive() || IsRolling() || !std::isfinite(angle) || !(rollDuration > 0.0f)) {
        return;
    }
    LeaveCover();
    m_run.reloadLeft = 0.0f; // a roll interrupts a reload (the magazine stays as it was)
    m_run.rollLeft = rollDuration;
    m_run.rollDirection = CompassVector(angle);
}

void CharacterMotor::InputThrowGrenade(glm::vec3 target) {
    if (!IsAlive() || IsThrowing() || IsRolling() || PotentialGrenade() == nullptr) {
        return;
    }
    m_run.throwTarget = target;
    m_run.throwLeft = throwDelay;
    if (m_run.throwLeft <= kTimerSlack) {
        m_run.throwLeft = 0.0f;
        FinishThrow();
    }
}

void CharacterMotor::InputTakeCover() {
    if (!IsAlive() || m_run.inCover || m_run.coverProvider == nullptr) {
        return;
    }
    CoverPlacement cover;
    if (m_run.coverProvider->FindCover(*this, cover)) {
        EnterCover(cover);
    }
}

void CharacterMotor::InputLeaveCover() {
    LeaveCover();
}

void CharacterMotor::InputMelee() {
    Melee* melee = m_run.weapon.StrikingMelee();
    if (!IsAlive() || melee == nullptr || IsStriking() || IsRolling()) {
        return;
    }
    m_run.meleeLeft = std::max(meleeDuration, kTimerSlack * 2);
    melee->Strike(GetSceneObject());
}

void CharacterMotor::InputBlock() {
    m_run.blockCommand = true;
}

void CharacterMotor::InputCustomAction(std::string_view name) {
    if (!IsAlive() || name.empty() || IsPerformingCustomAction()) {
        return;
    }
    m_run.customName = std::string(name);
    m_run.customLeft = std::max(customActionDuration, kTimerSlack * 2);
    if (Animator* animator = FindAnimator()) {
        animator->Play(m_run.customName);
    }
}

// ---------------------------------------------------------------------------------------------
// Queries

int CharacterMotor::WeaponIndex() const noexcept {
    const CharacterInventory* inventory = Inventory();
    return inventory != nullptr ? inventory->IndexOf(m_run.weapon) : -1;
}

bool CharacterMotor::IsEquipped() const noexcept {
    return m_run.armed && m_run.equipLeft <= 0.0f && !m_run.weapon.IsNull();
}

bool CharacterMotor::IsUnequipped() const noexcept {
    return !m_run.armed && m_run.equipLeft <= 0.0f;
}

glm::vec3 CharacterMotor::MoveDirection() const noexcept {
    if (glm::length(m_run.moveDirection) > kTinyDistance) {
        return m_run.moveDirection;
    }
    const glm::vec3 forward = HorizontalUnit(GetTransform().Forward());
    return glm::length(forward) > 0.0f ? forward : glm::vec3(0, 0, 1);
}

glm::vec3 CharacterMotor::BodyLookTarget() const noexcept {
    if (m_run.lookTarget.has_value()) {
        return *m_run.lookTarget;
    }
    return GetTransform().GetPosition() + GetTransform().Forward() * 100.0f;
}

glm::vec3 CharacterMotor::HeadPosition() const noexcept {
    return GetTransform().GetPosition() + glm::vec3(0.0f, m_run.currentHeight, 0.0f);
}

glm::vec3 CharacterMotor::FireOrigin() const noexcept {
    return GetTransform().GetPosition() + glm::vec3(0.0f, m_run.currentHeight * kChestFraction, 0.0f);
}

glm::vec3 CharacterMotor::HeadDirection() const noexcept {
    if (m_run.lookTarget.has_value()) {
        const glm::vec3 toward = *m_run.lookTarget - HeadPosition();
        const float length = glm::length(toward);
        if (length > kTinyDistance) {
            return toward / length;
        }
    }
    return GetTransform().Forward();
}

float CharacterMotor::MovePathLength() const noexcept {
    if (!m_run.moveTarget.has_value() || m_run.pathBlocked) {
        return 0.0f;
    }
    const glm::vec3 position = GetTransform().GetPosition();
    if (m_run.hasPath) {
        if (m_run.nextCorner >= m_run.path.Corners().size()) {
            return 0.0f;
        }
        return m_run.path.RemainingLength(position, m_run.nextCorner);
    }
    return glm::length(Horizontal(*m_run.moveTarget - position));
}

bool CharacterMotor::PlanQuery(glm::vec3 target) const {
    const NavMesh* navigation = Navigation();
    NavMeshPath& path = m_run.queryPath;
    if (navigation == nullptr || !navigation->CalculatePath(GetTransform().GetPosition(), target, kAllNavAreas, path) ||
        path.Corners().empty()) {
        return false;
    }
    const glm::vec3 end = path.Corners().back();
    return glm::length(Horizontal(end - target)) <= kReachTolerance &&
           std::abs(end.y - target.y) <= NavMesh::kEndpointSearchVertical;
}

bool CharacterMotor::CanMoveTo(glm::vec3 target) const {
    return PlanQuery(target);
}

bool CharacterMotor::CanMoveToAvoiding(glm::vec3 target, glm::vec3 avoidTarget, float distance) const {
    if (!PlanQuery(target)) {
        return false;
    }
    // Every segment, the first one from the character's own position included, keeps its distance.
    const auto corners = m_run.queryPath.Corners();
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

float CharacterMotor::GetViewDistance(float viewDistance, bool isAlerted) const {
    float factor = isAlerted ? alertedViewFactor : 1.0f;
    PhysicsSystem* physics = Physics();
    if (physics == nullptr) {
        return viewDistance * factor;
    }
    // The zones around the feet and the head; a zone met by both probes counts once.
    std::array<Collider*, kMaxZones> colliders{};
    std::vector<const ViewZone*> zones;
    const glm::vec3 feet = GetTransform().GetPosition();
    for (const glm::vec3 probe : {feet, HeadPosition()}) {
        const std::size_t found =
            physics->OverlapSphere(probe, kZoneProbeRadius, KitLayers::ViewZones, true, colliders);
        for (std::size_t i = 0; i < found; ++i) {
            const ViewZone* zone = colliders[i]->GetSceneObject().FindComponentAbove<ViewZone>();
            if (zone != nullptr && zone->IsShownAndEnabled() &&
                std::find(zones.begin(), zones.end(), zone) == zones.end()) {
                zones.push_back(zone);
            }
        }
    }
    const bool lit =
        std::any_of(zones.begin(), zones.end(), [](const ViewZone* zone) { return zone->Kind == ViewZoneKind::Light; });
    for (const ViewZone* zone : zones) {
        if (zone->Kind == ViewZoneKind::Darkness && lit) {
            continue; // a lit spot inside the dark
        }
        factor *= zone->EffectiveFactor();
    }
    return viewDistance * factor;
}

Grenade* CharacterMotor::PotentialGrenade() const noexcept {
    if (grenadeCount <= 0) {
        return nullptr;
    }
    SceneObject* source = grenadeTemplate.Get();
    return source != nullptr ? source->FindComponent<Grenade>() : nullptr;
}

// ---------------------------------------------------------------------------------------------
// The frame

void CharacterMotor::AtCreation() {
    if (!(standingHeight > 0.0f)) {
        standingHeight = 1.8f;
    }
    crouchHeight = std::clamp(crouchHeight, 0.1f, standingHeight);
    if (auto* capsule = GetSceneObject().FindComponent<CapsuleCollider>()) {
        m_run.capsule = capsule;
        m_run.capsuleHeight = capsule->height;
        m_run.capsuleCenterY = capsule->center.y;
    }
    m_run.currentHeight = standingHeight;
}

void CharacterMotor::Start() {
    if (const CharacterInventory* inventory = Inventory(); inventory != nullptr && startWeapon >= 0) {
        Select(inventory->Get(startWeapon));
        m_run.armed = startArmed && !m_run.weapon.IsNull();
        ShowWeaponItems();
    }
    DispatchToListeners(GetSceneObject(),
                        [&](CharacterListener& listener) { listener.OnStandingHeight(standingHeight); });
    UpdateHeight();
}

void CharacterMotor::OnDisable() {
    LeaveCover();
    m_run.moveTarget.reset();
    m_run.moveRenewed = false;
}

void CharacterMotor::AfterUpdate() {
    const float delta = Delta();
    Runtime& run = m_run;

    // A move target not given again this frame is dropped.
    if (run.moveTarget.has_value() && !run.moveRenewed) {
        run.moveTarget.reset();
        run.hasPath = false;
        run.pathBlocked = false;
        if (run.onMoveTargetDropped) {
            run.onMoveTargetDropped();
        }
    }

    if (!IsAlive()) {
        StopEverything();
        UpdateHeight();
        return;
    }

    TickActivities(delta);

    // Look and aim: an aim is also a look.
    run.lookTarget.reset();
    if (run.aimCommand.has_value()) {
        run.lastAim = run.aimCommand;
        run.lookTarget = run.aimCommand;
    } else if (run.lookCommand.has_value()) {
        run.lookTarget = run.lookCommand;
    }
    run.blocking = run.blockCommand && m_run.weapon.HasMelee();
    run.crouching = run.crouchCommand || (run.inCover && !run.cover.IsTall && !run.aimCommand.has_value());

    UpdateMovement(delta);
    TurnBody(delta);

    if (run.inCover &&
        glm::length(Horizontal(GetTransform().GetPosition() - run.cover.Position)) > kCoverLeaveDistance) {
        LeaveCover();
    }

    if (run.fireCommand.has_value() || run.fireAtAim) {
        glm::vec3 target = BodyLookTarget();
        if (run.fireCommand.has_value()) {
            target = *run.fireCommand;
        } else if (run.lastAim.has_value()) {
            target = *run.lastAim;
        }
        FireNow(target);
    }

    UpdateHeight();

    // This frame's commands are spent.
    run.lookCommand.reset();
    run.aimCommand.reset();
    run.fireCommand.reset();
    run.fireAtAim = false;
    run.moveRenewed = false;
    run.crouchCommand = false;
    run.blockCommand = false;
}

void CharacterMotor::TickActivities(float delta) {
    Runtime& run = m_run;
    CountDown(run.equipLeft, delta);
    if (CountDown(run.reloadLeft, delta)) {
        if (Gun* gun = run.weapon.Gun.Get()) {
            gun->Load();
        }
    }
    CountDown(run.meleeLeft, delta);
    CountDown(run.customLeft, delta);
    if (CountDown(run.throwLeft, delta)) {
        FinishThrow();
    }
}

void CharacterMotor::StopEverything() {
    Runtime& run = m_run;
    LeaveCover();
    run.moveTarget.reset();
    run.hasPath = false;
    run.movement = Movement{};
    run.moveDirection = glm::vec3(0.0f);
    run.currentSpeed = 0.0f;
    run.reloadLeft = run.rollLeft = run.throwLeft = run.meleeLeft = run.customLeft = 0.0f;
    run.crouching = run.blocking = false;
    run.lookCommand.reset();
    run.aimCommand.reset();
    run.fireCommand.reset();
    run.fireAtAim = run.moveRenewed = run.crouchCommand = run.blockCommand = false;
}

void CharacterMotor::UpdateHeight() {
    Runtime& run = m_run;
    run.currentHeight = run.crouching || IsRolling() ? crouchHeight : standingHeight;
    if (run.currentHeight == run.reportedHeight) {
        return;
    }
    run.reportedHeight = run.currentHeight;
    if (CapsuleCollider* capsule = run.capsule.Get(); capsule != nullptr && run.capsuleHeight > 0.0f) {
        // Scale the authored capsule with the pose, keeping its bottom at the feet.
        const float height = std::max(run.capsuleHeight * run.currentHeight / standingHeight, 2.0f * capsule->radius);
        capsule->height = height;
        capsule->center.y = run.capsuleCenterY - (run.capsuleHeight - height) * 0.5f;
    }
    const float height = run.currentHeight;
    DispatchToListeners(GetSceneObject(), [&](CharacterListener& listener) { listener.OnCurrentHeight(height); });
}

// ---------------------------------------------------------------------------------------------
// Movement

void CharacterMotor::PlanPath(glm::vec3 target) {
    Runtime& run = m_run;
    run.pathTarget = target;
    run.nextCorner = 1;
    run.hasPath = false;
    run.pathBlocked = false;
    const NavMesh* navigation = Navigation();
    if (navigation == nullptr) {
        return; // no mesh: straight to the target
    }
    navigation->CalculatePath(GetTransform().GetPosition(), target, kAllNavAreas, run.path);
    run.hasPath = run.path.Status() != NavMeshPathStatus::PathInvalid && !run.path.Corners().empty();
    run.pathBlocked = !run.hasPath;
}

glm::vec3 CharacterMotor::FollowPath(float distance) {
    Runtime& run = m_run;
    glm::vec3 position = GetTransform().GetPosition();
    if (run.pathBlocked) {
        return position;
    }
    if (!run.hasPath) {
        const glm::vec3 toward = Horizontal(*run.moveTarget - position);
        const float left = glm::length(toward);
        if (left <= kTinyDistance) {
            return position;
        }
        return position + toward * (std::min(distance, left) / left);
    }
    const auto corners = run.path.Corners();
    while (distance > 0.0f && run.nextCorner < corners.size()) {
        const glm::vec3 corner = corners[run.nextCorner];
        const glm::vec3 toward = corner - position;
        const float left = glm::length(Horizontal(toward));
        if (left <= distance) {
            position = corner;
            distance -= left;
            ++run.nextCorner;
        } else {
            position += toward * (distance / left);
            distance = 0.0f;
        }
    }
    return position;
}

void CharacterMotor::MoveBy(glm::vec3 offset) {
    Transform& placement = GetTransform();
    const glm::vec3 from = placement.GetPosition();
    if (const NavMesh* navigation = Navigation()) {
        if (const auto reached = navigation->MoveAlongSurface(from, from + offset)) {
            placement.SetPosition(*reached);
            return;
        }
    }
    placement.SetPosition(from + offset);
}

void CharacterMotor::UpdateMovement(float delta) {
    Runtime& run = m_run;
    Transform& placement = GetTransform();
    const glm::vec3 before = placement.GetPosition();
    const float poseFactor = run.crouching ? crouchSpeed : 1.0f;

    if (IsRolling()) {
        const float step = std::min(delta, run.rollLeft);
        MoveBy(run.rollDirection * (rollDistance / rollDuration * step));
        CountDown(run.rollLeft, delta);
    } else if (run.moveTarget.has_value()) {
        if (glm::distance(*run.moveTarget, run.pathTarget) > repathDistance) {
            PlanPath(*run.moveTarget);
        }
        placement.SetPosition(FollowPath(speed * run.moveMagnitude * poseFactor * delta));
    } else if (run.movement.TimeLeft > 0.0f) {
        const Movement& movement = run.movement;
        const float slow = movement.SlowedDown ? 0.5f : 1.0f;
        MoveBy(movement.Direction * (speed * movement.Magnitude * poseFactor * slow * delta));
        run.movement.TimeLeft = std::max(0.0f, run.movement.TimeLeft - delta);
    }

    const glm::vec3 moved = Horizontal(placement.GetPosition() - before);
    const float length = glm::length(moved);
    if (length > kTinyDistance) {
        SnapToGround();
    }
    run.moveDirection = length > kTinyDistance ? moved / length : glm::vec3(0.0f);
    run.currentSpeed = delta > 0.0f ? length / delta : 0.0f;
    if (Animator* animator = FindAnimator()) {
        animator->SetFloat("Speed", run.currentSpeed);
    }
}

void CharacterMotor::SnapToGround() {
    // Path corners and mesh points lie up to a cell height off the real ground; the feet go on
    // the geometry below when there is some within reach. The world is asked as it was last
    // synced, without the scene query's re-sync: the ground does not move, and re-syncing after
    // every character's step would make a frame of n walkers cost n².
    PhysicsSystem* physics = Physics();
    if (physics == nullptr) {
        return;
    }
    Transform& placement = GetTransform();
    const glm::vec3 at = placement.GetPosition();
    const auto ground =
        physics->World().Raycast(at + glm::vec3(0.0f, kGroundProbeUp, 0.0f), glm::vec3(0.0f, -1.0f, 0.0f),
                                 kGroundProbeUp + kGroundProbeDown, KitLayers::Geometry, false);
    if (ground.has_value() && std::abs(ground->point.y - at.y) > kTinyDistance) {
        placement.SetPosition({at.x, ground->point.y, at.z});
    }
}

void CharacterMotor::TurnBody(float delta) {
    Transform& placement = GetTransform();
    glm::vec3 facing(0.0f);
    if (m_run.lookTarget.has_value()) {
        facing = HorizontalUnit(*m_run.lookTarget - placement.GetPosition());
    }
    if (glm::length(facing) == 0.0f && !IsRolling()) {
        facing = m_run.moveDirection;
    }
    if (glm::length(facing) == 0.0f) {
        return;
    }
    const float current = CompassAngle(placement.Forward());
    const float wanted = CompassAngle(facing);
    float turn = std::fmod(wanted - current + 540.0f, 360.0f) - 180.0f;
    const float most = turnSpeed * delta;
    turn = std::clamp(turn, -most, most);
    placement.SetEulerAngles({0.0f, current + turn, 0.0f});
}

// ---------------------------------------------------------------------------------------------
// Weapons

void CharacterMotor::Select(const WeaponDescription& weapon) {
    Runtime& run = m_run;
    run.weapon = weapon;
    run.reloadLeft = 0.0f;
    if (run.armed) {
        run.equipLeft = equipDuration; // drawing the new weapon
    }
    ShowWeaponItems();
}

void CharacterMotor::ShowWeaponItems() {
    const CharacterInventory* inventory = Inventory();
    if (inventory == nullptr) {
        return;
    }
    // Only items carried by this character are shown or hidden; shared objects are left alone.
    const Transform& self = GetTransform();
    for (const WeaponDescription& entry : inventory->Weapons) {
        SceneObject* item = entry.RightItem.Get();
        if (item == nullptr || item == &GetSceneObject() || !item->GetTransform().IsChildOf(self)) {
            continue;
        }
        const bool shown = m_run.armed && entry.RightItem == m_run.weapon.RightItem;
        if (item->IsShownSelf() != shown) {
            item->SetShown(shown);
        }
    }
}

bool CharacterMotor::FriendInLineOfFire(glm::vec3 origin, glm::vec3 target) {
    if (!m_run.isFriend) {
        return false;
    }
    PhysicsSystem* physics = Physics();
    const glm::vec3 toward = target - origin;
    const float distance = glm::length(toward);
    if (physics == nullptr || distance < kTinyDistance) {
        return false;
    }
    const auto hit =
        detail::RaycastIgnoring(*physics, origin, toward / distance, distance, KitLayers::Shootable, &GetSceneObject());
    if (!hit.has_value()) {
        return false;
    }
    const SceneObject* character = detail::CharacterRoot(hit->collider->GetSceneObject());
    return character != nullptr && m_run.isFriend(*character);
}

void CharacterMotor::FireNow(glm::vec3 target) {
    Gun* gun = ArmedGun();
    if (gun == nullptr || IsReloading() || IsRolling() || IsThrowing()) {
        return;
    }
    const double now = GetEngine().GetTime().GameTime();
    if (!gun->CanFire(now)) {
        return;
    }
    const glm::vec3 origin = FireOrigin();
    if (FriendInLineOfFire(origin, target)) {
        return;
    }
    if (gun->Fire(GetSceneObject(), origin, target - origin)) {
        ++m_run.shotCount;
    }
}

void CharacterMotor::FinishThrow() {
    Grenade* source = PotentialGrenade();
    if (source == nullptr || !IsAlive()) {
        return;
    }
    Engine& engine = GetEngine();
    const glm::vec3 position = GetTransform().GetPosition();
    glm::vec3 toward = m_run.throwTarget - position;
    const float lookAngle =
        glm::length(Horizontal(toward)) > kTinyDistance ? CompassAngle(toward) : CompassAngle(GetTransform().Forward());
    const glm::vec3 origin = GrenadePath::Origin(*this, lookAngle);
    std::array<glm::vec3, kThrowPathCapacity> points{};
    const int count =
        GrenadePath::Calculate(origin, m_run.throwTarget, throwVelocity, source->Description(), points, kThrowStep);

    SceneObject& copy = engine.Copy(source->GetSceneObject(), origin, glm::quat(1, 0, 0, 0));
    copy.SetShown(true);
    --grenadeCount;
    if (auto* grenade = copy.FindComponent<Grenade>()) {
        grenade->Activate(&GetSceneObject(), std::span<const glm::vec3>(points.data(), static_cast<std::size_t>(count)),
                          kThrowStep);
    }
}

// ---------------------------------------------------------------------------------------------
// Cover

void CharacterMotor::EnterCover(const CoverPlacement& cover) {
    Runtime& run = m_run;
    run.cover = cover;
    run.inCover = true;
    Transform& placement = GetTransform();
    placement.SetPosition(cover.Position);
    if (const glm::vec3 facing = HorizontalUnit(cover.Forward); glm::length(facing) > 0.0f) {
        placement.SetEulerAngles({0.0f, CompassAngle(facing), 0.0f});
    }
    const CoverPlacement taken = run.cover;
    DispatchToListeners(GetSceneObject(), [&](CharacterListener& listener) { listener.OnEnterCover(taken); });
}

void CharacterMotor::LeaveCover() {
    Runtime& run = m_run;
    if (!run.inCover) {
        return;
    }
    run.inCover = false;
    run.cover = CoverPlacement{};
    if (HasOwner()) {
        DispatchToListeners(GetSceneObject(), [](CharacterListener& listener) { listener.OnLeaveCover(); });
    }
    if (run.coverProvider != nullptr) {
        run.coverProvider->OnCoverLeft(*this);
    }
}

} // namespace kestrel::platform
