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

struct MotionChoice {
    BodyMotion motion = BodyMotion::Static;
    RigidBody* body = nullptr;
    bool follower = false;
};

MotionChoice MotionOf(const Collider& collider) {
    MotionChoice choice;
    choice.body = collider.attachedRigidBody();
    if (choice.body == nullptr) {
        return choice;
    }
    if (choice.body->BodyCollider() == &collider) {
        choice.motion = choice.body->kinematic ? BodyMotion::Kinematic : BodyMotion::Dynamic;
    } else {
        // Extra shapes of a body follow its object; they never move it.
        choice.motion = BodyMotion::Kinematic;
        choice.follower = true;
    }
    return choice;
}

bool Positive(float value) {
    return std::isfinite(value) && value > 0.0f;
}

// Names what is wrong with a collider's authored fields; empty when nothing is.
std::string ShapeProblem(const Collider& collider) {
    const ColliderShape shape = collider.LocalShape();
    switch (shape.type) {
    case ColliderShapeType::Box:
        return Positive(shape.size.x) && Positive(shape.size.y) && Positive(shape.size.z) ? std::string()
                                                                                          : std::string("size");
    case ColliderShapeType::Sphere:
        return Positive(shape.radius) ? std::string() : std::string("radius");
    case ColliderShapeType::Capsule:
        return !Positive(shape.radius)   ? std::string("radius")
               : !Positive(shape.height) ? std::string("height")
                                         : std::string();
    }
    return {};
}

} // namespace

PhysicsSystem::PhysicsSystem(Engine& engine, glm::vec3 gravity) : m_engine(engine), m_world(gravity) {
    m_events.reserve(256);
    m_overlapIds.resize(256);
}

PhysicsSystem::~PhysicsSystem() {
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
    if (collider.m_system != nullptr) {
        return;
    }
    const MotionChoice choice = MotionOf(collider);
    WarnAboutShape(collider);
    if (choice.body != nullptr) {
        WarnAboutMass(*choice.body);
    }
    Transform& transform = collider.GetTransform();
    ColliderDef& def = collider.m_synced.def;
    def.shape = collider.WorldShape();
    collider.m_synced.scale = transform.GetLossyScale();
    def.position = transform.GetPosition();
    def.rotation = transform.GetRotation();
    def.layer = collider.GetSceneObject().GetLayer();
    def.isTrigger = collider.isTrigger;
    def.motion = choice.motion;
    def.mass = choice.body != nullptr ? choice.body->mass : 1.0f;
    def.freezeRotation = choice.body != nullptr && choice.body->freezeRotation;
    // Joins the world when it is enabled (OnEnable follows AtCreation on an active object).
    def.enabled = false;
    def.userData = &collider;
    collider.m_synced.follower = choice.follower;
    collider.m_id = m_world.CreateCollider(def);
    collider.m_system = this;
    if (m_colliders.size() <= collider.m_id.index) {
        m_colliders.resize(collider.m_id.index + 1, nullptr);
    }
    m_colliders[collider.m_id.index] = &collider;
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
    if (id.index < m_colliders.size() && m_colliders[id.index] == &collider) {
        m_colliders[id.index] = nullptr;
    }
    collider.m_id = {};
    collider.m_system = nullptr;
}

void PhysicsSystem::SetColliderEnabled(Collider& collider, bool enabled) {
    if (collider.m_system != this || m_world.IsEnabled(collider.m_id) == enabled) {
        return;
    }
    if (enabled) {
        Sync(collider);
        m_world.SetEnabled(collider.m_id, true);
        return;
    }
    // Leaving the world ends its contacts now, while both objects still exist.
    std::vector<TriggerContact> ended;
    m_world.DetachContacts(collider.m_id, ended);
    m_world.SetEnabled(collider.m_id, false);
    DeliverEnds(ended);
}

