#pragma once
// PhysicsWorld: the rigid-body world of one scene, on Bullet.
//
// Owns every collider (one Bullet object each) and hands out generation-checked ColliderIds.
// Each collider has a shape, a layer (0..31), a trigger flag, a motion (static, kinematic,
// dynamic) and an opaque user value. Queries filter by layer mask and can skip triggers; they see
// a collider moved by code at once (its bounds are refreshed when it moves), and a dynamic body
// where the last step put it. A query visits only the layers of its mask. Step advances the
// simulation by one fixed step and then computes the trigger contacts of that step.
//
// Trigger contact rule: a pair of colliders is in contact after a step when at least one of them
// is a trigger, at least one has a rigid body (kinematic or dynamic), their layers collide, both
// are enabled, and the shapes touch or overlap. Each step yields exactly one TriggerContact per
// pair: Begin in the first step of contact, Stay in every following step, End in the first step
// after it stopped — whether it stopped by motion, by a move in code, by disabling a collider or
// by destroying it. A pair whose collider was disabled and re-enabled between two steps while
// still overlapping continues (no End/Begin).
//
// Contents
//   colliders: CreateCollider, DestroyCollider, IsAlive, SetEnabled, SetPose, Pose
//   bodies:    SetMotion, SetMass, AddImpulse, Velocity, SetVelocity
//   queries:   Raycast, OverlapSphere, LineOfSight
//   vehicles:  AddVehicle, RemoveVehicle, DriveVehicle, ReadVehicle
//   stepping:  Step, TriggerContacts
//   drawing:   ForEachCollider
//
// Threads: main thread only. No query allocates heap memory.

#include "platform/physics/BodyMotion.h"
#include "platform/physics/ColliderDef.h"
#include "platform/physics/ColliderId.h"
#include "platform/physics/ColliderShape.h"
#include "platform/physics/LayerMask.h"
#include "platform/physics/RaycastHit.h"
#include "platform/physics/TriggerContact.h"
#include "platform/physics/VehicleDef.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>
#include <memory>
#include <optional>
#include <span>
#include <vector>

namespace kestrel::platform {

class PhysicsWorld {
public:
    // The longest ray a query casts; an unlimited ray (infinite maxDistance) is cut here.
    static constexpr float kMaxRayDistance = 10000.0f;

    explicit PhysicsWorld(glm::vec3 gravity = glm::vec3(0.0f, -9.81f, 0.0f));
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // Creates a collider; a bad definition (non-positive size, layer outside 0..31, non-finite
    // numbers) is corrected to the nearest sound value.
    ColliderId CreateCollider(const ColliderDef& def);
    // Removes the collider; its contacts end at the next step. A dead or null id is ignored.
    void DestroyCollider(ColliderId id);
    [[nodiscard]] bool IsAlive(ColliderId id) const noexcept;
    [[nodiscard]] std::size_t ColliderCount() const noexcept;

    // A disabled collider is taken out of the world (hidden objects).
    void SetEnabled(ColliderId id, bool enabled);
    [[nodiscard]] bool IsEnabled(ColliderId id) const noexcept;
    void SetUserData(ColliderId id, void* userData);
    [[nodiscard]] void* UserData(ColliderId id) const noexcept;
    [[nodiscard]] int Layer(ColliderId id) const noexcept;
    void SetLayer(ColliderId id, int layer);
    [[nodiscard]] bool IsTrigger(ColliderId id) const noexcept;
    void SetTrigger(ColliderId id, bool isTrigger);
    // Replaces the shape (component fields edited at run time).
    void SetShape(ColliderId id, const ColliderShape& shape);
    [[nodiscard]] ColliderShape Shape(ColliderId id) const noexcept;

    // Moves the collider's object to a pose at once (a teleport for dynamic bodies; for kinematic
    // bodies the next step derives their velocity from the move).
    void SetPose(ColliderId id, glm::vec3 position, glm::quat rotation);
    // The object's pose (what a dynamic body's object should be moved to after a step).
    [[nodiscard]] glm::vec3 Position(ColliderId id) const noexcept;
    [[nodiscard]] glm::quat Rotation(ColliderId id) const noexcept;

