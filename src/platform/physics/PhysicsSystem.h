#pragma once
// PhysicsSystem: physics of the running game, as an engine frame subsystem.
//
// Owns the PhysicsWorld of every collider component (active scene and persistent scene alike).
// Install one per engine, before the first scene loads
// (colliders join the system that exists when they wake), and register the component types:
//     RegisterPhysicsComponents(engine.GetRegistry());
//     engine.AddSystem(std::make_unique<PhysicsSystem>(engine));
// Components reach it through GetEngine().GetSystem<PhysicsSystem>(); without one, colliders
// and rigid bodies do nothing.
//
// The physics moment (Engine::Step phase 3), when the frame's game time is above 0 (nothing
// happens while the game is frozen):
//   1. colliders take their objects' current placement, scale, layer and fields (objects moved
//      by code are seen here; queries see them at once anyway). A collider finds its rigid body
//      when it wakes and again only after a structural change (a rigid body or collider added or
//      removed, a trigger flag changed, an object given another parent), and reads its
//      placement only when a transform on its way up the hierarchy changed;
//   2. one simulation step of the frame's game time;
//   3. dynamic bodies move their objects;
//   4. trigger contacts are delivered: OnContactBegin, OnContactStay or OnContactEnd, exactly one
//      per pair of colliders, to every component of both objects (and of the objects of their
//      attached rigid bodies), each told the other collider. Enter in the first frame of contact,
//      Stay in every later one, Exit in the first frame without it.
// A contact that stops because a collider leaves the world — its component disabled, its object
// hidden, or destroyed (which happens at the end of the frame) — ends at that moment instead: the
// Exit is delivered then, while both objects still exist, and never again at the next physics
// moment. A collider that comes back (shown again) begins anew at the next physics moment.

#include "platform/core/EngineSystem.h"
#include "platform/physics/LayerMask.h"
#include "platform/physics/PhysicsHit.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/TriggerContact.h"

#include <cstddef>
#include <cstdint>
#include <glm/vec3.hpp>
#include <optional>
#include <span>
#include <vector>

namespace kestrel::platform {

class Collider;
class Component;
class Engine;
class RigidBody;
class Scene;
class SceneObject;

class PhysicsSystem final : public EngineSystem {
public:
    explicit PhysicsSystem(Engine& engine, glm::vec3 gravity = glm::vec3(0.0f, -9.81f, 0.0f));
    ~PhysicsSystem() override;
    PhysicsSystem(const PhysicsSystem&) = delete;
    PhysicsSystem& operator=(const PhysicsSystem&) = delete;

    [[nodiscard]] PhysicsWorld& World() noexcept { return m_world; }

    // Queries see every object where it is now: when anything moved since the last query or
    // physics moment, colliders first take their objects' placement, scale, layer and trigger flag.
    //
    // The closest hit along the ray within maxDistance (unlimited by default) on layerMask.
    [[nodiscard]] std::optional<PhysicsHit> Raycast(glm::vec3 origin, glm::vec3 direction,
                                                    float maxDistance = kUnlimited, LayerMask layerMask = kAllLayers,
                                                    bool includeTriggers = true);
    // The colliders touching or inside the sphere, written to out in the order of their ids
    // (ColliderId::Index); answers how many (at most out.size(): the first ones in that order).
    // No heap allocation once as many colliders have been found by one query.
    std::size_t OverlapSphere(glm::vec3 center, float radius, LayerMask layerMask, bool includeTriggers,
                              std::span<Collider*> out);
    // True when no solid collider on layerMask lies between the points.
    [[nodiscard]] bool LineOfSight(glm::vec3 from, glm::vec3 to, LayerMask layerMask = kAllLayers);

    // The colliders of scene on layers that stand still and block: static (no rigid body moves
    // them), solid (no trigger) and in the world now. Scene order (objects by creation, colliders
    // by component order), so the same scene data gives the same list.
    [[nodiscard]] std::vector<const Collider*> StaticSolids(const Scene& scene, LayerMask layers) const;

    void FixedStep(float deltaTime) override;
    void OnSceneLoaded(Scene& scene) override;

    static constexpr float kUnlimited = PhysicsWorld::kMaxRayDistance;

private:
    friend class Collider;
    friend class RigidBody;

    struct MotionChoice {
        BodyMotion Motion = BodyMotion::Static;
        RigidBody* Body = nullptr;
        bool Follower = false;
    };
    // Whether a placement is read only when a transform on the way up changed, or in any case
    // (after a scene load, or when a collider enters the world).
    enum class Placement { IfMoved, Always };

    // Called by Collider and RigidBody.
    void Attach(Collider& collider);
    void Detach(Collider& collider, bool deliverEnds);
    void SetColliderEnabled(Collider& collider, bool enabled);
    // Pushes the collider's current placement and fields to the world.
    void Sync(Collider& collider, Placement placement = Placement::IfMoved);
    void SyncAll(Placement placement);
    // Pushes placement, scale, layer and trigger flag (not the body's kind nor shape fields unless
    // the scale changed), for every collider when some transform changed since the last time.
    void SyncMovedPlacements();
    // With fields, the shape fields are compared too (the physics moment).
    void SyncPlacement(Collider& collider, bool fields, Placement placement);
    // Whether SyncPlacement without fields would change anything: the layer, the trigger flag or a
    // transform on the way up changed since the collider was last synced.
    [[nodiscard]] static bool PlacementChanged(const Collider& collider) noexcept;
    // Every collider looks for its body again (a parent changed, or a collider went while its
    // object's other components could not be looked at).
    void BodiesChanged() noexcept;
    // A rigid body came: the colliders on the object and below it look for their body again.
    void ForgetBodiesBelow(const SceneObject& object);
    // A collider of the object came, went or changed its trigger flag: the object's colliders look
    // for their body again (its first solid collider is the body's shape).
    void ForgetBodiesOn(const SceneObject& object);
    // The collider's body and motion, from what it found at the last structural change.
    [[nodiscard]] MotionChoice MotionOf(Collider& collider);

    void WarnAboutShape(const Collider& collider);
    void WarnAboutMass(const RigidBody& body);
    [[nodiscard]] Collider* Resolve(ColliderId id) const noexcept;
    // For Begin and Stay the pair is in contact when this is called.
    void Deliver(TriggerPhase phase, Collider& a, Collider& b);
    // touchingAt: the world's DetachedContacts when the pair was last known in contact.
    void DeliverTo(SceneObject& object, TriggerPhase phase, Collider& self, Collider& other, std::uint64_t touchingAt);
    void DeliverEnds(const std::vector<TriggerContact>& ended);

    Engine& m_engine;
    PhysicsWorld m_world;
    // Indexed by ColliderId::Index.
    std::vector<Collider*> m_colliders;
    std::vector<TriggerContact> m_events;
    std::vector<ColliderId> m_overlapIds;
    // Component lists per delivery depth (a handler may cause a nested delivery).
    std::vector<std::vector<Ref<Component>>> m_receivers;
    std::size_t m_deliveryDepth = 0;
    std::uint64_t m_syncedEpoch = 0;
    // Grows at each structural change; colliders found their bodies at some value of it.
    std::uint64_t m_bodyEpoch = 1;
    std::uint64_t m_seenParentEpoch = 0;
};

} // namespace kestrel::platform
