/*
 * Keeps what the AI reads about one character in step with its engine components and its cover
 * claim. AtCreation looks up the body, collider and health that the getters read later, and Update
 * measures the collider again. OnEnable and OnDisable join and leave the registry. The cover hooks
 * set _takenCover and then call updateRegisteredCover, which moves the single claim held through
 * _registeredCover.
 */
#include "ai/kit/BaseActor.h"

#include "ai/kit/ActorKit.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/kit/CharacterHealth.h"
#include "platform/physics/Collider.h"
#include "platform/physics/RigidBody.h"

#include <glm/geometric.hpp>
#include <vector>

namespace kestrel::ai {
namespace {

// Health() answers this without a health component, so such a character reads as very healthy
// rather than dead.
constexpr float kNoHealthComponent = 1e9f;
const glm::vec3 kUp(0.0f, 1.0f, 0.0f);

// The character's collider: its first solid one, else its first one (on its object or below).
[[nodiscard]] platform::Collider* FindCollider(const platform::SceneObject& object) {
    std::vector<platform::Collider*> colliders;
    object.FindComponentsBelow(colliders, true);
    for (platform::Collider* collider : colliders) {
        if (!collider->isTrigger) {
            return collider;
        }
    }
    return colliders.empty() ? nullptr : colliders.front();
}

} // namespace

// Members left out here take their default values, so a copy does not point at the template's
// collider, health or claimed cover; AtCreation finds its own.
BaseActor::BaseActor(const BaseActor& other)
    : IBaseActor(other), platform::Component(other), platform::CharacterListener(other),
      IsAggressive(other.IsAggressive), m_side(other.m_side) {}

BaseActor::~BaseActor() = default;

ObjectRef BaseActor::SceneObject() const {
    return HasOwner() ? ObjectRef(&GetSceneObject()) : ObjectRef();
}

glm::vec3 BaseActor::Position() const {
    return HasOwner() ? GetTransform().GetPosition() : glm::vec3(0.0f);
}

glm::vec3 BaseActor::Forward() const {
    return HasOwner() ? GetTransform().Forward() : glm::vec3(0.0f, 0.0f, 1.0f);
}

glm::vec3 BaseActor::TopPosition() const {
    return Position() + RelativeTopPosition();
}

glm::vec3 BaseActor::RelativeTopPosition() const {
    return kUp * _height;
}

glm::vec3 BaseActor::StandingTopPosition() const {
    return Position() + RelativeStandingTopPosition();
}

glm::vec3 BaseActor::RelativeStandingTopPosition() const {
    return kUp * (_hasStandingHeight ? _standingHeight : _height);
}

float BaseActor::HealthFraction() const {
    const platform::CharacterHealth* health = _health.Get();
    if (health == nullptr) {
        return 1.0f;
    }
    // A health component without a maximum counts as full rather than dividing by zero.
    return health->MaxHealth > 0.0f ? health->Health / health->MaxHealth : 1.0f;
}

float BaseActor::Health() const {
    const platform::CharacterHealth* health = _health.Get();
    return health != nullptr ? health->Health : kNoHealthComponent;
}

platform::Collider* BaseActor::Collider() const noexcept {
    return _collider.Get();
}

platform::RigidBody* BaseActor::Body() const noexcept {
    return _body.Get();
}

void BaseActor::OnStandingHeight(float value) {
    _hasStandingHeight = true;
    _standingHeight = value;
}

// Ignored because RefreshHeight reads the current height from the collider.
void BaseActor::OnCurrentHeight(float /*value*/) {}

// Only the flag changes; the registry entry and the cover claim stay.
void BaseActor::OnDead() {
    _isAlive = false;
}

void BaseActor::OnResurrect() {
    _isAlive = true;
}

void BaseActor::OnEnterCover(KitRef<ai::Cover> cover) {
    _takenCover = std::move(cover);
    updateRegisteredCover(Position());
}

// With no taken cover, the claim passes to the potential future cover if there is one, and is
// otherwise given up.
void BaseActor::OnLeaveCover() {
    _takenCover.Reset();
    updateRegisteredCover(Position());
}

void BaseActor::OnAlerted() {
    _isAlerted = true;
}

void BaseActor::OnEnterCover(const platform::CoverPlacement& cover) {
    OnEnterCover(World().Covers->GetCover(ObjectRef(cover.Object.Get())));
}

void BaseActor::OnAlert(const platform::GeneratedAlert& /*alert*/) {
    OnAlerted();
}

// Only finds the cover; the claim follows when updateRegisteredCover is next called. The check
// position moves only when a look is made, so short steps add up: in a straight line at 0.3 a
// step, 0.3, 0.6 and 0.9 are skipped and 1.2 looks again.
void BaseActor::updatePotentialFutureCover(glm::vec3 position, bool force) {
    if (!force && m_hasCheckedFutureCover &&
        glm::distance(position, _potentialFutureCoverCheckPosition) < kFutureCoverRecheckDistance) {
        return;
    }
    m_hasCheckedFutureCover = true;
    // Cleared before the look, so finding nothing leaves no cover from the old position.
    _potentialFutureCover.Reset();
    _potentialFutureCoverCheckPosition = position;
    const ai::World& world = World();
    Util& util = *world.Scene;
    const int count = util.OverlapCovers(position, kFutureCoverRadius);
    const std::span<const ObjectRef> colliders = util.Colliders();
    const CoverSearch& covers = *world.Covers;
    // Bounded by the span as well as the count, so a count larger than the list is not read past
    // its end. The first collider that belongs to a cover wins, not the nearest.
    for (int i = 0; i < count && static_cast<std::size_t>(i) < colliders.size(); ++i) {
        KitRef<ai::Cover> cover = covers.GetCover(colliders[static_cast<std::size_t>(i)]);
        if (cover) {
            _potentialFutureCover = std::move(cover);
            return;
        }
    }
}

void BaseActor::updateRegisteredCover(glm::vec3 position) {
    const KitRef<ai::Cover>& cover = _takenCover ? _takenCover : _potentialFutureCover;
    if (!(cover == _registeredCover)) {
        // The old claim is released before the new one is made, so the character does not hold two
        // covers at once.
        if (ai::Cover* registered = _registeredCover.Get()) {
            registered->UnregisterUser(Ref());
        }
        _registeredCover = cover;
        if (!_registeredCover) {
            return;
        }
    } else if (!_registeredCover) {
        return;
    }
    // Also reached when the cover is unchanged, to pass on the character's new position.
    _registeredCover->RegisterUser(Ref(), position);
}

void BaseActor::AtCreation() {
    platform::SceneObject& object = GetSceneObject();
    _body = object.FindComponent<platform::RigidBody>();
    _collider = FindCollider(object);
    _health = object.FindComponent<platform::CharacterHealth>();
    // Must follow the collider look-up; before it the height would stay 0.
    RefreshHeight();
}

const ai::World& BaseActor::World() const noexcept {
    const kit::ActorKit* kit = Kit();
    return kit != nullptr ? kit->World() : ai::World::None();
}

kit::ActorKit* BaseActor::Kit() const noexcept {
    // A failed look-up is not remembered, so a kit installed later is still found.
    if (m_kit == nullptr && HasOwner()) {
        m_kit = kit::ActorKit::Find(GetEngine());
    }
    return m_kit;
}

void BaseActor::OnEnable() {
    if (kit::ActorKit* kit = Kit()) {
        kit->Registry().Register(*this);
    }
}

void BaseActor::OnDisable() {
    LeaveRegistry();
}

// Goes further than OnDisable, which leaves the cover claim in place.
void BaseActor::OnDestroy() {
    LeaveRegistry();
    // A destroyed character claims nothing.
    if (ai::Cover* registered = _registeredCover.Get()) {
        registered->UnregisterUser(Ref());
    }
    _registeredCover.Reset();
}

void BaseActor::Update() {
    RefreshHeight();
}

// Without a collider the last height is kept, which is 0 if there never was one.
void BaseActor::RefreshHeight() noexcept {
    if (const platform::Collider* collider = _collider.Get()) {
        _height = collider->BoundsHeight();
    }
}

void BaseActor::LeaveRegistry() noexcept {
    if (kit::ActorKit* kit = Kit()) {
        kit->Registry().Unregister(*this);
    }
}

} // namespace kestrel::ai