void PhysicsSystem::Sync(Collider& collider) {
    if (collider.m_system != this) {
        return;
    }
    const ColliderId id = collider.m_id;
    ColliderDef& synced = collider.m_synced.def;
    const MotionChoice choice = MotionOf(collider);
    collider.m_synced.follower = choice.follower;
    if (choice.body != nullptr) {
        if (choice.body->mass != synced.mass) {
            synced.mass = choice.body->mass;
            WarnAboutMass(*choice.body);
            m_world.SetMass(id, synced.mass);
        }
        if (choice.body->freezeRotation != synced.freezeRotation) {
            synced.freezeRotation = choice.body->freezeRotation;
            m_world.SetFreezeRotation(id, synced.freezeRotation);
        }
    }
    if (choice.motion != synced.motion) {
        synced.motion = choice.motion;
        m_world.SetMotion(id, synced.motion);
    }
    SyncPlacement(collider, true);
}

void PhysicsSystem::SyncPlacement(Collider& collider, bool fields) {
    ColliderDef& synced = collider.m_synced.def;
    const ColliderId id = collider.m_id;
    const int layer = collider.GetSceneObject().GetLayer();
    if (layer != synced.layer) {
        synced.layer = layer;
        m_world.SetLayer(id, layer);
    }
    if (collider.isTrigger != synced.isTrigger) {
        synced.isTrigger = collider.isTrigger;
        m_world.SetTrigger(id, synced.isTrigger);
    }
    const Transform& transform = collider.GetTransform();
    const glm::vec3 scale = transform.GetLossyScale();
    if (fields || scale != collider.m_synced.scale) {
        collider.m_synced.scale = scale;
        const ColliderShape shape = collider.WorldShape();
        if (!(shape == synced.shape)) {
            synced.shape = shape;
            WarnAboutShape(collider);
            m_world.SetShape(id, shape);
        }
    }
    const glm::vec3 position = transform.GetPosition();
    const glm::quat rotation = transform.GetRotation();
    if (position != synced.position || rotation != synced.rotation) {
        synced.position = position;
        synced.rotation = rotation;
        m_world.SetPose(id, position, rotation);
    }
}

void PhysicsSystem::SyncMovedPlacements() {
    if (m_engine.TransformEpoch() == m_syncedEpoch) {
        return;
    }
    for (Collider* collider : m_colliders) {
        if (collider != nullptr) {
            SyncPlacement(*collider, false);
        }
    }
    m_syncedEpoch = m_engine.TransformEpoch();
}

void PhysicsSystem::SyncAll() {
    for (std::size_t i = 0; i < m_colliders.size(); ++i) {
        if (Collider* collider = m_colliders[i]) {
            Sync(*collider);
        }
    }
}

Collider* PhysicsSystem::Resolve(ColliderId id) const noexcept {
    if (id.index >= m_colliders.size()) {
        return nullptr;
    }
    Collider* collider = m_colliders[id.index];
    return collider != nullptr && collider->m_id == id ? collider : nullptr;
}

// ---------------------------------------------------------------------------------------------
// The physics moment

void PhysicsSystem::FixedStep(float deltaTime) {
    if (!(deltaTime > 0.0f) || !std::isfinite(deltaTime)) {
        return; // frozen: no simulation and no contacts until the game runs again
    }
    // Index loops throughout: a handler may add or destroy colliders.
    SyncAll();
    m_world.Step(deltaTime);
    for (std::size_t i = 0; i < m_colliders.size(); ++i) {
        Collider* collider = m_colliders[i];
        if (collider == nullptr || collider->m_synced.def.motion != BodyMotion::Dynamic ||
            !m_world.IsEnabled(collider->m_id)) {
            continue;
        }
        Transform& transform = collider->GetTransform();
        transform.SetPosition(m_world.Position(collider->m_id));
        transform.SetRotation(m_world.Rotation(collider->m_id));
        collider->m_synced.def.position = transform.GetPosition();
        collider->m_synced.def.rotation = transform.GetRotation();
    }
    // The extra shapes of bodies that just moved catch up with their objects.
    for (std::size_t i = 0; i < m_colliders.size(); ++i) {
        if (Collider* collider = m_colliders[i]; collider != nullptr && collider->m_synced.follower) {
            SyncPlacement(*collider, false);
        }
    }
    m_syncedEpoch = m_engine.TransformEpoch();

    const auto contacts = m_world.TriggerContacts();
    m_events.assign(contacts.begin(), contacts.end());
    for (const TriggerContact& contact : m_events) {
        Collider* a = Resolve(contact.a);
        Collider* b = Resolve(contact.b);
        if (a == nullptr || b == nullptr) {
            continue;
        }
        // A handler earlier in this list may have hidden one of them (its Exit is delivered).
        if (contact.phase != TriggerPhase::End && !m_world.IsInContact(contact.a, contact.b)) {
            continue;
        }
        Deliver(contact.phase, *a, *b);
    }
}

