/*
 * Mirrors collider components into a PhysicsWorld and carries the results back to scene objects.
 * Each collider caches in m_synced what the world was last given, so the sync methods push
 * differences only, and epoch counters tell cheaply whether a transform, a parent or a body could
 * have changed. The physics moment runs in a fixed order: sync, step, write dynamic poses back,
 * let followers catch up, then hand out trigger contacts. Handlers run in the middle of these
 * loops and may detach or disable colliders, so ids are resolved anew through m_colliders, whose
 * entries may be null, and contacts are checked again before a delivery.
 */
#include "platform/physics/PhysicsSystem.h"

#include "platform/core/ComponentMoments.h"
#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/Collider.h"
#include "platform/physics/RigidBody.h"

#include <cmath>
#include <fmt/format.h>
#include <string>

// Contents
//   colliders: Attach, Detach, SetColliderEnabled, Sync
//   the physics moment: FixedStep, trigger delivery
//   queries
//   static geometry, scene load

namespace kestrel::platform {

namespace {

// The finite test is needed beside the comparison because positive infinity would pass the latter;
// NaN fails both.
bool Positive(float value) {
    return std::isfinite(value) && value > 0.0f;
}

// Names what is wrong with a collider's authored fields; empty when nothing is.
std::string ShapeProblem(const Collider& collider) {
    const ColliderShape shape = collider.LocalShape();
    switch (shape.Type) {
    case ColliderShapeType::Box:
        return Positive(shape.Size.x) && Positive(shape.Size.y) && Positive(shape.Size.z) ? std::string()
                                                                                          : std::string("size");
    case ColliderShapeType::Sphere:
        return Positive(shape.Radius) ? std::string() : std::string("radius");
    case ColliderShapeType::Capsule:
        // Only the first bad field is named: a capsule with radius 0 and height -1 reports the
        // radius.
        return !Positive(shape.Radius)   ? std::string("radius")
               : !Positive(shape.Height) ? std::string("height")
                                         : std::string();
    }
    return {};
}

// Whether the transform or one of its ancestors changed its placement after epoch.
bool MovedSince(const Transform& transform, std::uint64_t epoch) noexcept {
    // The comparison is strict, so a change stamped with the epoch itself counts as already read.
    // With epoch 7, a parent changed at 9 answers true even if the transform itself last changed
    // at 3. The cost is the depth of the hierarchy.
    for (const Transform* at = &transform; at != nullptr; at = at->GetParent()) {
        if (at->ChangedAt() > epoch) {
            return true;
        }
    }
    return false;
}

} // namespace

PhysicsSystem::PhysicsSystem(Engine& engine, glm::vec3 gravity) : m_engine(engine), m_world(gravity) {
    // The event list is only reserved because FixedStep assigns it, while the id list needs real
    // elements: OverlapSphere lets the world write straight into them.
    m_events.reserve(256);
    m_overlapIds.resize(256);
}

PhysicsSystem::~PhysicsSystem() {
    // Colliders can outlive the system, so their link to it is cut here. The world's own slots go
    // with m_world afterwards.
    for (Collider* collider : m_colliders) {
        if (collider != nullptr) {
            collider->m_system = nullptr;
            collider->m_id = {};
        }
    }
}

// ---------------------------------------------------------------------------------------------
// Colliders

void PhysicsSystem::Attach(Collider& collider) {
    // Attaching again would create a second world collider and lose the id of the first.
    if (collider.m_system != nullptr) {
        return;
    }
    // A new collider may be the body of its object's rigid body instead of another.
    ForgetBodiesOn(collider.GetSceneObject());
    const MotionChoice choice = MotionOf(collider);
    WarnAboutShape(collider);
    if (choice.Body != nullptr) {
        WarnAboutMass(*choice.Body);
    }
    Transform& transform = collider.GetTransform();
    // A reference, not a copy: filling in the definition also records what the world was given,
    // and that is what Sync later compares against.
    ColliderDef& def = collider.m_synced.Def;
    collider.m_synced.Local = collider.LocalShape();
    collider.m_synced.PlacedAt = m_engine.TransformEpoch();
    collider.m_synced.ObjectTransform = &transform;
    def.Shape = collider.WorldShape();
    collider.m_synced.Scale = transform.GetLossyScale();
    def.Position = transform.GetPosition();
    def.Rotation = transform.GetRotation();
    def.Layer = collider.GetSceneObject().GetLayer();
    def.IsTrigger = collider.isTrigger;
    def.Motion = choice.Motion;
    // Without a body the collider is static and the 1 has no effect: the world gives Bullet a mass
    // of 0 for whatever is not dynamic.
    def.Mass = choice.Body != nullptr ? choice.Body->mass : 1.0f;
    def.FreezeRotation = choice.Body != nullptr && choice.Body->freezeRotation;
    // Joins the world when it is enabled (OnEnable follows AtCreation on an active object).
    def.Enabled = false;
    def.UserData = &collider;
    collider.m_synced.Follower = choice.Follower;
    collider.m_id = m_world.CreateCollider(def);
    collider.m_system = this;
    // The world reuses freed indices, so the table grows only for an index past its end: with 3
    // entries, index 3 makes it 4 long. New entries in between start as null, which the loops
    // skip.
    if (m_colliders.size() <= collider.m_id.Index) {
        m_colliders.resize(collider.m_id.Index + 1, nullptr);
    }
    m_colliders[collider.m_id.Index] = &collider;
}

// Bad authored sizes and masses are made small or 1 rather than refused, so the object still works.
void PhysicsSystem::WarnAboutShape(const Collider& collider) {
    if (const std::string field = ShapeProblem(collider); !field.empty()) {
        m_engine.GetLog().Warning(fmt::format("{} on \"{}\": {} must be positive; using 0.001", collider.TypeName(),
                                              collider.GetSceneObject().GetName(), field));
    }
}

void PhysicsSystem::WarnAboutMass(const RigidBody& body) {
    if (!Positive(body.mass)) {
        m_engine.GetLog().Warning(
            fmt::format("RigidBody on \"{}\": mass must be positive; using 1", body.GetSceneObject().GetName()));
    }
}

// With deliverEnds the contacts are taken and reported while the collider still has its id and
// table entry, since DeliverEnds finds both sides through Resolve. Without it the pairs stay in
// the world's list, and the End events the next step makes of them are dropped because the id no
// longer resolves.
void PhysicsSystem::Detach(Collider& collider, bool deliverEnds) {
    if (collider.m_system != this) {
        return;
    }
    const ColliderId id = collider.m_id;
    if (deliverEnds) {
        std::vector<TriggerContact> ended;
        m_world.DetachContacts(id, ended);
        DeliverEnds(ended);
    }
    m_world.DestroyCollider(id);
    // The destructor's detach comes while its object's components are going: no walk over them.
    if (deliverEnds) {
        ForgetBodiesOn(collider.GetSceneObject());
    } else {
        BodiesChanged();
    }
    // The entry is cleared only if it still names this collider: a handler run by DeliverEnds may
    // have detached it already and attached another that took over the freed index.
    if (id.Index < m_colliders.size() && m_colliders[id.Index] == &collider) {
        m_colliders[id.Index] = nullptr;
    }
    collider.m_id = {};
    collider.m_system = nullptr;
}

void PhysicsSystem::SetColliderEnabled(Collider& collider, bool enabled) {
    if (collider.m_system != this || m_world.IsEnabled(collider.m_id) == enabled) {
        return;
    }
    if (enabled) {
        // Its object may have moved while it was out of the world.
        Sync(collider, Placement::Always);
        // Enabling comes last so that the boxes given to the broad phase and the layer tree are
        // built from the synced pose and shape.
        m_world.SetEnabled(collider.m_id, true);
        return;
    }
    // Leaving the world ends its contacts now, while both objects still exist.
    std::vector<TriggerContact> ended;
    m_world.DetachContacts(collider.m_id, ended);
    m_world.SetEnabled(collider.m_id, false);
    // Handlers run once the collider is out of the world, so their queries do not find it and a
    // nested call to disable it returns at the top.
    DeliverEnds(ended);
}

// One increment makes the cached body of every collider stale at once; each looks again when
// MotionOf is next called for it.
void PhysicsSystem::BodiesChanged() noexcept {
    ++m_bodyEpoch;
}

void PhysicsSystem::ForgetBodiesBelow(const SceneObject& object) {
    ForgetBodiesOn(object);
    for (const Transform* child : object.GetTransform().Children()) {
        ForgetBodiesBelow(child->GetSceneObject());
    }
}

void PhysicsSystem::ForgetBodiesOn(const SceneObject& object) {
    for (const auto& component : object.Components()) {
        if (auto* collider = dynamic_cast<Collider*>(component.get()); collider != nullptr) {
            // Zero matches no current epoch, since m_bodyEpoch starts at 1 and only grows, so the
            // next MotionOf is forced to search.
            collider->m_synced.BodyEpoch = 0;
        }
    }
}

// Answers from the cache in m_synced unless a structural change made it stale. Callers that change
// structure must therefore call one of the Forget methods or BodiesChanged first, or the old body
// and motion are returned.
PhysicsSystem::MotionChoice PhysicsSystem::MotionOf(Collider& collider) {
    // A new parent anywhere may put a different rigid body above any collider, so all cached
    // bodies are dropped, not just those of one object.
    if (m_engine.ParentEpoch() != m_seenParentEpoch) {
        m_seenParentEpoch = m_engine.ParentEpoch();
        BodiesChanged();
    }
    Collider::Synced& synced = collider.m_synced;
    // HasBody tells apart two cases in which the reference is null: no body was found, which stays
    // valid, and a body was found but has since been destroyed, which calls for a new search.
    if (synced.BodyEpoch != m_bodyEpoch || (synced.HasBody && synced.Body.Get() == nullptr)) {
        RigidBody* body = collider.AttachedBody();
        synced.Body = body;
        synced.HasBody = body != nullptr;
        synced.OwnsBody = body != nullptr && body->BodyCollider() == &collider;
        synced.BodyEpoch = m_bodyEpoch;
    }
    MotionChoice choice;
    choice.Body = synced.Body.Get();
    if (choice.Body == nullptr) {
        // The defaults stand: static, no body, no follower.
        return choice;
    }
    // Only one collider drives a body. For two solid colliders on an object with a non-kinematic
    // RigidBody, the one BodyCollider names is Dynamic, and the other becomes a Kinematic
    // follower.
    if (synced.OwnsBody) {
        choice.Motion = choice.Body->kinematic ? BodyMotion::Kinematic : BodyMotion::Dynamic;
    } else {
        // Extra shapes of a body follow its object; they never move it.
        choice.Motion = BodyMotion::Kinematic;
        choice.Follower = true;
    }
    return choice;
}

void PhysicsSystem::Sync(Collider& collider, Placement placement) {
    if (collider.m_system != this) {
        return;
    }
    const ColliderId id = collider.m_id;
    ColliderDef& synced = collider.m_synced.Def;
    const MotionChoice choice = MotionOf(collider);
    collider.m_synced.Follower = choice.Follower;
    if (choice.Body != nullptr) {
        // Mass goes before motion: for a collider that is not yet dynamic the world merely stores
        // it, and the SetMotion below then computes the inertia from it.
        if (choice.Body->mass != synced.Mass) {
            synced.Mass = choice.Body->mass;
            WarnAboutMass(*choice.Body);
            m_world.SetMass(id, synced.Mass);
        }
        if (choice.Body->freezeRotation != synced.FreezeRotation) {
            synced.FreezeRotation = choice.Body->freezeRotation;
            m_world.SetFreezeRotation(id, synced.FreezeRotation);
        }
    }
    if (choice.Motion != synced.Motion) {
        synced.Motion = choice.Motion;
        m_world.SetMotion(id, synced.Motion);
    }
    SyncPlacement(collider, true, placement);
}

void PhysicsSystem::SyncPlacement(Collider& collider, bool fields, Placement placement) {
    ColliderDef& synced = collider.m_synced.Def;
    const ColliderId id = collider.m_id;
    const int layer = collider.GetSceneObject().GetLayer();
    if (layer != synced.Layer) {
        synced.Layer = layer;
        m_world.SetLayer(id, layer);
    }
    // Forgetting the bodies here does not change any motion yet. A query that notices the flag
    // leaves the motion as it was until the next full Sync asks MotionOf again.
    if (collider.isTrigger != synced.IsTrigger) {
        synced.IsTrigger = collider.isTrigger;
        m_world.SetTrigger(id, synced.IsTrigger);
        ForgetBodiesOn(collider.GetSceneObject()); // the first solid collider of an object is its body
    }
    const Transform& transform = *collider.m_synced.ObjectTransform;
    // Most colliders stand still: their placement is read only when a transform on their way up
    // the hierarchy changed.
    const bool moved = placement == Placement::Always || MovedSince(transform, collider.m_synced.PlacedAt);
    // Stamped even when nothing moved: the walk has just shown that no change lies between the old
    // stamp and now, so the next one may start from here.
    collider.m_synced.PlacedAt = m_engine.TransformEpoch();
    bool rescaled = false;
    if (moved) {
        const glm::vec3 scale = transform.GetLossyScale();
        rescaled = scale != collider.m_synced.Scale;
        collider.m_synced.Scale = scale;
    }
    // The world shape is derived from the local shape and the scale, so it is worked out again
    // only when one of them differs from the cached value.
    if (rescaled || fields) {
        const ColliderShape local = collider.LocalShape();
        if (rescaled || !(local == collider.m_synced.Local)) {
            collider.m_synced.Local = local;
            const ColliderShape shape = collider.WorldShape();
            // SetShape takes the body out of the world and puts it back, so an equal result is not
            // pushed.
            if (!(shape == synced.Shape)) {
                synced.Shape = shape;
                WarnAboutShape(collider);
                m_world.SetShape(id, shape);
            }
        }
    }
    if (!moved) {
        return;
    }
    const glm::vec3 position = transform.GetPosition();
    const glm::quat rotation = transform.GetRotation();
    // A transform can be marked as changed and still end up where it was; comparing the values
    // avoids giving the world an unchanged pose.
    if (position != synced.Position || rotation != synced.Rotation) {
        synced.Position = position;
        synced.Rotation = rotation;
        m_world.SetPose(id, position, rotation);
    }
}

// These tests must match what SyncPlacement examines without fields. A property handled there but
// missing here would not reach queries until the next physics moment.
bool PhysicsSystem::PlacementChanged(const Collider& collider) noexcept {
    const Collider::Synced& synced = collider.m_synced;
    return collider.GetSceneObject().GetLayer() != synced.Def.Layer || collider.isTrigger != synced.Def.IsTrigger ||
           MovedSince(*synced.ObjectTransform, synced.PlacedAt);
}

void PhysicsSystem::SyncMovedPlacements() {
    // The gate is the transform epoch alone: a changed layer or trigger flag with no transform
    // change since then waits for the next such change or the physics moment.
    if (m_engine.TransformEpoch() == m_syncedEpoch) {
        return;
    }
    // Any transform's change brings a query here, most often one without a collider (an effect,
    // a camera): the colliders with nothing changed are passed over with three comparisons.
    for (Collider* collider : m_colliders) {
        if (collider != nullptr && PlacementChanged(*collider)) {
            SyncPlacement(*collider, false, Placement::IfMoved);
        }
    }
    m_syncedEpoch = m_engine.TransformEpoch();
}

void PhysicsSystem::SyncAll(Placement placement) {
    // A changed trigger flag can change which collider is its object's body: found before any
    // collider takes its motion.
    for (const Collider* collider : m_colliders) {
        if (collider != nullptr && collider->isTrigger != collider->m_synced.Def.IsTrigger) {
            ForgetBodiesOn(collider->GetSceneObject());
        }
    }
    for (std::size_t i = 0; i < m_colliders.size(); ++i) {
        if (Collider* collider = m_colliders[i]) {
            Sync(*collider, placement);
        }
    }
}

// Indices are reused, so the stored id must match as well. If slot 5 was freed and taken again,
// its generation went from 1 to 2, and an event still holding generation 1 resolves to null
// instead of the newcomer.
Collider* PhysicsSystem::Resolve(ColliderId id) const noexcept {
    if (id.Index >= m_colliders.size()) {
        return nullptr;
    }
    Collider* collider = m_colliders[id.Index];
    return collider != nullptr && collider->m_id == id ? collider : nullptr;
}

// ---------------------------------------------------------------------------------------------
// The physics moment

void PhysicsSystem::FixedStep(float deltaTime) {
    // The negated comparison also rejects NaN, and the second test rejects infinity.
    if (!(deltaTime > 0.0f) || !std::isfinite(deltaTime)) {
        return; // frozen: no simulation and no contacts until the game runs again
    }
    // Index loops throughout: a handler may add or destroy colliders.
    SyncAll(Placement::IfMoved);
    // The step also works out the trigger events and replaces the list of touching pairs that
    // IsInContact searches, so both are read only after it.
    m_world.Step(deltaTime);
    for (std::size_t i = 0; i < m_colliders.size(); ++i) {
        Collider* collider = m_colliders[i];
        // Only dynamic bodies are written back. Static and kinematic ones take their pose from the
        // transform, which SyncAll has just pushed the other way.
        if (collider == nullptr || collider->m_synced.Def.Motion != BodyMotion::Dynamic ||
            !m_world.IsEnabled(collider->m_id)) {
            continue;
        }
        Transform& transform = collider->GetTransform();
        transform.SetPosition(m_world.Position(collider->m_id));
        transform.SetRotation(m_world.Rotation(collider->m_id));
        // The pose is read back from the transform, which may return slightly different floats
        // than it was given. Recording those values, and the epoch after the writes, keeps the
        // next sync from taking the step's own move for one made by code and resetting the body's
        // pose.
        collider->m_synced.Def.Position = transform.GetPosition();
        collider->m_synced.Def.Rotation = transform.GetRotation();
        collider->m_synced.PlacedAt = m_engine.TransformEpoch();
    }
    // The extra shapes of bodies that just moved catch up with their objects.
    for (std::size_t i = 0; i < m_colliders.size(); ++i) {
        if (Collider* collider = m_colliders[i]; collider != nullptr && collider->m_synced.Follower) {
            SyncPlacement(*collider, false, Placement::IfMoved);
        }
    }
    // The moves made by this step are already known to the world, so a query from a handler below
    // rescans the colliders only if something moves after this point.
    m_syncedEpoch = m_engine.TransformEpoch();

    // Copied because the span looks into the world's own event list. The assignment reuses the
    // capacity of m_events from earlier steps.
    const auto contacts = m_world.TriggerContacts();
    m_events.assign(contacts.begin(), contacts.end());
    // Every Begin and Stay pair of the step is in contact until a handler detaches one.
    const std::uint64_t detachedAtStep = m_world.DetachedContacts();
    // Comparing the counter first spares a search per pair as long as no handler has detached
    // anything. End events skip that check, since their pairs have already left the world's list
    // and would be dropped wrongly.
    for (const TriggerContact& contact : m_events) {
        Collider* a = Resolve(contact.A);
        Collider* b = Resolve(contact.B);
        if (a == nullptr || b == nullptr) {
            continue;
        }
        // A handler earlier in this list may have hidden one of them (its Exit is delivered).
        if (contact.Phase != TriggerPhase::End && m_world.DetachedContacts() != detachedAtStep &&
            !m_world.IsInContact(contact.A, contact.B)) {
            continue;
        }
        Deliver(contact.Phase, *a, *b);
    }
}

// The pairs were removed from the world before this runs, so a nested detach cannot report them
// again. Pairs with a side that an earlier handler detached are skipped.
void PhysicsSystem::DeliverEnds(const std::vector<TriggerContact>& ended) {
    for (const TriggerContact& contact : ended) {
        Collider* a = Resolve(contact.A);
        Collider* b = Resolve(contact.B);
        if (a != nullptr && b != nullptr) {
            Deliver(TriggerPhase::End, *a, *b);
        }
    }
}

// Tells up to four objects in turn: that of a, that of a's body, then the same for b. If a wheel
// collider on a child of a car enters a zone, the wheel's object and the car are told about the
// zone, and then the zone's object about the wheel.
void PhysicsSystem::Deliver(TriggerPhase phase, Collider& a, Collider& b) {
    // These references do not keep the colliders alive; they turn null when one is destroyed,
    // which is how the second half knows to stop.
    const Ref<Collider> keepA(&a);
    const Ref<Collider> keepB(&b);
    // Taken once, before the first handler runs, and shared by all deliveries of the pair, so a
    // detach made during one of them is noticed by the later ones.
    const std::uint64_t touchingAt = m_world.DetachedContacts();
    DeliverTo(a.GetSceneObject(), phase, a, b, touchingAt);
    // A body on the collider's own object is left out here, or its components would be told twice.
    if (RigidBody* body = MotionOf(a).Body; body != nullptr && &body->GetSceneObject() != &a.GetSceneObject()) {
        DeliverTo(body->GetSceneObject(), phase, a, b, touchingAt);
    }
    if (!keepA || !keepB) {
        return;
    }
    DeliverTo(b.GetSceneObject(), phase, b, a, touchingAt);
    if (RigidBody* body = MotionOf(b).Body; body != nullptr && &body->GetSceneObject() != &b.GetSceneObject()) {
        DeliverTo(body->GetSceneObject(), phase, b, a, touchingAt);
    }
}

void PhysicsSystem::DeliverTo(SceneObject& object, TriggerPhase phase, Collider& self, Collider& other,
                              std::uint64_t touchingAt) {
    if (m_receivers.size() <= m_deliveryDepth) {
        m_receivers.resize(m_deliveryDepth + 1);
    }
    // The list of this depth: a handler may add components or cause a nested delivery.
    std::vector<Ref<Component>>& receivers = m_receivers[m_deliveryDepth];
    receivers.clear();
    // The list is a snapshot: components a handler adds are not told of this contact, and
    // destroyed ones show up as null references.
    for (const auto& component : object.Components()) {
        receivers.emplace_back(component.get());
    }
    // Raised before any handler runs, so that a nested delivery fills the next list instead of
    // overwriting this one.
    ++m_deliveryDepth;
    const Ref<Collider> keepSelf(&self);
    const Ref<Collider> keepOther(&other);
    // In contact when the delivery began; asked again only after a handler detached some contact.
    const bool ends = phase == TriggerPhase::End;
    bool touching = true;
    std::uint64_t detached = touchingAt;
    // The list is looked up through m_receivers each time because a nested delivery may resize the
    // outer vector and leave the reference above dangling.
    for (std::size_t i = 0; i < m_receivers[m_deliveryDepth - 1].size(); ++i) {
        Component* receiver = m_receivers[m_deliveryDepth - 1][i].Get();
        if (receiver == nullptr || !keepSelf || !keepOther) {
            continue;
        }
        // The search runs once per change of the counter. With touchingAt 12, a handler that
        // disables one collider raises it to 13; the pair is then no longer found and the
        // remaining components are not told. For End the pair is already gone, so touching stays
        // true.
        if (!ends && detached != m_world.DetachedContacts()) {
            detached = m_world.DetachedContacts();
            touching = m_world.IsInContact(self.m_id, other.m_id);
        }
        if (!touching) {
            break; // ended by a handler (its Exit has been delivered)
        }
        switch (phase) {
        case TriggerPhase::Begin:
            ComponentMoments::OnContactBegin(*receiver, other);
            break;
        case TriggerPhase::Stay:
            ComponentMoments::OnContactStay(*receiver, other);
            break;
        case TriggerPhase::End:
            ComponentMoments::OnContactEnd(*receiver, other);
            break;
        }
    }
    --m_deliveryDepth;
}

// ---------------------------------------------------------------------------------------------
// Queries

std::optional<PhysicsHit> PhysicsSystem::Raycast(glm::vec3 origin, glm::vec3 direction, float maxDistance,
                                                 LayerMask layerMask, bool includeTriggers) {
    SyncMovedPlacements();
    const auto hit = m_world.Raycast(origin, direction, maxDistance, layerMask, includeTriggers);
    if (!hit) {
        return std::nullopt;
    }
    // A world collider that no component here owns, such as one created directly through World(),
    // resolves to null and is reported as no hit.
    Collider* collider = Resolve(hit->Collider);
    if (collider == nullptr) {
        return std::nullopt;
    }
    return PhysicsHit{hit->Point, hit->Normal, hit->Distance, Ref<Collider>(collider)};
}

std::size_t PhysicsSystem::OverlapSphere(glm::vec3 center, float radius, LayerMask layerMask, bool includeTriggers,
                                         std::span<Collider*> out) {
    SyncMovedPlacements();
    // The buffer only grows, and the world gets a view exactly as long as out, so it cannot report
    // more ids than the caller has room for.
    if (m_overlapIds.size() < out.size()) {
        m_overlapIds.resize(out.size());
    }
    const std::size_t found = m_world.OverlapSphere(center, radius, layerMask, includeTriggers,
                                                    std::span<ColliderId>(m_overlapIds.data(), out.size()));
    std::size_t count = 0;
    for (std::size_t i = 0; i < found; ++i) {
        // Ids without a component are left out and the rest move up, keeping their order; count
        // cannot pass found, so out needs no bounds check.
        if (Collider* collider = Resolve(m_overlapIds[i])) {
            out[count++] = collider;
        }
    }
    return count;
}

// Triggers do not block, nor does a collider that contains the starting point, so an observer's
// own capsule is no obstacle when from lies inside it. Points that practically coincide see each
// other.
bool PhysicsSystem::LineOfSight(glm::vec3 from, glm::vec3 to, LayerMask layerMask) {
    SyncMovedPlacements();
    return m_world.LineOfSight(from, to, layerMask);
}

// ---------------------------------------------------------------------------------------------
// Static geometry

std::vector<const Collider*> PhysicsSystem::StaticSolids(const Scene& scene, LayerMask layers) const {
    std::vector<const Collider*> solids;
    for (const auto& object : scene.Objects()) {
        if ((layers & LayerBit(object->GetLayer())) == 0) {
            continue;
        }
        for (const auto& component : object->Components()) {
            const auto* collider = dynamic_cast<const Collider*>(component.get());
            // The motion is the one last pushed by Sync, as this const method does not look for
            // bodies again, whereas isTrigger and the object's layer are read live.
            if (collider == nullptr || collider->m_system != this || collider->isTrigger ||
                collider->m_synced.Def.Motion != BodyMotion::Static || !m_world.IsEnabled(collider->m_id)) {
                continue;
            }
            solids.push_back(collider);
        }
    }
    return solids;
}

// Covers the colliders of all scenes, not just the loaded one, and reads their placement whatever
// their epochs say.
void PhysicsSystem::OnSceneLoaded(Scene& /*scene*/) {
    // Placement written by the loader after the colliders woke.
    SyncAll(Placement::Always);
}

} // namespace kestrel::platform
