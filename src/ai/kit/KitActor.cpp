/*
 * Drives a character for the AI by passing commands to its motor and answering queries from it,
 * with a neutral answer when there is no motor. The motor is found at creation and given callbacks
 * into this object, which are taken back on destruction. Cover claims follow the place the
 * character is heading for, refreshed by each update and at once when a new move target is given.
 * Weapons cross the border in both directions through adapters, and the motor in turn asks this
 * object where to stand when it takes cover.
 */
#include "ai/kit/KitActor.h"

#include "ai/kit/KitCover.h"
#include "ai/kit/KitCoverSearch.h"
#include "platform/core/SceneObject.h"
#include "platform/kit/CharacterInventory.h"
#include "platform/kit/CharacterMotor.h"
#include "platform/kit/Grenade.h"
#include "platform/kit/GrenadePath.h"
#include "platform/kit/Waypoints.h"
#include "platform/render/Animator.h"

#include <glm/geometric.hpp>

namespace kestrel::ai::kit {

// Only the bases are copied. The members this class adds, such as the motor, the weapon adapters
// and the last move target, start afresh, so the copy must go through its own AtCreation to find
// its motor and connect to it.
Actor::Actor(const Actor& other) : IBaseActor(other), BaseActor(other), ai::Actor(other), CoverProvider(other) {}

Actor::~Actor() = default;

// Null before AtCreation, and for a character that has no motor, so the result has to be tested
// before use.
platform::CharacterMotor* Actor::Motor() const noexcept {
    return m_motor.Get();
}

// The motor has to be looked up before Connect, which does nothing without one.
void Actor::AtCreation() {
    BaseActor::AtCreation();
    m_motor = GetSceneObject().FindComponent<platform::CharacterMotor>();
    Connect();
}

// The callbacks and the cover provider hold a bare pointer to this actor, so whatever is set here
// must also be cleared in OnDestroy.
void Actor::Connect() {
    platform::CharacterMotor* motor = Motor();
    if (motor == nullptr) {
        return;
    }
    motor->SetFriendTest([this](const platform::SceneObject& other) { return IsFriend(other); });
    // Forgetting the last target makes the next InputMoveTo claim cover again even if it names the
    // same point. Until then the claim is worked out from where the character stands.
    motor->SetMoveTargetDroppedCallback([this] {
        m_lastMoveTarget.reset();
        updatePotentialFutureCover(Position(), true);
    });
    motor->SetCoverProvider(this);
}

// Cleared while this object is still whole, before the base is torn down, so that a motor that
// outlives it cannot call into it.
void Actor::OnDestroy() {
    if (platform::CharacterMotor* motor = Motor()) {
        motor->SetFriendTest({});
        motor->SetMoveTargetDroppedCallback({});
        motor->SetCoverProvider(nullptr);
    }
    BaseActor::OnDestroy();
}

// Both cover steps use one point taken once, so they cannot disagree about where the character is
// heading.
void Actor::Update() {
    BaseActor::Update();
    const glm::vec3 point = CoverCheckPoint();
    updatePotentialFutureCover(point, false);
    updateRegisteredCover(point);
}

// While the motor has a move target, that destination counts and not the current position, so a
// character on its way to a cover is not tied to those it passes.
glm::vec3 Actor::CoverCheckPoint() const {
    const platform::CharacterMotor* motor = Motor();
    const auto target = motor != nullptr ? motor->MoveTarget() : std::nullopt;
    return target ? *target : Position();
}

// The search goes upward from the object, so a child part of a character leads to its actor. The
// actor itself, the dead and the other sides are no friends.
bool Actor::IsFriend(const platform::SceneObject& other) const {
    const BaseActor* actor = other.FindComponentAbove<BaseActor>();
    return actor != nullptr && actor != this && actor->IsAlive() && actor->Side() == Side();
}

// --- Commands.

void Actor::InputMoveTo(glm::vec3 target, float speed) {
    // Without a motor nothing is remembered either, so no cover is claimed for a move that cannot
    // happen.
    platform::CharacterMotor* motor = Motor();
    if (motor == nullptr) {
        return;
    }
    motor->InputMoveTo(target, speed);
    // Compared exactly, so an order repeated with the same point costs only the motor call. After
    // (4, 0, 2), a second (4, 0, 2) skips the cover work, while (4, 0, 2.1) does it again.
    if (!m_lastMoveTarget || *m_lastMoveTarget != target) {
        // Claimed at once: a friend choosing its cover later in this frame must see the claim.
        updatePotentialFutureCover(target, true);
        updateRegisteredCover(target);
    }
    m_lastMoveTarget = target;
}

void Actor::InputMovement(const CharacterMovement& movement) {
    Command([&](platform::CharacterMotor& motor) {
        motor.InputMovement(movement.Direction, movement.Magnitude, movement.MinDuration, movement.IsSlowedDown);
    });
}

void Actor::InputLook(glm::vec3 position) {
    Command([&](platform::CharacterMotor& motor) { motor.InputLook(position); });
}

void Actor::InputAim(glm::vec3 position) {
    Command([&](platform::CharacterMotor& motor) { motor.InputAim(position); });
}

void Actor::InputFireAvoidFriendly(glm::vec3 position) {
    // No friend is looked for here; the motor has the test it was given in Connect.
    Command([&](platform::CharacterMotor& motor) { motor.InputFire(position); });
}

void Actor::InputFireAvoidFriendly() {
    Command([](platform::CharacterMotor& motor) { motor.InputFire(); });
}

void Actor::InputReload() {
    Command([](platform::CharacterMotor& motor) { motor.InputReload(); });
}

void Actor::InputEquip() {
    Command([](platform::CharacterMotor& motor) { motor.InputEquip(); });
}

void Actor::InputEquip(const WeaponDescription& weapon) {
    platform::CharacterMotor* motor = Motor();
    if (motor == nullptr) {
        return;
    }
    // The inventory entry the description was made from, when there is one.
    if (const auto* inventory = GetSceneObject().FindComponent<platform::CharacterInventory>()) {
        // The description is matched by making one for each entry and comparing all four parts.
        // This relies on the adapter lists giving the same adapter for the same weapon. If two
        // entries match, the first is equipped.
        for (std::size_t i = 0; i < inventory->Weapons.size(); ++i) {
            const WeaponDescription entry = Describe(inventory->Weapons[i]);
            if (entry.RightItem == weapon.RightItem && entry.Gun == weapon.Gun &&
                entry.RightMelee == weapon.RightMelee && entry.LeftMelee == weapon.LeftMelee) {
                motor->InputEquip(static_cast<int>(i));
                return;
            }
        }
    }
    // Not in the inventory, so the kit's own description is rebuilt by unwrapping the adapters. A
    // part that is missing, or is not one of these adapters, stays empty.
    platform::WeaponDescription kitWeapon;
    kitWeapon.RightItem = weapon.RightItem.As<platform::SceneObject>();
    if (const auto* gun = dynamic_cast<const GunAdapter*>(weapon.Gun.Get())) {
        kitWeapon.Gun = gun->Target();
    }
    if (const auto* melee = dynamic_cast<const MeleeAdapter*>(weapon.RightMelee.Get())) {
        kitWeapon.RightMelee = melee->Target();
    }
    if (const auto* melee = dynamic_cast<const MeleeAdapter*>(weapon.LeftMelee.Get())) {
        kitWeapon.LeftMelee = melee->Target();
    }
    motor->InputEquip(kitWeapon);
}

void Actor::InputUnequip() {
    Command([](platform::CharacterMotor& motor) { motor.InputUnequip(); });
}

void Actor::InputCrouch() {
    Command([](platform::CharacterMotor& motor) { motor.InputCrouch(); });
}

void Actor::InputRoll(float angle) {
    Command([&](platform::CharacterMotor& motor) { motor.InputRoll(angle); });
}

void Actor::InputThrowGrenade(glm::vec3 target) {
    Command([&](platform::CharacterMotor& motor) { motor.InputThrowGrenade(target); });
}

void Actor::InputTakeCover() {
    Command([](platform::CharacterMotor& motor) { motor.InputTakeCover(); });
}

void Actor::InputLeaveCover() {
    Command([](platform::CharacterMotor& motor) { motor.InputLeaveCover(); });
}

void Actor::InputMelee() {
    Command([](platform::CharacterMotor& motor) { motor.InputMelee(); });
}

void Actor::InputBlock() {
    Command([](platform::CharacterMotor& motor) { motor.InputBlock(); });
}

void Actor::InputCustomAction(std::string_view name) {
    Command([&](platform::CharacterMotor& motor) { motor.InputCustomAction(name); });
}

// --- Queries.

glm::vec3 Actor::MoveDirection() const {
    // The first argument is the answer for a character without a motor: here it is taken to move
    // the way it faces.
    return Ask(Forward(), [](const platform::CharacterMotor& motor) { return motor.MoveDirection(); });
}

WeaponDescription Actor::Weapon() const {
    return Ask(WeaponDescription{}, [this](const platform::CharacterMotor& motor) { return Describe(motor.Weapon()); });
}

bool Actor::IsEquipped() const {
    return Ask(false, [](const platform::CharacterMotor& motor) { return motor.IsEquipped(); });
}

bool Actor::IsUnequipped() const {
    const platform::CharacterMotor* motor = Motor();
    return motor == nullptr || motor->IsUnequipped();
}

bool Actor::IsReloading() const {
    return Ask(false, [](const platform::CharacterMotor& motor) { return motor.IsReloading(); });
}

bool Actor::IsRolling() const {
    return Ask(false, [](const platform::CharacterMotor& motor) { return motor.IsRolling(); });
}

bool Actor::IsThrowing() const {
    return Ask(false, [](const platform::CharacterMotor& motor) { return motor.IsThrowing(); });
}

bool Actor::IsPerformingCustomAction() const {
    return Ask(false, [](const platform::CharacterMotor& motor) { return motor.IsPerformingCustomAction(); });
}

glm::vec3 Actor::BodyLookTarget() const {
    // Without a motor the look target lies 100 units straight ahead: from (0, 0, 0) facing (0, 0,
    // 1) it is (0, 0, 100).
    return Ask(Position() + Forward() * 100.0f,
               [](const platform::CharacterMotor& motor) { return motor.BodyLookTarget(); });
}

glm::vec3 Actor::HeadDirection() const {
    return Ask(Forward(), [](const platform::CharacterMotor& motor) { return motor.HeadDirection(); });
}

float Actor::MovePathLength() const {
    return Ask(0.0f, [](const platform::CharacterMotor& motor) { return motor.MovePathLength(); });
}

bool Actor::CanMoveTo(glm::vec3 target) const {
    return Ask(false, [&](const platform::CharacterMotor& motor) { return motor.CanMoveTo(target); });
}

bool Actor::CanMoveToAvoiding(glm::vec3 target, glm::vec3 avoidTarget, float distance) const {
    return Ask(false, [&](const platform::CharacterMotor& motor) {
        return motor.CanMoveToAvoiding(target, avoidTarget, distance);
    });
}

float Actor::GetViewDistance(float viewDistance, bool isAlerted) const {
    // With no motor to adjust it, the distance comes back as it was given.
    return Ask(viewDistance,
               [&](const platform::CharacterMotor& motor) { return motor.GetViewDistance(viewDistance, isAlerted); });
}

ObjectRef Actor::Animator() const {
    return ObjectRef(GetSceneObject().FindComponentBelow<platform::Animator>(true));
}

std::span<const WeaponDescription> Actor::Weapons() const {
    // The list is rebuilt on each call, so a span from an earlier call must not be kept across the
    // next one. It stays empty without an inventory.
    m_weapons.clear();
    if (const auto* inventory = GetSceneObject().FindComponent<platform::CharacterInventory>()) {
        for (const platform::WeaponDescription& weapon : inventory->Weapons) {
            m_weapons.push_back(Describe(weapon));
        }
    }
    return m_weapons;
}

std::span<const platform::Waypoint> Actor::Waypoints() const {
    // The span looks straight into the component's points, so it is valid only while the component
    // lives and its list is not changed.
    const auto* route = GetSceneObject().FindComponent<platform::Waypoints>();
    return route != nullptr ? std::span<const platform::Waypoint>(route->Points)
                            : std::span<const platform::Waypoint>();
}

bool Actor::HasPotentialGrenade() const {
    return Ask(false, [](const platform::CharacterMotor& motor) { return motor.PotentialGrenade() != nullptr; });
}

int Actor::CalculateThrowPath(glm::vec3 target, std::span<glm::vec3> points) const {
    const platform::CharacterMotor* motor = Motor();
    // A grenade that is not null also proves the motor is not null, which is why the motor is used
    // below without another test. Having none to throw gives 0 points.
    const platform::Grenade* grenade = motor != nullptr ? motor->PotentialGrenade() : nullptr;
    if (grenade == nullptr) {
        return 0;
    }
    // The path starts from where the grenade leaves the character, which depends on the way its
    // head faces, so the result changes as it turns.
    const glm::vec3 start = platform::GrenadePath::Origin(*motor, Util::HorizontalAngle(motor->HeadDirection()));
    return platform::GrenadePath::Calculate(start, target, motor->throwVelocity, grenade->Description(), points);
}

// Items are referenced directly, while guns and melee weapons go through this actor's adapters. An
// adapter that is not available leaves its part of the description empty.
WeaponDescription Actor::Describe(const platform::WeaponDescription& weapon) const {
    WeaponDescription description;
    description.RightItem = ObjectRef(weapon.RightItem.Get());
    if (GunAdapter* gun = m_guns.For(weapon.Gun.Get())) {
        description.Gun = KitRef<BaseGun>(gun);
    }
    if (MeleeAdapter* melee = m_melees.For(weapon.RightMelee.Get())) {
        description.RightMelee = KitRef<BaseMelee>(melee);
    }
    if (MeleeAdapter* melee = m_melees.For(weapon.LeftMelee.Get())) {
        description.LeftMelee = KitRef<BaseMelee>(melee);
    }
    return description;
}

// --- Taking cover.

bool Actor::FindCover(const platform::CharacterMotor& /*motor*/, platform::CoverPlacement& out) {
    // Finds the nearest cover in reach in two stages: candidates are measured first, and only the
    // winner gets a standing place.
    const glm::vec3 position = Position();
    ai::Util& util = *World().Scene;
    const int count = util.OverlapCovers(position, kTakeCoverDistance);
    const std::span<const ObjectRef> colliders = util.Colliders();
    kit::Cover* best = nullptr;
    float bestDistance = 0.0f;
    // Bounded by the colliders listed as well as by the count, so a count larger than the list
    // cannot read past its end.
    for (int i = 0; i < count && static_cast<std::size_t>(i) < colliders.size(); ++i) {
        kit::Cover* cover = CoverSearch::Find(colliders[static_cast<std::size_t>(i)].Get());
        if (cover == nullptr) {
            continue;
        }
        // Measured with no inset or offset and without height, so an offset of (3, 1, 4) counts as
        // 5 units.
        glm::vec3 offset = cover->ClosestPointTo(position, 0.0f, 0.0f) - position;
        offset.y = 0.0f;
        const float distance = glm::length(offset);
        // A character on the threat side of a cover is not moved through it.
        const bool onStandingSide = glm::dot(offset, cover->Forward()) >= -kCoverFrontOffset;
        // The strict comparison keeps the earlier of two covers at the same distance. The null
        // test lets the first candidate in, since bestDistance starts at 0.
        if (onStandingSide && distance <= kTakeCoverDistance && (best == nullptr || distance < bestDistance)) {
            best = cover;
            bestDistance = distance;
        }
    }
    if (best == nullptr) {
        return false;
    }
    // Unlike the measurement above, the place to stand applies the side inset and the front
    // offset. The output is written only on success, so after a false result the caller still has
    // its old values.
    out.Position = best->ClosestPointTo(position, kCoverSideInset, kCoverFrontOffset);
    out.Forward = best->Forward();
    out.IsTall = best->IsTall();
    out.Object = platform::Ref<platform::SceneObject>(&best->GetSceneObject());
    return true;
}

} // namespace kestrel::ai::kit
