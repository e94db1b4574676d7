// State: events — feeding an event (the sight pre-filter of deaths, resurrections and spawns,
// queueing, the reactions), heard alerts, the pending lists and the resurrection reset.

#include "ai/model/Brain.h"
#include "ai/runtime/State.h"
#include "ai/world/World.h"

#include <algorithm>
#include <glm/geometric.hpp>
#include <utility>

namespace kestrel::ai {
namespace {

// Sight heights above a body: a death is confirmed higher than a resurrection or a spawn.
constexpr float kDeathSightHeight = 1.25f;
constexpr float kLifeSightHeight = 1.0f;

} // namespace

// The shorter overloads fill the missing slots with empty Values, and all of them end in the
// EventDesc overload, so the sight filter and the reactions apply whichever one is called.
void State::Feed(AIEvent type, bool isHeard) {
    Feed(type, Value(), Value(), Value(), Value(), isHeard);
}

void State::Feed(AIEvent type, Value value0, bool isHeard) {
    Feed(type, std::move(value0), Value(), Value(), Value(), isHeard);
}

void State::Feed(AIEvent type, Value value0, Value value1, bool isHeard) {
    Feed(type, std::move(value0), std::move(value1), Value(), Value(), isHeard);
}

void State::Feed(AIEvent type, Value value0, Value value1, Value value2, bool isHeard) {
    Feed(type, std::move(value0), std::move(value1), std::move(value2), Value(), isHeard);
}

// Sets only the type and the four values; the other fields of the description, such as ID and
// Name, keep their defaults.
void State::Feed(AIEvent type, Value value0, Value value1, Value value2, Value value3, bool isHeard) {
    EventDesc desc;
    desc.Type = type;
    desc.Value0 = std::move(value0);
    desc.Value1 = std::move(value1);
    desc.Value2 = std::move(value2);
    desc.Value3 = std::move(value3);
    Feed(desc, isHeard);
}

// Runs synchronously: the event is filtered, queued and reacted to before the call returns, and
// reactions feed their follow-up events back through here. Without a brain the event is dropped.
void State::Feed(const EventDesc& desc, bool isHeard) {
    if (_brain == nullptr) {
        return;
    }
    // Reactions may run code that sets the state up anew: this event's settings stay readable.
    const std::shared_ptr<const ai::Brain> brain = _brain;

    if (desc.Type == AIEvent::Dead || desc.Type == AIEvent::Resurrected || desc.Type == AIEvent::Spawned) {
        const ObjectRef o = desc.Value0.SceneObject();
        // These three types are about the object in Value0; without one the event is neither
        // queued nor reacted to.
        if (o.IsNone()) {
            return;
        }
        const bool spawn = desc.Type == AIEvent::Spawned;
        const bool onlyVisible = desc.Type == AIEvent::Dead          ? brain->OnlyVisibleDeath
                                 : desc.Type == AIEvent::Resurrected ? brain->OnlyVisibleResurrection
                                                                     : brain->OnlyVisibleSpawn;
        // Deaths and resurrections share one list, because CheckPending decides between them later
        // from whether the character is alive then.
        detail::PendingList& pending = spawn ? _spawnCheck : _deathCheck;
        const float height = desc.Type == AIEvent::Dead ? kDeathSightHeight : kLifeSightHeight;
        // A heard event needs no sight. An unseen one leaves only its object in the pending list:
        // the description is not kept, so a later feed from CheckPending carries the object alone.
        if (onlyVisible && !isHeard && !isVisible(o, height)) {
            pending.Add(o);
            return;
        }
        // The event is delivered now, so an entry left from an earlier unseen one must not
        // announce it again in the next pending pass.
        pending.Remove(o);
    }

    // Queueing comes first so that a cause stands before its consequences: Dead precedes the
    // Search, TargetDead or FriendDead that React feeds.
    AddEvent(desc);
    React(desc);
}

void State::React(const EventDesc& desc) {
    const std::shared_ptr<const ai::Brain> keep = _brain;
    const ai::Brain& brain = *keep;
    switch (desc.Type) {
    case AIEvent::TargetVisible:
        if (brain.UnsetDeadTargets && TargetActor && !TargetActor->IsAlive()) {
            UnsetTarget();
        }
        break;
    case AIEvent::Search:
        // ReactToSound reads this flag: once a search has begun, a sound without a living source
        // feeds another Search.
        WasSearchTriggered = true;
        break;
    case AIEvent::Investigate:
        WasInvestigationTriggered = true;
        break;
    case AIEvent::GetHit:
        if (brain.HandleReceivedHits) {
            ReactToHit(desc);
        }
        break;
    case AIEvent::HearEnemySound:
        if (brain.ReactToEnemySounds) {
            ReactToSound(desc);
        }
        break;
    case AIEvent::HearFriendTarget:
        if (brain.ReactToFriendTargets) {
            ReactToFriendTarget(desc);
        }
        break;
    case AIEvent::Dead: {
        const ObjectRef o = desc.Value0.SceneObject();
        // Tested before TargetDead is fed, since that reaction may unset the target. In the other
        // order, the death of the character's own target could also count as a death found with no
        // target.
        if (Target.IsNone() && brain.SearchIfFindDeathWithNoTarget && o) {
            Feed(AIEvent::Search, Value(PositionOfObject(o), ValueType::Vector3), false);
        }
        if (o && o == Target) {
            Feed(AIEvent::TargetDead, false);
        }
        if (brain.GenerateSpecificDeathEvents) {
            FeedSpecific(o, desc, AIEvent::SelfDead, AIEvent::FriendDead, AIEvent::EnemyDead);
        }
        break;
    }
    case AIEvent::TargetDead:
        if (brain.UnsetDeadTargets) {
            UnsetTarget();
        }
        break;
    case AIEvent::Resurrected:
        if (brain.GenerateSpecificResurrectionEvents) {
            FeedSpecific(desc.Value0.SceneObject(), desc, AIEvent::SelfResurrected, AIEvent::FriendResurrected,
                         AIEvent::EnemyResurrected);
        }
        break;
    case AIEvent::Spawned:
        if (brain.GenerateSpecificSpawnEvents) {
            FeedSpecific(desc.Value0.SceneObject(), desc, AIEvent::SelfSpawned, AIEvent::FriendSpawned,
                         AIEvent::EnemySpawned);
        }
        break;
    // The self, friend and enemy variants land here: they are queued but cause no further
    // reaction, which ends the recursion started by FeedSpecific.
    default:
        break;
    }
}

// Turns a general event into the one for self, friend or enemy. The self event carries no value,
// the other two pass on Value0, and an object without a character in the registry yields nothing.
void State::FeedSpecific(const ObjectRef& o, const EventDesc& desc, AIEvent self, AIEvent friendly, AIEvent enemy) {
    const ai::Actor* actor = _actor.Get();
    if (o.IsNone() || actor == nullptr) {
        return;
    }
    // Must precede the comparison of sides, which would report the character itself as a friend.
    if (o == Object()) {
        Feed(self, false);
        return;
    }
    if (const KitRef<IBaseActor> other = World().Registry->Get(o)) {
        Feed(other->Side() == actor->Side() ? friendly : enemy, desc.Value0, false);
    }
}

// Reads the attacker from Value2. When no registered character is found there, Value0 is handed on
// to Search, and only if there is no target yet.
void State::ReactToHit(const EventDesc& desc) {
    const ObjectRef attacker = desc.Value2.SceneObject();
    const KitRef<IBaseActor> a = attacker ? World().Registry->Get(attacker) : KitRef<IBaseActor>();
    if (!a) {
        if (_brain->SearchIfUnknownEnemies && Target.IsNone()) {
            Feed(AIEvent::Search, desc.Value0, false);
        }
        return;
    }
    const ai::Actor* actor = _actor.Get();
    // Replaces even a target that is visible; a hit from the character's own side changes nothing.
    if (actor != nullptr && a->Side() != actor->Side() && _brain->SetAttackerAsTarget) {
        SetTarget(attacker);
    }
}

void State::ReactToSound(const EventDesc& desc) {
    const ObjectRef o = desc.Value1.SceneObject();
    const KitRef<IBaseActor> source = o ? World().Registry->Get(o) : KitRef<IBaseActor>();
    // A body is no target: the kit's death alert names the dead character as its source.
    const bool deadSource = source && !source->IsAlive();
    // With no target in sight, a living source becomes the target at once. A dead or unknown one
    // can only renew a search already triggered.
    if (!IsTargetVisible) {
        if (source && !deadSource) {
            SetTarget(o);
        } else if (WasSearchTriggered) {
            Feed(AIEvent::Search, desc.Value0, false);
        }
        return;
    }
    const float threshold = _brain->SetCloseTargetThreshold;
    // A visible target gives way only to a source strictly nearer than the threshold, and only
    // while it is not itself within it. With a threshold of 5, a source at 4.9 qualifies and one
    // at 5 does not.
    if (_brain->SetVeryCloseTargets && _actor && o && !deadSource && !IsTargetWithin(threshold, false) &&
        glm::distance(PositionOfObject(o), ActorPosition()) < threshold) {
        SetTarget(o);
    }
}

// A friend's report never displaces a visible target. With an unseen target, the same object can
// only refresh the position, while a different one can replace the target.
void State::ReactToFriendTarget(const EventDesc& desc) {
    const ObjectRef reported = desc.Value0.SceneObject();
    const glm::vec3 position = desc.Value1.Vector;
    if (Target.IsNone()) {
        if (_brain->SetFriendTargetIfNone) {
            SetTargetAt(reported, position);
        }
    } else if (!IsTargetVisible) {
        if (Target == reported) {
            if (desc.Value2.Bool() && _brain->UpdateFriendTargetIfSameAndVisible) {
                SetTargetPosition(position);
            }
        } else if (_brain->SetNewFriendTargetIfOwnInvisible) {
            SetTargetAt(reported, position);
        }
    }
}

// A death alert can feed two events: Dead, marked as heard so that it skips the sight test, then
// HearEnemySound if the source is on another side.
void State::Feed(const GeneratedAlert& alert) {
    const IBaseActor* source = alert.Actor.Get();
    if (alert.Type == AlertType::Death && source != nullptr) {
        Feed(AIEvent::Dead, Value(source->SceneObject()), true);
    }
    const ai::Actor* actor = _actor.Get();
    // Both actors are looked up after the Dead feed, because its reactions may have removed either
    // of them.
    source = alert.Actor.Get();
    if (source != nullptr && actor != nullptr && source->Side() != actor->Side()) {
        Feed(AIEvent::HearEnemySound, Value(alert.Position, ValueType::Vector3), Value(alert.Object), true);
    }
}

// --- Pending deaths, resurrections and spawns.

void State::CheckDeathsAndSpawns() {
    _checkRemove.clear();
    CheckPending(_deathCheck, true);
    // The removal list is shared by both passes. Without this clear, an object settled in the
    // death pass would also leave the spawn list without its Spawned event.
    _checkRemove.clear();
    CheckPending(_spawnCheck, false);
}

void State::CheckPending(detail::PendingList& pending, bool deaths) {
    // An entry whose object has been destroyed is never tested: it is dropped.
    pending.RemoveDestroyed();
    // The entries present when the pass begins; the feeds below may change the list.
    CollectPendingPass(pending);
    for (const ObjectRef& o : m_pendingPass) {
        // An entry out of sight stays in the list for a later pass.
        if (o.IsNone() || !isVisible(o, kLifeSightHeight)) {
            continue;
        }
        if (const KitRef<IBaseActor> other = World().Registry->Get(o)) {
            // The present state decides, not the event once withheld: a character that died and
            // came back unseen is reported only as resurrected.
            const AIEvent type = !deaths ? AIEvent::Spawned : other->IsAlive() ? AIEvent::Resurrected : AIEvent::Dead;
            Feed(type, Value(o), false);
        }
        // Also reached by a visible object that has no character in the registry: it leaves the
        // list without an event.
        _checkRemove.push_back(o);
    }
    m_pendingPass.clear();
    pending.RemoveAll(_checkRemove);
}

void State::CollectPendingPass(const detail::PendingList& pending) {
    m_pendingPass.clear();
    const ai::Actor* actor = _actor.Get();
    // Only a character of the registry can come of a pending entry, and only one within the view
    // distance can be in sight: when the list is long, the registry's characters near this one
    // choose the entries to test. Others are tested again when they come near.
    constexpr std::size_t kShortList = 16;
    // With 16 entries the whole list is tested; with 17 the registry is asked first. If Near
    // answers false, the whole list is used after all.
    if (actor != nullptr && pending.size() > kShortList &&
        World().Registry->Near(actor->StandingTopPosition(), ViewDistance, m_nearObjects)) {
        m_nearEntries.clear();
        for (const platform::Object* o : m_nearObjects) {
            if (const detail::PendingList::Entry* entry = pending.Find(o)) {
                m_nearEntries.push_back(entry);
            }
        }
        // Entries are tested in the order of their Order numbers, whatever order Near returned,
        // and so their events are fed in that order.
        std::sort(m_nearEntries.begin(), m_nearEntries.end(),
                  [](const auto* a, const auto* b) { return a->Order < b->Order; });
        for (const detail::PendingList::Entry* entry : m_nearEntries) {
            // The references are copied because the entry pointers lead into the pending list,
            // which the feeds may change.
            m_pendingPass.push_back(entry->Object);
        }
        return;
    }
    for (const detail::PendingList::Entry& entry : pending.Entries()) {
        m_pendingPass.push_back(entry.Object);
    }
}

// --- Resurrection.

void State::ResetForResurrection() {
    // The target and its flags are cleared before any node is escaped, so what runs during the
    // escape no longer finds the old target.
    Target.Reset();
    TargetActor.Reset();
    IsTargetVisible = false;
    WasTargetLastSeenNearCover = false;
    WasInvestigationTriggered = false;
    WasSearchTriggered = false;
    WasTargetTooClose = false;
    TargetPosition = glm::vec3(0.0f);
    TargetVisibleTime = 0.0f;
    TargetInvisibleTime = 0.0f;
    TargetSendTimer = 0.0f;
    TargetSenderThisFrame.Reset();
    TargetSenderLastFrame.Reset();

    // Held locally because an escape may set the state up with another brain while the loop still
    // uses this one.
    const std::shared_ptr<const ai::Brain> brain = _brain;
    for (std::size_t i = 0; brain != nullptr && i < Layers.size(); ++i) {
        // The events queued before the death are delivered after it, and so are those the escape
        // itself raises (they reach every layer alike); those that arrived during the layer's
        // update are dropped.
        EscapeCurrentNode(*brain, static_cast<int>(i));
        // The escape may have replaced the layer array with a shorter one, so the index is checked
        // again and the reference taken only now.
        if (i < Layers.size()) {
            LayerState& layer = Layers[i];
            EventList current = std::move(layer.CurrentEvents);
            layer.Reset();
            layer.CurrentEvents = std::move(current);
        }
    }
}

} // namespace kestrel::ai
