/*
 * Turns a character's commands into movement, weapon activities, posture and custom actions by
 * forwarding them to the four parts held in m_run. The Input methods mostly record a command or
 * start an activity, and AfterUpdate later advances timers, settles the aim, look and pose, moves
 * and turns the body, fires, and clears the frame's commands. Queries combine a part's state with
 * the transform, so a position asked for before AfterUpdate differs from one asked for after the
 * body has moved. The parts get what they need as arguments: physics, mesh, animator, scene object
 * or the motor itself. A dead character skips the normal steps and has its parts stopped instead.
 */
#include "platform/kit/CharacterMotor.h"

#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/kit/CharacterHealth.h"
#include "platform/kit/CharacterInventory.h"
#include "platform/kit/CharacterListener.h"
#include "platform/kit/Grenade.h"
#include "platform/kit/KitLayers.h"
#include "platform/kit/ViewZone.h"
#include "platform/navigation/NavMesh.h"
#include "platform/navigation/NavigationSystem.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/render/Animator.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <span>

// Contents: helpers, commands, queries, the frame (AfterUpdate).

namespace kestrel::platform {

namespace {

// View zones are looked for within this radius around the character's feet and head.
constexpr float kZoneProbeRadius = 0.1f;
// Capacity of one probe's result buffer; the list of distinct zones holds twice as many because
// there are two probes.
constexpr std::size_t kMaxZones = 32;
// Shots leave at this fraction of the current height (the chest).
constexpr float kChestFraction = 0.8f;

} // namespace

// ---------------------------------------------------------------------------------------------
// Helpers

PhysicsSystem* CharacterMotor::Physics() const noexcept {
    return GetEngine().GetSystem<PhysicsSystem>();
}

NavMesh* CharacterMotor::Navigation() const noexcept {
    return Navigation(GetEngine().GetSystem<NavigationSystem>());
}

// A missing system and a mesh that is not built both give nullptr, so callers have a single "no
// mesh" case to handle.
NavMesh* CharacterMotor::Navigation(NavigationSystem* navigation) noexcept {
    if (navigation == nullptr || !navigation->Mesh().IsBuilt()) {
        return nullptr;
    }
    return &navigation->Mesh();
}

// The lookup lambda runs through the cache, which keeps repeated queries from searching the
// components each time.
CharacterInventory* CharacterMotor::Inventory() const noexcept {
    return m_run.inventory.Get(GetSceneObject(), [&] { return GetSceneObject().FindComponent<CharacterInventory>(); });
}

float CharacterMotor::Delta() const noexcept {
    return GetEngine().GetTime().DeltaTime();
}

// Searches below the character's object, unlike the health and inventory lookups, which use the
// object itself.
Animator* CharacterMotor::FindAnimator() const noexcept {
    return m_run.animator.Get(GetSceneObject(), [&] { return GetSceneObject().FindComponentBelow<Animator>(); });
}

// The values are matched to Pace's fields by position, so their order must follow its declaration.
// Standing passes a neutral factor of 1.
CharacterLocomotion::Pace CharacterMotor::CurrentPace() const noexcept {
    return {speed, IsCrouching() ? crouchSpeed : 1.0f, repathDistance, rollDistance, rollDuration};
}

// A character without a health component counts as alive, so the motor also works on objects that
// cannot die.
bool CharacterMotor::IsAlive() const noexcept {
    const CharacterHealth* health =
        m_run.health.Get(GetSceneObject(), [&] { return GetSceneObject().FindComponent<CharacterHealth>(); });
    return health == nullptr || !health->IsDead();
}

// ---------------------------------------------------------------------------------------------
// Commands

void CharacterMotor::InputMoveTo(glm::vec3 target, float magnitude) {
    if (IsAlive()) {
        m_run.locomotion.MoveTo(target, magnitude, repathDistance, GetTransform(), Navigation());
    }
}

void CharacterMotor::InputMovement(glm::vec3 direction, float magnitude, float minDuration, bool slowedDown) {
    if (IsAlive()) {
        m_run.locomotion.Move(direction, magnitude, minDuration, slowedDown);
    }
}

// Look, aim, fire, block and crouch are stored without an IsAlive test. For a dead character
// AfterUpdate returns before the steps that would act on them.
void CharacterMotor::InputLook(glm::vec3 position) {
    m_run.locomotion.Look(position);
}

void CharacterMotor::InputAim(glm::vec3 position) {
    m_run.weapons.Aim(position);
}

void CharacterMotor::InputFire() {
    m_run.weapons.Fire();
}

void CharacterMotor::InputFire(glm::vec3 position) {
    m_run.weapons.Fire(position);
}

// Rolling is tracked by the locomotion part, so the weapons part is told about it here, for melee
// strikes and for shots.
void CharacterMotor::InputReload() {
    if (IsAlive()) {
        m_run.weapons.Reload(IsRolling());
    }
}

void CharacterMotor::InputEquip() {
    if (IsAlive()) {
        m_run.weapons.Equip(equipDuration, GetSceneObject());
    }
}

// Only resolves the index; the overload taking a weapon does the IsAlive test. Without an
// inventory the command does nothing.
void CharacterMotor::InputEquip(int inventoryIndex) {
    const CharacterInventory* inventory = Inventory();
    if (inventory == nullptr) {
        return;
    }
    InputEquip(inventory->Get(inventoryIndex));
}

void CharacterMotor::InputEquip(const WeaponDescription& weapon) {
    if (IsAlive()) {
        m_run.weapons.Equip(weapon, equipDuration, GetSceneObject());
    }
}

void CharacterMotor::InputUnequip() {
    if (IsAlive()) {
        m_run.weapons.Unequip(equipDuration, GetSceneObject());
    }
}

void CharacterMotor::InputCrouch() {
    m_run.posture.Crouch();
}

// CanRoll is asked before anything changes, so a refused roll leaves cover and a running reload
// untouched.
void CharacterMotor::InputRoll(float angle) {
    if (!IsAlive() || !m_run.locomotion.CanRoll(angle, rollDuration)) {
        return;
    }
    m_run.posture.LeaveCover(*this);
    m_run.weapons.InterruptReload(); // a roll interrupts a reload (the magazine stays as it was)
    m_run.locomotion.StartRoll(angle, rollDuration);
}

// Needs a grenade at the moment of the command. When StartThrow returns true the grenade is
// released right here; otherwise AfterUpdate releases it once TickActivities reports the throw
// due.
void CharacterMotor::InputThrowGrenade(glm::vec3 target) {
    if (!IsAlive() || IsRolling() || PotentialGrenade() == nullptr) {
        return;
    }
    if (m_run.weapons.StartThrow(target, throwDelay)) {
        m_run.weapons.ReleaseGrenade(*this);
    }
}

void CharacterMotor::InputTakeCover() {
    if (IsAlive()) {
        m_run.posture.TakeCover(*this);
    }
}

void CharacterMotor::InputLeaveCover() {
    m_run.posture.LeaveCover(*this);
}

void CharacterMotor::InputMelee() {
    if (IsAlive()) {
        m_run.weapons.Strike(meleeDuration, IsRolling(), GetSceneObject());
    }
}

void CharacterMotor::InputBlock() {
    m_run.weapons.Block();
}

void CharacterMotor::InputCustomAction(std::string_view name) {
    if (IsAlive()) {
        m_run.customActions.Start(name, customActionDuration, FindAnimator());
    }
}

// ---------------------------------------------------------------------------------------------
// Queries

int CharacterMotor::WeaponIndex() const noexcept {
    const CharacterInventory* inventory = Inventory();
    return inventory != nullptr ? inventory->IndexOf(Weapon()) : -1;
}

glm::vec3 CharacterMotor::MoveDirection() const noexcept {
    return m_run.locomotion.MoveDirection(GetTransform());
}

glm::vec3 CharacterMotor::BodyLookTarget() const noexcept {
    return m_run.locomotion.BodyLookTarget(GetTransform());
}

glm::vec3 CharacterMotor::HeadPosition() const noexcept {
    return GetTransform().GetPosition() + glm::vec3(0.0f, CurrentHeight(), 0.0f);
}

// The origin follows the pose: with a current height of 1.8 it lies 1.44 above the feet, and at
// 1.1 it lies 0.88 above them.
glm::vec3 CharacterMotor::FireOrigin() const noexcept {
    return GetTransform().GetPosition() + glm::vec3(0.0f, CurrentHeight() * kChestFraction, 0.0f);
}

glm::vec3 CharacterMotor::HeadDirection() const noexcept {
    return m_run.locomotion.HeadDirection(HeadPosition(), GetTransform());
}

float CharacterMotor::MovePathLength() const noexcept {
    return m_run.locomotion.MovePathLength(GetTransform().GetPosition());
}

bool CharacterMotor::CanMoveTo(glm::vec3 target) const {
    return m_run.locomotion.CanMoveTo(GetTransform().GetPosition(), target, Navigation());
}

bool CharacterMotor::CanMoveToAvoiding(glm::vec3 target, glm::vec3 avoidTarget, float distance) const {
    return m_run.locomotion.CanMoveToAvoiding(GetTransform().GetPosition(), target, avoidTarget, distance,
                                              Navigation());
}

// Multiplies the distance by the alert factor and by the factor of each zone that counts. For
// example, 20 m for an alerted character (1.5) in one zone of factor 0.5 gives 20 * 0.75 = 15 m.
// Without physics no zones can be found and only the alert factor applies.
float CharacterMotor::GetViewDistance(float viewDistance, bool isAlerted) const {
    float factor = isAlerted ? alertedViewFactor : 1.0f;
    PhysicsSystem* physics = Physics();
    if (physics == nullptr) {
        return viewDistance * factor;
    }
    // The zones around the feet and the head; a zone met by both probes counts once. Asked by
    // perception for every character in every frame, so the list lives on the stack.
    std::array<Collider*, kMaxZones> colliders{};
    // Room for both probes filling their buffer with different zones, so the writes below need no
    // bounds check of their own.
    std::array<const ViewZone*, 2 * kMaxZones> found{};
    std::size_t count = 0;
    const glm::vec3 feet = GetTransform().GetPosition();
    // The second probe overwrites the first one's colliders, which is why zones are copied to
    // found before the next pass; only the first touched entries belong to the current probe.
    for (const glm::vec3 probe : {feet, HeadPosition()}) {
        const std::size_t touched =
            physics->OverlapSphere(probe, kZoneProbeRadius, KitLayers::kViewZones, true, colliders);
        for (std::size_t i = 0; i < touched; ++i) {
            // The zone may sit on a parent of the collider's object, so several colliders can lead
            // to the same zone; the search below also removes those duplicates.
            const ViewZone* zone = colliders[i]->GetSceneObject().FindComponentAbove<ViewZone>();
            const auto known = found.begin() + static_cast<std::ptrdiff_t>(count);
            if (zone != nullptr && zone->IsShownAndEnabled() && std::find(found.begin(), known, zone) == known) {
                found[count++] = zone;
            }
        }
    }
    const std::span<const ViewZone* const> zones(found.data(), count);
    // Settled before any factor is applied, because the zones come in no particular order and a
    // light found last must still cancel a darkness found first. With a darkness of 0.4 and a
    // light of 1.2, only 1.2 is applied.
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

// Returns the template's own component, not a copy, and leaves grenadeCount as it is, so asking
// repeatedly costs no grenade. A template without a Grenade component also gives nullptr.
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
    // Written as a negated comparison so that NaN is replaced too, along with zero and negative
    // heights. It comes first because standingHeight is the upper bound for crouchHeight: 2.5
    // crouched with 1.8 standing becomes 1.8.
    if (!(standingHeight > 0.0f)) {
        standingHeight = 1.8f;
    }
    crouchHeight = std::clamp(crouchHeight, 0.1f, standingHeight);
    m_run.posture.UseCapsule(GetSceneObject().FindComponent<CapsuleCollider>(), standingHeight);
}

void CharacterMotor::Start() {
    // A negative startWeapon selects nothing, as does a missing inventory.
    if (const CharacterInventory* inventory = Inventory(); inventory != nullptr && startWeapon >= 0) {
        m_run.weapons.SelectAtStart(inventory->Get(startWeapon), startArmed, equipDuration, GetSceneObject());
    }
    // Listeners hear the standing height before the first UpdateHeight, so they have the full
    // height to compare a current height with.
    DispatchToListeners(GetSceneObject(),
                        [&](CharacterListener& listener) { listener.OnStandingHeight(standingHeight); });
    m_run.posture.UpdateHeight(GetSceneObject(), IsRolling(), standingHeight, crouchHeight);
}

// Gives up the cover and the move target only; weapon activities and custom actions are not
// stopped as they are on death.
void CharacterMotor::OnDisable() {
    m_run.posture.LeaveCover(*this);
    m_run.locomotion.ForgetMoveTarget();
}

void CharacterMotor::AfterUpdate() {
    const float delta = Delta();
    Transform& body = GetTransform();

    // A move target not given again this frame is dropped.
    m_run.locomotion.DropUnrenewedMoveTarget();

    // The height is still updated after the stop, so it can follow the posture that stopping
    // leaves behind.
    if (!IsAlive()) {
        StopEverything();
        m_run.posture.UpdateHeight(GetSceneObject(), IsRolling(), standingHeight, crouchHeight);
        return;
    }

    // A due grenade is released before this frame's movement, so it starts from where the body
    // stood at the beginning of this step.
    const bool throwDue = m_run.weapons.TickActivities(delta);
    m_run.customActions.Tick(delta);
    if (throwDue) {
        m_run.weapons.ReleaseGrenade(*this);
    }

    // Look and aim: an aim is also a look.
    m_run.weapons.RememberAim();
    // Comes before UpdateMovement and TurnBody, so the body turns toward this frame's target
    // rather than the previous one.
    m_run.locomotion.UpdateLookTarget(m_run.weapons.AimCommand());
    m_run.weapons.UpdateBlocking();
    m_run.posture.UpdatePose(m_run.weapons.AimCommand().has_value());

    // Fetched once because both the mesh and the replan budget come from it. The budget is passed
    // on even when the mesh is not built.
    NavigationSystem* navigation = GetEngine().GetSystem<NavigationSystem>();
    // CurrentPace reads IsCrouching, so UpdatePose has to run first for a change of pose to affect
    // this frame's speed.
    m_run.locomotion.UpdateMovement(delta, CurrentPace(), body, Physics(), Navigation(navigation),
                                    navigation != nullptr ? &navigation->Replans() : nullptr, FindAnimator());
    // At the default 540 degrees per second, a frame of 1/60 s allows a turn of 9 degrees.
    m_run.locomotion.TurnBody(delta, turnSpeed, body);

    m_run.posture.LeaveCoverIfMovedAway(*this);
    // The look target and the chest are worked out only for a shot: most frames have none.
    if (m_run.weapons.IsFireCommanded()) {
        // Fires after moving and turning, so the shot leaves from the new position, but before
        // UpdateHeight, so the chest height is the one in force before this frame's height change.
        m_run.weapons.FireAsCommanded(BodyLookTarget(), FireOrigin(), IsRolling(), GetSceneObject());
    }
    m_run.posture.UpdateHeight(GetSceneObject(), IsRolling(), standingHeight, crouchHeight);

    // This frame's commands are spent.
    m_run.locomotion.SpendCommands();
    // Commands are cleared last because the steps above read them; left in place, they would act
    // again next frame although the driver had stopped repeating them.
    m_run.weapons.SpendCommands();
    m_run.posture.SpendCommands();
}

// Runs in every AfterUpdate while the character is dead, not just once at death, so each part's
// Stop must tolerate being called again.
void CharacterMotor::StopEverything() {
    m_run.posture.Stop(*this); // first: the cover's listeners hear a character that still stands as it was
    m_run.locomotion.Stop();
    m_run.weapons.Stop();
    m_run.customActions.Stop();
}

} // namespace kestrel::platform
