// State: perception — the per-frame update around the layer step, keeping the target and its
// visibility, the target search, friends and close enemies, and telling friends about the target.
// Events and their reactions are in StateEvents.cpp.

#include "ai/model/Brain.h"
#include "ai/runtime/State.h"
#include "ai/world/AIUtil.h"
#include "ai/world/Cover.h"
#include "ai/world/World.h"

#include <algorithm>
#include <glm/geometric.hpp>
#include <limits>
#include <utility>
#include <vector>

namespace kestrel::ai {
namespace {

constexpr glm::vec3 kWorldUp{0.0f, 1.0f, 0.0f};
// Sight tests of the perception see past obstacles nearer than this (horizontally).
constexpr float kObstacleObstructionDistance = 1.0f;
// A target position moved by less than this is not news.
constexpr float kPositionEpsilon = 0.01f;
// A target set at a position this close to the recorded one keeps the recorded one.
constexpr float kSetTargetEpsilon = 0.1f;
// The height above a target that is no character where its sight is tested.
constexpr float kObjectSightHeight = 1.5f;

// Appends item to a list that a pass fills with at most bound items (the characters found), of
// at most AIUtil::kActorCapacity (what one search can find). A full list at least doubles, up to
// that capacity, so a list reallocates a few times in its life, not at every new high of a crowd
// that slowly grows; a list that stays empty (enemies not collected) takes no storage.
template <class T> void Append(std::vector<T>& list, T item, std::size_t bound) {
    constexpr auto kLimit = static_cast<std::size_t>(AIUtil::kActorCapacity);
    if (list.size() == list.capacity()) {
        list.reserve(std::max({bound, std::min(2 * list.capacity(), kLimit), list.size() + 1}));
    }
    list.push_back(std::move(item));
}

} // namespace

float State::Random(float a, float b) noexcept {
    // xorshift32: cheap, allocation-free and the same on every compiler.
    m_random ^= m_random << 13;
    m_random ^= m_random >> 17;
    m_random ^= m_random << 5;
    const float unit = static_cast<float>(m_random - 1u) / static_cast<float>(0xFFFFFFFEu);
    return a + (b - a) * unit;
}

void State::Update(float deltaTime) {
    if (_brain == nullptr) {
        return;
    }
    // Reactions may run actions' exits that set the state up anew: the settings of this frame
    // stay readable.
    const std::shared_ptr<const ai::Brain> brain = _brain;
    const ai::Actor* actor = _actor.Get();

    if (actor != nullptr) {
        if (!actor->IsAlive()) {
            _isDead = true;
            if (brain->StopOnDeath) {
                _timeAlive = 0.0f;
                return;
            }
        } else if (_isDead) {
            if (!brain->ContinueOnResurrection) {
                ResetForResurrection();
            }
            _isDead = false;
        }
    }

    if (_deathCheckWait >= 0.0f) {
        _deathCheckWait -= deltaTime;
    }
    if (!_deathCheck.empty() && _deathCheckWait <= 0.0f) {
        CheckDeathsAndSpawns();
        _deathCheckWait = 0.5f;
    }

    if (actor == nullptr || actor->IsAlive()) {
        _timeAlive += deltaTime;
    }

    _closeUpdateDelay -= deltaTime;
    if (_closeUpdateDelay <= 0.0f) {
        updateFriendsAndCloseEnemies();
        _closeUpdateDelay = Random(0.4f, 0.8f);
    }

    if (_targetSearchDelay >= 0.0f) {
        _targetSearchDelay -= deltaTime;
    }

    if (_visibilityDelay >= 0.0f) {
        _visibilityDelay -= deltaTime;
    }
    if (_visibilityDelay <= 0.0f) {
        UpdateTargetVisibility(IsTargetVisible);
        _visibilityDelay = Random(0.1f, 0.2f);
    }

    if (brain->SetVeryCloseTargets) {
        checkVeryCloseEnemies();
    }

    if (IsTargetVisible) {
        // A target destroyed while marked visible has no position until the next visibility
        // test marks it invisible; the recorded one stays.
        if (!Target.IsNone()) {
            const glm::vec3 position = PositionOfObject(Target);
            if (glm::distance(position, TargetPosition) > kPositionEpsilon) {
                Feed(AIEvent::NewTargetPosition, false);
                TargetPosition = position;
            }
        }
        TargetVisibleTime += deltaTime;
        TargetInvisibleTime = 0.0f;
        if (brain->TellFriendsAboutTarget && TargetSendTimer > brain->CommunicateDelay) {
            SpreadTargetToFriends();
        }
        TargetSendTimer += deltaTime;
    } else if (!Target.IsNone()) {
        TargetVisibleTime = 0.0f;
        TargetInvisibleTime += deltaTime;
        if (brain->TriggerInvestigation && !WasInvestigationTriggered &&
            ((TargetInvisibleTime > brain->CoverInvestigationTimer && WasTargetLastSeenNearCover) ||
             (TargetInvisibleTime > brain->UncoveredInvestigationTimer && !WasTargetLastSeenNearCover))) {
            Feed(AIEvent::Investigate, Value(TargetPosition, ValueType::Vector3), false);
        }
        if (brain->TriggerTargetTooClose && !WasTargetTooClose &&
            glm::distance(ActorPosition(), TargetPosition) <= brain->TargetTooCloseThreshold) {
            Feed(AIEvent::TargetTooClose, false);
            WasTargetTooClose = true;
        }
    } else {
        TargetVisibleTime = 0.0f;
        TargetInvisibleTime = 0.0f;
        if (brain->SetVisibleTargetIfNone && _targetSearchDelay <= 0.0f) {
            FindTarget();
            _targetSearchDelay = Random(0.4f, 0.6f);
        }
    }

    UpdateLayers(deltaTime);

    TargetSenderLastFrame = TargetSenderThisFrame;
    TargetSenderThisFrame.Reset();
}

// --- Keeping the target.

glm::vec3 State::PositionOfObject(const ObjectRef& object) const {
    return object ? World().Scene->GetPosition(*object) : glm::vec3(0.0f);
}

bool State::IsTargetWithin(float distance, bool strict) const {
    if (Target.IsNone() || !_actor) {
        return false;
    }
    const float d = glm::distance(PositionOfObject(Target), ActorPosition());
    return strict ? d < distance : d <= distance;
}

void State::FindTarget() {
    const ai::Actor* actor = _actor.Get();
    if (actor == nullptr) {
        return;
    }
    AIUtil& queries = *World().Queries;
    const float radius = actor->GetViewDistance(ViewDistance, false);
    const glm::vec3 position = actor->Position();
    const int count = queries.FindActors(position, radius, true, actor);
    const std::span<const KitRef<IBaseActor>> found = queries.Actors();
    const IBaseActor* best = nullptr;
    float bestDistance = std::numeric_limits<float>::infinity();
    for (std::size_t i = 0; i < std::min(static_cast<std::size_t>(std::max(count, 0)), found.size()); ++i) {
        const IBaseActor* candidate = found[i].Get();
        if (candidate == nullptr || candidate->Side() == actor->Side() ||
            !queries.IsInSight(*actor, candidate->TopPosition(), radius, FieldOfView, kObstacleObstructionDistance)) {
            continue;
        }
        const float distance = glm::distance(candidate->Position(), position);
        if (distance < bestDistance) {
            best = candidate;
            bestDistance = distance;
        }
    }
    if (best != nullptr) {
        SetTarget(best->SceneObject());
    }
}

bool State::ChangeTarget(const ObjectRef& value) {
    const bool changes = value ? value != Target : !Target.IsNone();
    const bool previous = changes || IsTargetVisible;
    if (value && value != Target) {
        Target = value;
        TargetActor = World().Registry->Get(value);
        WasTargetTooClose = false;
        IsTargetVisible = false;
        Feed(AIEvent::NewTarget, false);
    } else if (!value && !Target.IsNone()) {
        Target.Reset();
        TargetActor.Reset();
        WasTargetTooClose = false;
        IsTargetVisible = false;
        Feed(AIEvent::NoTarget, false);
    }
    WasInvestigationTriggered = false;
    if (value) {
        WasSearchTriggered = false;
    }
    return previous;
}

void State::FinishTargetChange(bool previous) {
    UpdateTargetVisibility(previous);
    if (_brain != nullptr && _brain->TellFriendsAboutTarget) {
        SpreadTargetToFriends();
    }
}

void State::SetTarget(const ObjectRef& value) {
    const bool previous = ChangeTarget(value);
    if (value) {
        const glm::vec3 position = PositionOfObject(value);
        if (glm::distance(position, TargetPosition) > kSetTargetEpsilon) {
            Feed(AIEvent::NewTargetPosition, false);
            TargetPosition = position;
        }
    }
    FinishTargetChange(previous);
}

void State::SetTargetAt(const ObjectRef& value, glm::vec3 position) {
    const bool previous = ChangeTarget(value);
    if (glm::distance(position, TargetPosition) > kPositionEpsilon) {
        Feed(AIEvent::NewTargetPosition, false);
        TargetPosition = position;
    }
    FinishTargetChange(previous);
}

void State::SetTargetPosition(glm::vec3 position) {
    WasInvestigationTriggered = false;
    if (!Target.IsNone()) {
        WasSearchTriggered = false;
    }
    if (glm::distance(position, TargetPosition) > kPositionEpsilon) {
        Feed(AIEvent::NewTargetPosition, false);
        const bool previous = IsTargetVisible;
        TargetPosition = position;
        UpdateTargetVisibility(previous);
    }
}

void State::UnsetTarget() {
    const bool hadTarget = !Target.IsNone();
    Target.Reset();
    TargetActor.Reset();
    IsTargetVisible = false;
    WasTargetLastSeenNearCover = false;
    WasTargetTooClose = false;
    WasInvestigationTriggered = false;
    TargetVisibleTime = 0.0f;
    TargetInvisibleTime = 0.0f;
    if (hadTarget) {
        Feed(AIEvent::NoTarget, false);
    }
}

void State::UpdateTargetVisibility(bool previousValue) {
    bool visible = false;
    const ai::Actor* actor = _actor.Get();
    if (!Target.IsNone() && actor != nullptr) {
        const IBaseActor* targetActor = TargetActor.Get();
        const glm::vec3 point = targetActor != nullptr ? targetActor->TopPosition()
                                                       : PositionOfObject(Target) + kObjectSightHeight * kWorldUp;
        visible = World().Queries->IsInSight(*actor, point, ViewDistance, FieldOfView, kObstacleObstructionDistance);
    }
    IsTargetVisible = visible;
    if (visible == previousValue) {
        return;
    }
    if (!Target.IsNone()) {
        WasSearchTriggered = false;
    }
    WasInvestigationTriggered = false;
    TargetVisibleTime = 0.0f;
    TargetInvisibleTime = 0.0f;
    if (visible) {
        Feed(AIEvent::TargetVisible, false);
    } else {
        WasTargetLastSeenNearCover = WasLastSeenNearCover();
        Feed(AIEvent::TargetInvisible, false);
    }
}

bool State::WasLastSeenNearCover() {
    if (const IBaseActor* targetActor = TargetActor.Get(); targetActor != nullptr && targetActor->Cover()) {
        return true;
    }
    const ai::World& world = World();
    const float range = _brain != nullptr ? _brain->CoverCheckRange : 0.0f;
    const int count = world.Scene->OverlapCovers(TargetPosition, range);
    const std::span<const ObjectRef> colliders = world.Scene->Colliders();
    const glm::vec3 observer = ActorPosition();
    for (std::size_t i = 0; i < std::min(static_cast<std::size_t>(std::max(count, 0)), colliders.size()); ++i) {
        const KitRef<Cover> cover = world.Covers->GetCover(colliders[i]);
        if (cover && !cover->IsInFront(observer, false)) {
            return true;
        }
    }
    return false;
}

bool State::isVisible(const ObjectRef& obj, float height) {
    const ai::Actor* actor = _actor.Get();
    if (obj && obj == Object()) {
        return true;
    }
    if (!obj || actor == nullptr) {
        return false;
    }
    return World().Queries->IsInSight(*actor, PositionOfObject(obj) + height * kWorldUp, ViewDistance, FieldOfView,
                                      kObstacleObstructionDistance);
}

// --- Friends and close enemies.

void State::updateFriendsAndCloseEnemies() {
    const ai::Actor* actor = _actor.Get();
    if (actor == nullptr || _brain == nullptr) {
        _friendCount = 0;
        _closeEnemyCount = 0;
        return;
    }
    const ai::Brain& brain = *_brain;
    const float threshold = brain.SetCloseTargetThreshold;
    const float communication = brain.CommunicationDistance;
    const bool collect = brain.SetVeryCloseTargets && !IsTargetWithin(threshold, false);
    // With the communication distance below the close threshold, the search reaches out to the
    // threshold (friends are still taken only within the communication distance): searching only
    // within the communication distance would never find the enemies between the two.
    const bool wide = collect && communication < threshold;
    const float radius = wide ? threshold : communication;

    AIUtil& queries = *World().Queries;
    const glm::vec3 position = actor->Position();
    const int count = std::max(queries.FindActors(position, radius, true, actor), 0);
    const std::span<const KitRef<IBaseActor>> found = queries.Actors();
    const std::size_t n = std::min(static_cast<std::size_t>(count), found.size());
    // The lists keep their storage between passes (Append).
    _friends.clear();
    _closeEnemies.clear();
    _friendCount = 0;
    _closeEnemyCount = 0;
    const int side = actor->Side();
    for (std::size_t i = 0; i < n; ++i) {
        const IBaseActor* other = found[i].Get();
        if (other == nullptr) {
            continue;
        }
        // The distance is taken only where a rule reads it: most found characters need none.
        if (other->Side() == side) {
            if (wide && glm::distance(other->Position(), position) > communication) {
                continue;
            }
            if (KitRef<StateHost> host = StateHost::Find(other->SceneObject())) {
                Append(_friends, std::move(host), n);
            }
        } else if (collect && (wide || glm::distance(other->Position(), position) <= threshold) &&
                   isVisible(other->SceneObject(), 1.0f)) {
            Append(_closeEnemies, found[i], n);
        }
    }
    _friendCount = static_cast<std::int32_t>(_friends.size());
    _closeEnemyCount = static_cast<std::int32_t>(_closeEnemies.size());
}

void State::checkVeryCloseEnemies() {
    // The empty list first: it is the usual case, and the target's distance asks the scene.
    if (_brain == nullptr || _closeEnemyCount == 0 || IsTargetWithin(_brain->SetCloseTargetThreshold, true)) {
        return;
    }
    // The list is up to 0.8 s old: an enemy destroyed or killed since is no target.
    const glm::vec3 position = ActorPosition();
    const IBaseActor* best = nullptr;
    float bestDistance = 0.0f;
    for (std::size_t i = 0; i < static_cast<std::size_t>(_closeEnemyCount); ++i) {
        const IBaseActor* enemy = _closeEnemies[i].Get();
        if (enemy == nullptr || !enemy->IsAlive()) {
            continue;
        }
        const float distance = glm::distance(enemy->Position(), position);
        if (best == nullptr || distance < bestDistance) {
            best = enemy;
            bestDistance = distance;
        }
    }
    if (best != nullptr) {
        SetTarget(best->SceneObject());
    }
}

bool State::SpreadTargetToFriends() {
    if (Target.IsNone()) {
        return false;
    }
    if (_friendCount <= 0) {
        return false;
    }
    const ObjectRef self = Object();
    EventDesc report;
    report.Type = AIEvent::HearFriendTarget;
    report.Value0 = Value(Target);
    report.Value1 = Value(TargetPosition, ValueType::Vector3);
    report.Value2 = Value(IsTargetVisible);
    report.Value3 = Value(self);
    bool informed = false;
    // By index: a friend's reaction may report back to this state, which never changes its list.
    for (std::size_t i = 0; i < static_cast<std::size_t>(_friendCount) && i < _friends.size(); ++i) {
        StateHost* host = _friends[i].Get();
        if (host == nullptr) {
            continue;
        }
        State& other = host->HostedState();
        if (&other == this) {
            continue;
        }
        const ObjectRef otherObject = other.Object();
        if (otherObject && (otherObject == TargetSenderLastFrame || otherObject == TargetSenderThisFrame)) {
            continue;
        }
        if (other.Target == Target && other.IsTargetVisible) {
            informed = true;
            continue;
        }
        other.Feed(report, false);
        informed = true;
    }
    if (!informed) {
        return false;
    }
    TargetSenderThisFrame = self;
    TargetSendTimer = 0.0f;
    return true;
}

} // namespace kestrel::ai