    // Changes how the collider moves; turning kinematic off makes it fall from the next step.
    void SetMotion(ColliderId id, BodyMotion motion);
    [[nodiscard]] BodyMotion Motion(ColliderId id) const noexcept;
    void SetMass(ColliderId id, float mass);
    [[nodiscard]] float Mass(ColliderId id) const noexcept;
    void SetFreezeRotation(ColliderId id, bool freeze);
    // An instantaneous change of momentum (velocity += impulse / mass); only dynamic bodies move.
    void AddImpulse(ColliderId id, glm::vec3 impulse);
    [[nodiscard]] glm::vec3 Velocity(ColliderId id) const noexcept;
    void SetVelocity(ColliderId id, glm::vec3 velocity);

    // The closest hit along the ray within maxDistance on the layers of layerMask (of two at the
    // same distance, the one of the lower slot). A collider that contains the origin is not hit. A zero or non-finite
    // direction, or maxDistance <= 0, hits nothing.
    [[nodiscard]] std::optional<RaycastHit> Raycast(glm::vec3 origin, glm::vec3 direction, float maxDistance,
                                                    LayerMask layerMask = kAllLayers,
                                                    bool includeTriggers = true) const;
    // Writes the colliders touching or inside the sphere into out, in slot order (ColliderId::Index),
    // and answers how many were written: at most out.size(), the first ones in that order.
    std::size_t OverlapSphere(glm::vec3 center, float radius, LayerMask layerMask, bool includeTriggers,
                              std::span<ColliderId> out) const;
    // True when no solid (non-trigger) collider on layerMask lies between the two points.
    [[nodiscard]] bool LineOfSight(glm::vec3 from, glm::vec3 to, LayerMask layerMask = kAllLayers) const;

    // Whether colliders on the two layers touch at all (default: every pair does).
    void SetLayerCollision(int layerA, int layerB, bool collide);
    [[nodiscard]] bool LayersCollide(int layerA, int layerB) const noexcept;

    // Puts wheels under a collider's body (a raycast vehicle); the answer identifies the vehicle
    // (0: none, for a dead collider). The wheels act in every step in which the chassis is dynamic
    // and in the world; a kinematic chassis stands where code puts it. Destroying the collider
    // removes its vehicle.
    int AddVehicle(ColliderId chassis, const VehicleDef& def);
    void RemoveVehicle(int vehicle);
    // The controls of the following steps.
    void DriveVehicle(int vehicle, const VehicleControls& controls);
    // What the vehicle did at the last step; all zero for an unknown vehicle.
    [[nodiscard]] VehicleReading ReadVehicle(int vehicle) const noexcept;

    // Advances the simulation by dt seconds (one step) and computes this step's trigger contacts.
    // dt <= 0 only recomputes the contacts.
    void Step(float dt);
    // The trigger contacts of the last step, pairs in id order; valid until the next Step.
    [[nodiscard]] std::span<const TriggerContact> TriggerContacts() const noexcept;
    // Whether the pair touched at the last step and has not been detached since.
    [[nodiscard]] bool IsInContact(ColliderId a, ColliderId b) const noexcept;
    // Ends the current contacts of a collider now rather than at the next step (for a caller that
    // reports them itself when it hides or destroys the collider): appends them to out as End
    // contacts and forgets them, so the next step reports neither an End nor a Stay for them.
    void DetachContacts(ColliderId id, std::vector<TriggerContact>& out);
    // Grows whenever a contact may end (each Step, and DetachContacts when it ends one): a pair
    // found in contact stays in contact while this number stays the same (the deliveries ask
    // IsInContact again only when it changed).
    [[nodiscard]] std::uint64_t DetachedContacts() const noexcept;

    // Calls visit for every live collider (debug drawing).
    void ForEachCollider(const std::function<void(ColliderId, const ColliderShape&, glm::vec3 position,
                                                  glm::quat rotation, bool isTrigger, bool enabled)>& visit) const;

private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
};

} // namespace kestrel::platform