void PhysicsSystem::DeliverEnds(const std::vector<TriggerContact>& ended) {
    for (const TriggerContact& contact : ended) {
        Collider* a = Resolve(contact.a);
        Collider* b = Resolve(contact.b);
        if (a != nullptr && b != nullptr) {
            Deliver(TriggerPhase::End, *a, *b);
        }
    }
}

void PhysicsSystem::Deliver(TriggerPhase phase, Collider& a, Collider& b) {
    const Ref<Collider> keepA(&a);
    const Ref<Collider> keepB(&b);
    DeliverTo(a.GetSceneObject(), phase, a, b);
    if (RigidBody* body = a.attachedRigidBody(); body != nullptr && &body->GetSceneObject() != &a.GetSceneObject()) {
        DeliverTo(body->GetSceneObject(), phase, a, b);
    }
    if (!keepA || !keepB) {
        return;
    }
    DeliverTo(b.GetSceneObject(), phase, b, a);
    if (RigidBody* body = b.attachedRigidBody(); body != nullptr && &body->GetSceneObject() != &b.GetSceneObject()) {
        DeliverTo(body->GetSceneObject(), phase, b, a);
    }
}

void PhysicsSystem::DeliverTo(SceneObject& object, TriggerPhase phase, Collider& self, Collider& other) {
    if (m_receivers.size() <= m_deliveryDepth) {
        m_receivers.resize(m_deliveryDepth + 1);
    }
    // The list of this depth: a handler may add components or cause a nested delivery.
    std::vector<Ref<Component>>& receivers = m_receivers[m_deliveryDepth];
    receivers.clear();
    for (const auto& component : object.Components()) {
        receivers.emplace_back(component.get());
    }
    ++m_deliveryDepth;
    const Ref<Collider> keepSelf(&self);
    const Ref<Collider> keepOther(&other);
    for (std::size_t i = 0; i < m_receivers[m_deliveryDepth - 1].size(); ++i) {
        Component* receiver = m_receivers[m_deliveryDepth - 1][i].Get();
        if (receiver == nullptr || !keepSelf || !keepOther) {
            continue;
        }
        if (phase != TriggerPhase::End && !m_world.IsInContact(self.m_id, other.m_id)) {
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
    Collider* collider = Resolve(hit->collider);
    if (collider == nullptr) {
        return std::nullopt;
    }
    return PhysicsHit{hit->point, hit->normal, hit->distance, Ref<Collider>(collider)};
}

std::size_t PhysicsSystem::OverlapSphere(glm::vec3 center, float radius, LayerMask layerMask, bool includeTriggers,
                                         std::span<Collider*> out) {
    SyncMovedPlacements();
    if (m_overlapIds.size() < out.size()) {
        m_overlapIds.resize(out.size());
    }
    const std::size_t found = m_world.OverlapSphere(center, radius, layerMask, includeTriggers,
                                                    std::span<ColliderId>(m_overlapIds.data(), out.size()));
    std::size_t count = 0;
    for (std::size_t i = 0; i < found; ++i) {
        if (Collider* collider = Resolve(m_overlapIds[i])) {
            out[count++] = collider;
        }
    }
    return count;
}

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
            if (collider == nullptr || collider->m_system != this || collider->isTrigger ||
                collider->m_synced.def.motion != BodyMotion::Static || !m_world.IsEnabled(collider->m_id)) {
                continue;
            }
            solids.push_back(collider);
        }
    }
    return solids;
}

void PhysicsSystem::OnSceneLoaded(Scene& /*scene*/) {
    // Placement written by the loader after the colliders woke.
    SyncAll();
}

} // namespace kestrel::platform
