#include "platform/physics/PhysicsWorld.h"

#include <BulletCollision/NarrowPhaseCollision/btGjkEpa2.h>
#include <algorithm>
#include <bit>
#include <btBulletDynamicsCommon.h>
#include <cassert>
#include <cfloat>
#include <cmath>
#include <glm/geometric.hpp>
#include <vector>

// Contents
//   conversions and shape helpers
//   Impl: slots, filters, body configuration
//   colliders, bodies, queries, stepping

namespace kestrel::platform {

namespace {

constexpr float kMinExtent = 0.001f;
// How far ahead of a moving box the broad phase reaches, as a share of the box's half size: a
// walker moves a few centimetres a frame, so without it nearly every proxy is re-inserted nearly
// every frame.
constexpr float kPrediction = 0.5f;

btVector3 ToBt(glm::vec3 v) {
    return {v.x, v.y, v.z};
}
glm::vec3 ToGlm(const btVector3& v) {
    return {v.x(), v.y(), v.z()};
}
btQuaternion ToBt(glm::quat q) {
    return {q.x, q.y, q.z, q.w};
}
glm::quat ToGlm(const btQuaternion& q) {
    return {q.w(), q.x(), q.y(), q.z()};
}

bool IsFinite(glm::vec3 v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

float SaneExtent(float value, float fallback) {
    if (!std::isfinite(value)) {
        return fallback;
    }
    return std::max(value, kMinExtent);
}

ColliderShape Sanitised(ColliderShape shape) {
    if (!IsFinite(shape.Center)) {
        shape.Center = glm::vec3(0.0f);
    }
    shape.Size = {SaneExtent(shape.Size.x, 1.0f), SaneExtent(shape.Size.y, 1.0f), SaneExtent(shape.Size.z, 1.0f)};
    shape.Radius = SaneExtent(shape.Radius, 0.5f);
    shape.Height = SaneExtent(shape.Height, 2.0f);
    return shape;
}

glm::quat SaneRotation(glm::quat q) {
    const float len = glm::length(q);
    if (!std::isfinite(len) || len < 1e-6f) {
        return glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
    }
    return q / len;
}

std::unique_ptr<btCollisionShape> MakeShape(const ColliderShape& shape) {
    switch (shape.Type) {
    case ColliderShapeType::Box:
        return std::make_unique<btBoxShape>(ToBt(shape.Size * 0.5f));
    case ColliderShapeType::Sphere:
        return std::make_unique<btSphereShape>(shape.Radius);
    case ColliderShapeType::Capsule:
        if (shape.Height <= 2.0f * shape.Radius) {
            return std::make_unique<btSphereShape>(shape.Radius);
        }
        return std::make_unique<btCapsuleShape>(shape.Radius, shape.Height - 2.0f * shape.Radius);
    }
    return std::make_unique<btSphereShape>(shape.Radius);
}

// Distance from a point given in the shape's own frame (origin at the shape's centre) to the solid
// shape; 0 on or inside it. Exact for the three primitives, which keeps overlap queries free of
// Bullet's narrow phase and its scratch allocations.
float LocalPointDistance(const ColliderShape& shape, const btVector3& p) {
    switch (shape.Type) {
    case ColliderShapeType::Box: {
        const btVector3 half = ToBt(shape.Size * 0.5f);
        const btVector3 q(std::max(std::fabs(p.x()) - half.x(), 0.0f), std::max(std::fabs(p.y()) - half.y(), 0.0f),
                          std::max(std::fabs(p.z()) - half.z(), 0.0f));
        return q.length();
    }
    case ColliderShapeType::Sphere:
        return std::max(p.length() - shape.Radius, 0.0f);
    case ColliderShapeType::Capsule: {
        const float halfSegment = std::max(shape.Height * 0.5f - shape.Radius, 0.0f);
        const float y = std::clamp(p.y(), -halfSegment, halfSegment);
        return std::max((p - btVector3(0.0f, y, 0.0f)).length() - shape.Radius, 0.0f);
    }
    }
    return 0.0f;
}

// Where a ray (origin o, unit direction d, both in the shape's own frame) first enters the solid
// shape within maxT: the distance t and the outward unit normal there. False for a miss, and for a
// ray that starts inside or on the shape (it does not hit what contains its origin).
bool LocalRayHit(const ColliderShape& shape, const btVector3& o, const btVector3& d, float maxT, float& t,
                 btVector3& normal);

bool SphereRayHit(const btVector3& o, const btVector3& d, float radius, float maxT, float& t, btVector3& normal) {
    const float b = o.dot(d);
    const float c = o.length2() - radius * radius;
    const float disc = b * b - c;
    if (c <= 0.0f || b >= 0.0f || disc < 0.0f) {
        return false; // inside, moving away, or passing by
    }
    const float hit = -b - std::sqrt(disc);
    if (hit < 0.0f || hit > maxT) {
        return false;
    }
    t = hit;
    normal = (o + d * hit) / radius;
    return true;
}

bool BoxRayHit(const btVector3& o, const btVector3& d, const btVector3& half, float maxT, float& t, btVector3& normal) {
    float nearT = -FLT_MAX;
    float farT = FLT_MAX;
    int axis = -1;
    for (int i = 0; i < 3; ++i) {
        if (std::fabs(d[i]) < 1e-12f) {
            if (o[i] < -half[i] || o[i] > half[i]) {
                return false; // parallel to this slab and outside it
            }
            continue;
        }
        float t1 = (-half[i] - o[i]) / d[i];
        float t2 = (half[i] - o[i]) / d[i];
        if (t1 > t2) {
            std::swap(t1, t2);
        }
        if (t1 > nearT) {
            nearT = t1;
            axis = i;
        }
        farT = std::min(farT, t2);
        if (nearT > farT) {
            return false;
        }
    }
    if (axis < 0 || nearT <= 0.0f || nearT > maxT) {
        return false; // starts inside or on it, or the entry lies behind or beyond the ray
    }
    t = nearT;
    normal = btVector3(0.0f, 0.0f, 0.0f);
    normal[axis] = d[axis] > 0.0f ? -1.0f : 1.0f;
    return true;
}

bool CapsuleRayHit(const btVector3& o, const btVector3& d, float radius, float halfSegment, float maxT, float& t,
                   btVector3& normal) {
    ColliderShape capsule = ColliderShape::Capsule(radius, 2.0f * (halfSegment + radius));
    if (LocalPointDistance(capsule, o) <= 0.0f) {
        return false;
    }
    bool found = false;
    float best = maxT;
    // The side: an infinite cylinder about y, kept where the hit lies along the segment.
    const float a = d.x() * d.x() + d.z() * d.z();
    if (a > 1e-12f) {
        const float b = o.x() * d.x() + o.z() * d.z();
        const float c = o.x() * o.x() + o.z() * o.z() - radius * radius;
        const float disc = b * b - a * c;
        if (disc >= 0.0f) {
            const float hit = (-b - std::sqrt(disc)) / a;
            const btVector3 p = o + d * hit;
            if (hit >= 0.0f && hit <= best && std::fabs(p.y()) <= halfSegment) {
                best = hit;
                normal = btVector3(p.x(), 0.0f, p.z()) / radius;
                found = true;
            }
        }
    }
    // The two caps.
    for (const float end : {halfSegment, -halfSegment}) {
        const btVector3 centre(0.0f, end, 0.0f);
        float hit = 0.0f;
        btVector3 n;
        if (SphereRayHit(o - centre, d, radius, best, hit, n) && (end > 0.0f ? n.y() >= 0.0f : n.y() <= 0.0f)) {
            best = hit;
            normal = n;
            found = true;
        }
    }
    if (found) {
        t = best;
    }
    return found;
}

bool LocalRayHit(const ColliderShape& shape, const btVector3& o, const btVector3& d, float maxT, float& t,
                 btVector3& normal) {
    switch (shape.Type) {
    case ColliderShapeType::Box:
        return BoxRayHit(o, d, ToBt(shape.Size * 0.5f), maxT, t, normal);
    case ColliderShapeType::Sphere:
        return SphereRayHit(o, d, shape.Radius, maxT, t, normal);
    case ColliderShapeType::Capsule: {
        const float halfSegment = std::max(shape.Height * 0.5f - shape.Radius, 0.0f);
        return halfSegment > 0.0f ? CapsuleRayHit(o, d, shape.Radius, halfSegment, maxT, t, normal)
                                  : SphereRayHit(o, d, shape.Radius, maxT, t, normal);
    }
    }
    return false;
}

// The suspension rays of a vehicle, cast with the world's own ray query: solid colliders on the
// ground layers. A ray starts inside the chassis and so never hits it.
class WheelRays final : public btVehicleRaycaster {
public:
    WheelRays(const PhysicsWorld& world, LayerMask ground) : m_world(world), m_ground(ground) {}

    void* castRay(const btVector3& from, const btVector3& to, btVehicleRaycasterResult& result) override {
        const glm::vec3 origin = ToGlm(from);
        const glm::vec3 way = ToGlm(to - from);
        const float length = glm::length(way);
        const auto hit = m_world.Raycast(origin, way, length, m_ground, false);
        if (!hit.has_value() || length <= 0.0f) {
            return nullptr;
        }
        result.m_hitPointInWorld = ToBt(hit->Point);
        result.m_hitNormalInWorld = ToBt(hit->Normal);
        result.m_distFraction = hit->Distance / length;
        // The vehicle only asks whether something was hit; it pushes against a fixed ground.
        return this;
    }

private:
    const PhysicsWorld& m_world;
    LayerMask m_ground;
};

struct Vehicle {
    ColliderId Chassis;
    std::unique_ptr<WheelRays> Rays;
    std::unique_ptr<btRaycastVehicle> Wheels;
    VehicleControls Controls;
    VehicleReading Reading;
};

} // namespace

// ---------------------------------------------------------------------------------------------
// Impl

struct PhysicsWorld::Impl {
    struct Slot {
        std::unique_ptr<btCollisionShape> Shape;
        std::unique_ptr<btRigidBody> Body;
        ColliderShape Desc;
        void* UserData = nullptr;
        float Mass = 1.0f;
        std::uint32_t Generation = 0;
        int Layer = 0;
        BodyMotion Motion = BodyMotion::Static;
        bool Trigger = false;
        bool Enabled = true;
        bool Alive = false;
        bool FreezeRotation = false;
        bool InWorld = false;
        // Its leaf in the query tree of its layer while in the world (the layer it had when it
        // joined: SetLayer changes Layer first), and the box last given.
        btDbvtNode* Leaf = nullptr;
        int LeafLayer = 0;
        btVector3 LeafMin{0.0f, 0.0f, 0.0f};
        btVector3 LeafMax{0.0f, 0.0f, 0.0f};
    };

    struct Pair {
        ColliderId A;
        ColliderId B;
        void* UserA = nullptr;
        void* UserB = nullptr;
        friend bool operator<(const Pair& l, const Pair& r) noexcept { return l.A != r.A ? l.A < r.A : l.B < r.B; }
        [[nodiscard]] bool SamePair(const Pair& o) const noexcept { return A == o.A && B == o.B; }
    };

    // Decides which proxy pairs get a narrow phase at all: at least one rigid body, layers that
    // collide, and something to do (a trigger to report or a dynamic body to push).
    struct PairFilter : btOverlapFilterCallback {
        const Impl* impl = nullptr;
        bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
            const Slot& a = impl->SlotOf(static_cast<const btCollisionObject*>(p0->m_clientObject));
            const Slot& b = impl->SlotOf(static_cast<const btCollisionObject*>(p1->m_clientObject));
            if (a.Motion == BodyMotion::Static && b.Motion == BodyMotion::Static) {
                return false;
            }
            if (!impl->LayersCollide(a.Layer, b.Layer)) {
                return false;
            }
            if (a.Trigger || b.Trigger) {
                return true;
            }
            return a.Motion == BodyMotion::Dynamic || b.Motion == BodyMotion::Dynamic;
        }
    };

    // Closest hit with our own filter (layer mask, trigger choice) and exact ray tests of the three
    // primitives; the broad phase only proposes candidates. A ray that starts inside a collider
    // does not hit it (a character's sight ray starts inside its own capsule).
    struct RayCollector : btBroadphaseRayCallback {
        const Impl* impl = nullptr;
        btVector3 origin;
        btVector3 direction;
        LayerMask mask = 0;
        bool includeTriggers = true;
        float bestDistance = 0.0f;
        int bestIndex = -1;
        btVector3 bestNormal{0.0f, 0.0f, 0.0f};
        bool process(const btBroadphaseProxy* proxy) override {
            Test(static_cast<const btCollisionObject*>(proxy->m_clientObject));
            return true;
        }
        void Test(const btCollisionObject* object) {
            const int index = object->getUserIndex();
            if (!impl->Accepts(index, mask, includeTriggers)) {
                return;
            }
            const btTransform& pose = object->getWorldTransform();
            const btVector3 localOrigin = pose.invXform(origin);
            const btVector3 localDirection = pose.getBasis().transpose() * direction;
            float distance = 0.0f;
            btVector3 normal;
            // Equal distances go to the older slot, whatever order the trees visit them in.
            if (LocalRayHit(impl->m_slots[index].Desc, localOrigin, localDirection, bestDistance, distance, normal) &&
                (bestIndex < 0 || distance < bestDistance || (distance == bestDistance && index < bestIndex))) {
                bestDistance = distance;
                bestIndex = index;
                bestNormal = pose.getBasis() * normal;
            }
        }
    };

    // The leaves of the query trees hold their collision objects.
    struct RayLeaves : btDbvt::ICollide {
        RayCollector* ray = nullptr;
        void Process(const btDbvtNode* leaf) override { ray->Test(static_cast<const btCollisionObject*>(leaf->data)); }
    };

    struct OverlapCollector : btDbvt::ICollide {
        const Impl* impl = nullptr;
        btVector3 center;
        float radius = 0.0f;
        LayerMask mask = 0;
        bool includeTriggers = true;
        std::vector<std::uint32_t>* found = nullptr;
        void Process(const btDbvtNode* leaf) override {
            const auto* object = static_cast<const btCollisionObject*>(leaf->data);
            const int index = object->getUserIndex();
            if (!impl->Accepts(index, mask, includeTriggers)) {
                return;
            }
            const Slot& slot = impl->m_slots[index];
            if (LocalPointDistance(slot.Desc, object->getWorldTransform().invXform(center)) <= radius) {
                found->push_back(static_cast<std::uint32_t>(index));
            }
        }
    };

    // Static and kinematic bodies move only by SetPose, which gives the broad phase their new box
    // itself: a step refreshes the boxes of dynamic bodies alone (Bullet would compute every box
    // of the world again).
    struct DynamicsWorld final : btDiscreteDynamicsWorld {
        using btDiscreteDynamicsWorld::btDiscreteDynamicsWorld;
        void updateAabbs() override {
            for (int i = 0; i < m_collisionObjects.size(); ++i) {
                if (btCollisionObject* object = m_collisionObjects[i]; !object->isStaticOrKinematicObject()) {
                    updateSingleAabb(object);
                }
            }
        }
    };

    // Most trigger pairs are a walker well inside a zone. The centre of every shape here lies in
    // its core (the shape without its margin: a capsule's segment, a sphere's centre, a box
    // shrunk by its margin), so a centre inside the other's box core means the cores meet: GJK
    // would find them inside each other or at a distance within the margins, touching either
    // way. The millimetre keeps the transform's rounding from deciding.
    static bool CentreInBoxCore(const btCollisionObject& centred, const btCollisionObject& box) {
        if (box.getCollisionShape()->getShapeType() != BOX_SHAPE_PROXYTYPE) {
            return false;
        }
        const btVector3& half = static_cast<const btBoxShape*>(box.getCollisionShape())->getHalfExtentsWithoutMargin();
        const btVector3 local = box.getWorldTransform().invXform(centred.getWorldTransform().getOrigin());
        constexpr float kSlack = 1e-3f;
        return std::fabs(local.x()) < half.x() - kSlack && std::fabs(local.y()) < half.y() - kSlack &&
               std::fabs(local.z()) < half.z() - kSlack;
    }

    // A trigger needs to know whether it touches, not how deep: its pairs skip Bullet's contact
    // algorithms (GJK with EPA penetration depth) for a plain GJK distance between the shapes.
    // A pair touches when the shapes without their margins lie within the margins of each other.
    static bool Touch(const btCollisionObject& a, const btCollisionObject& b) {
        if (CentreInBoxCore(a, b) || CentreInBoxCore(b, a)) {
            return true;
        }
        const auto* shapeA = static_cast<const btConvexShape*>(a.getCollisionShape());
        const auto* shapeB = static_cast<const btConvexShape*>(b.getCollisionShape());
        btGjkEpaSolver2::sResults result;
        const btVector3 guess = b.getWorldTransform().getOrigin() - a.getWorldTransform().getOrigin();
        if (!btGjkEpaSolver2::Distance(shapeA, a.getWorldTransform(), shapeB, b.getWorldTransform(), guess, result)) {
            return true; // inside each other, or touching too closely for GJK to tell
        }
        return result.distance <= shapeA->getMargin() + shapeB->getMargin();
    }

    struct Dispatcher final : btCollisionDispatcher {
        Dispatcher(Impl& owner, btCollisionConfiguration* configuration)
            : btCollisionDispatcher(configuration), impl(owner) {
            setNearCallback(&Dispatcher::Near);
        }
        static void Near(btBroadphasePair& pair, btCollisionDispatcher& dispatcher, const btDispatcherInfo& info) {
            auto& self = static_cast<Dispatcher&>(dispatcher);
            const auto* a = static_cast<const btCollisionObject*>(pair.m_pProxy0->m_clientObject);
            const auto* b = static_cast<const btCollisionObject*>(pair.m_pProxy1->m_clientObject);
            const Slot& slotA = self.impl.SlotOf(a);
            const Slot& slotB = self.impl.SlotOf(b);
            if (!slotA.Trigger && !slotB.Trigger) {
                defaultNearCallback(pair, dispatcher, info);
                return;
            }
            if (self.needsCollision(a, b) && Touch(*a, *b)) {
                self.impl.AddTouching(*a, *b);
            }
        }
        Impl& impl;
    };

    explicit Impl(glm::vec3 gravity)
        : dispatcher(*this, &configuration), world(&dispatcher, &broadphase, &solver, &configuration) {
        broadphase.setVelocityPrediction(kPrediction);
        world.setGravity(ToBt(gravity));
        filter.impl = this;
        world.getPairCache()->setOverlapFilterCallback(&filter);
        std::fill(std::begin(layerCollide), std::end(layerCollide), kAllLayers);
        overlapStack.reserve(256);
        overlapFound.reserve(256);
    }

    ~Impl() {
        for (Slot& slot : m_slots) {
            if (slot.InWorld) {
                world.removeRigidBody(slot.Body.get());
            }
        }
        // The filter is destroyed before the world and its pair cache.
        world.getPairCache()->setOverlapFilterCallback(nullptr);
    }

    [[nodiscard]] const Slot& SlotOf(const btCollisionObject* object) const {
        return m_slots[static_cast<std::size_t>(object->getUserIndex())];
    }

    [[nodiscard]] Slot* Find(ColliderId id) noexcept {
        if (!id.IsValid() || id.Index >= m_slots.size()) {
            return nullptr;
        }
        Slot& slot = m_slots[id.Index];
        return slot.Alive && slot.Generation == id.Generation ? &slot : nullptr;
    }
    [[nodiscard]] const Slot* Find(ColliderId id) const noexcept { return const_cast<Impl*>(this)->Find(id); }

    [[nodiscard]] bool Accepts(int index, LayerMask mask, bool includeTriggers) const noexcept {
        const Slot& slot = m_slots[static_cast<std::size_t>(index)];
        return slot.Alive && slot.InWorld && (mask & LayerBit(slot.Layer)) != 0 && (includeTriggers || !slot.Trigger);
    }

    [[nodiscard]] bool LayersCollide(int a, int b) const noexcept { return (layerCollide[a] & LayerBit(b)) != 0; }

    static btTransform BulletPose(const Slot& slot, glm::vec3 position, glm::quat rotation) {
        return btTransform(ToBt(rotation), ToBt(position + rotation * slot.Desc.Center));
    }
    static glm::quat PoseRotation(const Slot& slot) { return ToGlm(slot.Body->getWorldTransform().getRotation()); }
    static glm::vec3 PosePosition(const Slot& slot) {
        return ToGlm(slot.Body->getWorldTransform().getOrigin()) - PoseRotation(slot) * slot.Desc.Center;
    }

    // Bullet's flags and mass for the slot's motion; the body must be outside the world.
    static void Configure(Slot& slot) {
        btRigidBody& body = *slot.Body;
        const btVector3 zero(0.0f, 0.0f, 0.0f);
        int flags =
            body.getCollisionFlags() & ~(btCollisionObject::CF_STATIC_OBJECT | btCollisionObject::CF_KINEMATIC_OBJECT |
                                         btCollisionObject::CF_NO_CONTACT_RESPONSE);
        if (slot.Trigger) {
            flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
        }
        switch (slot.Motion) {
        case BodyMotion::Static:
            body.setMassProps(0.0f, zero);
            flags |= btCollisionObject::CF_STATIC_OBJECT;
            break;
        case BodyMotion::Kinematic:
            body.setMassProps(0.0f, zero);
            flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
            break;
        case BodyMotion::Dynamic: {
            btVector3 inertia(0.0f, 0.0f, 0.0f);
            slot.Shape->calculateLocalInertia(slot.Mass, inertia);
            body.setMassProps(slot.Mass, inertia);
            break;
        }
        }
        // After setMassProps, which sets or clears the static flag by mass alone.
        body.setCollisionFlags(flags);
        body.updateInertiaTensor();
        body.setAngularFactor(slot.FreezeRotation ? 0.0f : 1.0f);
        if (slot.Motion != BodyMotion::Dynamic) {
            body.setLinearVelocity(zero);
            body.setAngularVelocity(zero);
        }
        body.clearForces();
    }

    void AddToWorld(Slot& slot) {
        assert(!slot.InWorld && "collider added to the world twice");
        world.addRigidBody(slot.Body.get(), btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
        const btBroadphaseProxy* proxy = slot.Body->getBroadphaseHandle();
        slot.LeafMin = proxy->m_aabbMin;
        slot.LeafMax = proxy->m_aabbMax;
        btCollisionObject* object = slot.Body.get();
        slot.LeafLayer = slot.Layer;
        slot.Leaf = layerTrees[slot.LeafLayer].insert(btDbvtVolume::FromMM(slot.LeafMin, slot.LeafMax), object);
        ++insertedSinceBuilt[slot.LeafLayer];
        filledLayers |= LayerBit(slot.LeafLayer);
        if (slot.Motion != BodyMotion::Static) {
            // Sleeping bodies would freeze their trigger contacts; the game has few bodies.
            slot.Body->forceActivationState(DISABLE_DEACTIVATION);
            slot.Body->setGravity(world.getGravity());
        }
        slot.InWorld = true;
    }

    void RemoveFromWorld(Slot& slot) {
        if (slot.InWorld) {
            world.removeRigidBody(slot.Body.get());
            layerTrees[slot.LeafLayer].remove(slot.Leaf);
            if (layerTrees[slot.LeafLayer].m_root == nullptr) {
                filledLayers &= ~LayerBit(slot.LeafLayer);
            }
            slot.Leaf = nullptr;
            slot.InWorld = false;
        }
    }

    // The box around the slot's body where it is now, widened as Bullet widens it so that
    // contacts start as it expects.
    static void BoxOf(const Slot& slot, btVector3& low, btVector3& high) {
        slot.Body->getCollisionShape()->getAabb(slot.Body->getWorldTransform(), low, high);
        const btVector3 threshold(gContactBreakingThreshold, gContactBreakingThreshold, gContactBreakingThreshold);
        low -= threshold;
        high += threshold;
    }

    // The slot's object moved by code: its box, computed once, goes to the broad phase and to the
    // query tree.
    void Moved(Slot& slot) {
        btVector3 low;
        btVector3 high;
        BoxOf(slot, low, high);
        if (slot.Motion == BodyMotion::Dynamic && (high - low).length2() >= btScalar(1e12)) {
            world.updateSingleAabb(slot.Body.get()); // far too large: Bullet takes the body out of the simulation
        } else {
            broadphase.setAabb(slot.Body->getBroadphaseHandle(), low, high, &dispatcher);
        }
        BoxChanged(slot, low, high);
    }

    // Gives the query tree the slot's new box, fattened as the broad phase fattens its own so
    // that a walker's leaf is re-inserted only every few frames.
    void BoxChanged(Slot& slot, const btVector3& low, const btVector3& high) {
        if (slot.Leaf == nullptr) {
            return;
        }
        btDbvtVolume box = btDbvtVolume::FromMM(low, high);
        btDbvt& tree = layerTrees[slot.LeafLayer];
        if (Intersect(slot.Leaf->volume, box)) {
            const btVector3 delta = low - slot.LeafMin;
            btVector3 ahead = (slot.LeafMax - slot.LeafMin) * (0.5f * kPrediction);
            for (int i = 0; i < 3; ++i) {
                if (delta[i] < 0.0f) {
                    ahead[i] = -ahead[i];
                }
            }
            tree.update(slot.Leaf, box, ahead, gDbvtMargin);
        } else {
            tree.update(slot.Leaf, box);
        }
        slot.LeafMin = low;
        slot.LeafMax = high;
    }

    // A tree grown one leaf at a time (a scene's geometry as it loads) is far from balanced, and
    // a ray down through it visits many boxes: a tree that grew by more than a quarter is built
    // again from the top, and each step improves every tree a little, as the broad phase does.
    void BalanceTrees() {
        for (LayerMask layers = filledLayers; layers != 0; layers &= layers - 1) {
            const int layer = std::countr_zero(layers);
            btDbvt& tree = layerTrees[layer];
            if (insertedSinceBuilt[layer] > 16 && insertedSinceBuilt[layer] * 4 > tree.m_leaves) {
                tree.optimizeTopDown();
                insertedSinceBuilt[layer] = 0;
            }
            tree.optimizeIncremental(1 + tree.m_leaves / 100);
        }
    }

    // After a step: the query trees see dynamic bodies where the step put them (the broad phase
    // itself catches up at the start of the next step).
    void DynamicBodiesMoved() {
        for (Slot& slot : m_slots) {
            if (slot.InWorld && slot.Motion == BodyMotion::Dynamic) {
                btVector3 low;
                btVector3 high;
                BoxOf(slot, low, high);
                BoxChanged(slot, low, high);
            }
        }
    }

    void AddTouching(const btCollisionObject& a, const btCollisionObject& b) {
        const Slot& slotA = SlotOf(&a);
        const Slot& slotB = SlotOf(&b);
        const ColliderId idA{static_cast<std::uint32_t>(a.getUserIndex()), slotA.Generation};
        const ColliderId idB{static_cast<std::uint32_t>(b.getUserIndex()), slotB.Generation};
        if (idA < idB) {
            current.push_back({idA, idB, slotA.UserData, slotB.UserData});
        } else {
            current.push_back({idB, idA, slotB.UserData, slotA.UserData});
        }
    }

    // Applies a change of motion, trigger flag, layer or shape: Bullet only sorts a body into
    // its lists when it is added, so the body leaves and re-enters the world.
    void Reconfigure(Slot& slot) {
        RemoveFromWorld(slot);
        Configure(slot);
        if (slot.Enabled) {
            AddToWorld(slot);
        }
    }

    // The touching pairs the dispatcher found in this step (AddTouching), in id order.
    void CollectTouchingPairs() {
        std::sort(current.begin(), current.end());
        current.erase(
            std::unique(current.begin(), current.end(), [](const Pair& l, const Pair& r) { return l.SamePair(r); }),
            current.end());
    }

    // Compares this step's touching pairs with the last step's: both sorted, one merge.
    void DiffContacts() {
        events.clear();
        std::size_t i = 0;
        std::size_t j = 0;
        while (i < previous.size() || j < current.size()) {
            if (j == current.size() || (i < previous.size() && previous[i] < current[j])) {
                const Pair& gone = previous[i++];
                events.push_back({TriggerPhase::End, gone.A, gone.B, gone.UserA, gone.UserB});
            } else if (i == previous.size() || current[j] < previous[i]) {
                const Pair& fresh = current[j++];
                events.push_back({TriggerPhase::Begin, fresh.A, fresh.B, fresh.UserA, fresh.UserB});
            } else {
                const Pair& kept = current[j++];
                ++i;
                events.push_back({TriggerPhase::Stay, kept.A, kept.B, kept.UserA, kept.UserB});
            }
        }
        previous.swap(current);
    }

    btDefaultCollisionConfiguration configuration;
    Dispatcher dispatcher;
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    // Queries look only at the layers they ask for: one tree per layer beside the broad phase,
    // whose single tree holds every layer (a ground probe in a crowd walked past every capsule).
    // A leaf holds its btCollisionObject.
    btDbvt layerTrees[kLayerCount];
    int insertedSinceBuilt[kLayerCount] = {};
    // The layers whose trees hold a leaf.
    LayerMask filledLayers = 0;
    DynamicsWorld world;
    PairFilter filter;

    std::vector<Slot> m_slots;
    std::vector<std::uint32_t> freeSlots;
    // Vehicle n lives at n - 1; a removed one leaves an entry without wheels.
    std::vector<Vehicle> vehicles;
    std::size_t liveCount = 0;
    LayerMask layerCollide[kLayerCount];

    std::vector<Pair> previous;
    std::vector<Pair> current;
    std::vector<TriggerContact> events;
    std::uint64_t detachedContacts = 0;
    mutable btNodeStack overlapStack;
    mutable btAlignedObjectArray<const btDbvtNode*> rayStack;
    mutable std::vector<std::uint32_t> overlapFound;
};

// ---------------------------------------------------------------------------------------------
// Colliders

PhysicsWorld::PhysicsWorld(glm::vec3 gravity) : m_impl(std::make_unique<Impl>(gravity)) {}

PhysicsWorld::~PhysicsWorld() = default;

ColliderId PhysicsWorld::CreateCollider(const ColliderDef& def) {
    std::uint32_t index = 0;
    if (!m_impl->freeSlots.empty()) {
        index = m_impl->freeSlots.back();
        m_impl->freeSlots.pop_back();
    } else {
        index = static_cast<std::uint32_t>(m_impl->m_slots.size());
        m_impl->m_slots.emplace_back();
    }
    Impl::Slot& slot = m_impl->m_slots[index];
    slot.Generation = slot.Generation == 0xFFFFFFFFu ? 1 : slot.Generation + 1;
    slot.Alive = true;
    slot.Desc = Sanitised(def.Shape);
    slot.UserData = def.UserData;
    slot.Mass = std::isfinite(def.Mass) && def.Mass > 0.0f ? def.Mass : 1.0f;
    slot.Layer = std::clamp(def.Layer, 0, kLayerCount - 1);
    slot.Motion = def.Motion;
    slot.Trigger = def.IsTrigger;
    slot.Enabled = def.Enabled;
    slot.FreezeRotation = def.FreezeRotation;
    slot.InWorld = false;
    slot.Shape = MakeShape(slot.Desc);
    btRigidBody::btRigidBodyConstructionInfo info(0.0f, nullptr, slot.Shape.get());
    slot.Body = std::make_unique<btRigidBody>(info);
    slot.Body->setUserIndex(static_cast<int>(index));
    const glm::vec3 position = IsFinite(def.Position) ? def.Position : glm::vec3(0.0f);
    const btTransform pose = Impl::BulletPose(slot, position, SaneRotation(def.Rotation));
    slot.Body->setWorldTransform(pose);
    slot.Body->setInterpolationWorldTransform(pose);
    Impl::Configure(slot);
    if (slot.Enabled) {
        m_impl->AddToWorld(slot);
    }
    ++m_impl->liveCount;
    return ColliderId{index, slot.Generation};
}

void PhysicsWorld::DestroyCollider(ColliderId id) {
    Impl::Slot* slot = m_impl->Find(id);
    if (slot == nullptr) {
        return;
    }
    for (std::size_t i = 0; i < m_impl->vehicles.size(); ++i) {
        if (m_impl->vehicles[i].Wheels && m_impl->vehicles[i].Chassis == id) {
            RemoveVehicle(static_cast<int>(i + 1));
        }
    }
    m_impl->RemoveFromWorld(*slot);
    slot->Body.reset();
    slot->Shape.reset();
    slot->Alive = false;
    slot->UserData = nullptr;
    m_impl->freeSlots.push_back(id.Index);
    --m_impl->liveCount;
}

bool PhysicsWorld::IsAlive(ColliderId id) const noexcept {
    return m_impl->Find(id) != nullptr;
}

std::size_t PhysicsWorld::ColliderCount() const noexcept {
    return m_impl->liveCount;
}

void PhysicsWorld::SetEnabled(ColliderId id, bool enabled) {
    Impl::Slot* slot = m_impl->Find(id);
    if (slot == nullptr || slot->Enabled == enabled) {
        return;
    }
    slot->Enabled = enabled;
    if (enabled) {
        m_impl->AddToWorld(*slot);
    } else {
        m_impl->RemoveFromWorld(*slot);
    }
}

bool PhysicsWorld::IsEnabled(ColliderId id) const noexcept {
    const Impl::Slot* slot = m_impl->Find(id);
    return slot != nullptr && slot->Enabled;
}

void PhysicsWorld::SetUserData(ColliderId id, void* userData) {
    if (Impl::Slot* slot = m_impl->Find(id)) {
        slot->UserData = userData;
    }
}

void* PhysicsWorld::UserData(ColliderId id) const noexcept {
    const Impl::Slot* slot = m_impl->Find(id);
    return slot != nullptr ? slot->UserData : nullptr;
}

int PhysicsWorld::Layer(ColliderId id) const noexcept {
    const Impl::Slot* slot = m_impl->Find(id);
    return slot != nullptr ? slot->Layer : 0;
}

void PhysicsWorld::SetLayer(ColliderId id, int layer) {
    Impl::Slot* slot = m_impl->Find(id);
    if (slot == nullptr || slot->Layer == std::clamp(layer, 0, kLayerCount - 1)) {
        return;
    }
    slot->Layer = std::clamp(layer, 0, kLayerCount - 1);
    // Existing broad-phase pairs were filtered under the old layer.
    m_impl->Reconfigure(*slot);
}

bool PhysicsWorld::IsTrigger(ColliderId id) const noexcept {
    const Impl::Slot* slot = m_impl->Find(id);
    return slot != nullptr && slot->Trigger;
}

void PhysicsWorld::SetTrigger(ColliderId id, bool isTrigger) {
    Impl::Slot* slot = m_impl->Find(id);
    if (slot == nullptr || slot->Trigger == isTrigger) {
        return;
    }
    slot->Trigger = isTrigger;
    m_impl->Reconfigure(*slot);
}

void PhysicsWorld::SetShape(ColliderId id, const ColliderShape& shape) {
    Impl::Slot* slot = m_impl->Find(id);
    if (slot == nullptr) {
        return;
    }
    const glm::vec3 position = Impl::PosePosition(*slot);
    const glm::quat rotation = Impl::PoseRotation(*slot);
    m_impl->RemoveFromWorld(*slot);
    slot->Desc = Sanitised(shape);
    auto fresh = MakeShape(slot->Desc);
    slot->Body->setCollisionShape(fresh.get());
    slot->Shape = std::move(fresh);
    const btTransform pose = Impl::BulletPose(*slot, position, rotation);
    slot->Body->setWorldTransform(pose);
    slot->Body->setInterpolationWorldTransform(pose);
    m_impl->Reconfigure(*slot);
}

ColliderShape PhysicsWorld::Shape(ColliderId id) const noexcept {
    const Impl::Slot* slot = m_impl->Find(id);
    return slot != nullptr ? slot->Desc : ColliderShape{};
}

void PhysicsWorld::SetPose(ColliderId id, glm::vec3 position, glm::quat rotation) {
    Impl::Slot* slot = m_impl->Find(id);
    if (slot == nullptr || !IsFinite(position)) {
        return;
    }
    const btTransform pose = Impl::BulletPose(*slot, position, SaneRotation(rotation));
    slot->Body->setWorldTransform(pose);
    if (slot->Motion != BodyMotion::Kinematic) {
        // A kinematic body keeps its previous interpolation pose: the step turns the move into
        // the velocity with which it pushes dynamic bodies.
        slot->Body->setInterpolationWorldTransform(pose);
    }
    if (slot->InWorld) {
        m_impl->Moved(*slot);
    }
}

glm::vec3 PhysicsWorld::Position(ColliderId id) const noexcept {
    const Impl::Slot* slot = m_impl->Find(id);
    return slot != nullptr ? Impl::PosePosition(*slot) : glm::vec3(0.0f);
}

glm::quat PhysicsWorld::Rotation(ColliderId id) const noexcept {
    const Impl::Slot* slot = m_impl->Find(id);
    return slot != nullptr ? Impl::PoseRotation(*slot) : glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
}

// ---------------------------------------------------------------------------------------------
// Bodies

void PhysicsWorld::SetMotion(ColliderId id, BodyMotion motion) {
    Impl::Slot* slot = m_impl->Find(id);
    if (slot == nullptr || slot->Motion == motion) {
        return;
    }
    slot->Motion = motion;
    slot->Body->setInterpolationWorldTransform(slot->Body->getWorldTransform());
    m_impl->Reconfigure(*slot);
}

BodyMotion PhysicsWorld::Motion(ColliderId id) const noexcept {
    const Impl::Slot* slot = m_impl->Find(id);
    return slot != nullptr ? slot->Motion : BodyMotion::Static;
}

void PhysicsWorld::SetMass(ColliderId id, float mass) {
    Impl::Slot* slot = m_impl->Find(id);
    if (slot == nullptr || !std::isfinite(mass) || mass <= 0.0f || slot->Mass == mass) {
        return;
    }
    slot->Mass = mass;
    if (slot->Motion == BodyMotion::Dynamic) {
        const btVector3 velocity = slot->Body->getLinearVelocity();
        m_impl->Reconfigure(*slot);
        slot->Body->setLinearVelocity(velocity);
    }
}

float PhysicsWorld::Mass(ColliderId id) const noexcept {
    const Impl::Slot* slot = m_impl->Find(id);
    return slot != nullptr ? slot->Mass : 0.0f;
}

void PhysicsWorld::SetFreezeRotation(ColliderId id, bool freeze) {
    if (Impl::Slot* slot = m_impl->Find(id)) {
        slot->FreezeRotation = freeze;
        slot->Body->setAngularFactor(freeze ? 0.0f : 1.0f);
        if (freeze) {
            slot->Body->setAngularVelocity(btVector3(0.0f, 0.0f, 0.0f));
        }
    }
}

void PhysicsWorld::AddImpulse(ColliderId id, glm::vec3 impulse) {
    Impl::Slot* slot = m_impl->Find(id);
    if (slot == nullptr || slot->Motion != BodyMotion::Dynamic || !slot->InWorld || !IsFinite(impulse)) {
        return;
    }
    slot->Body->activate(true);
    slot->Body->applyCentralImpulse(ToBt(impulse));
}

glm::vec3 PhysicsWorld::Velocity(ColliderId id) const noexcept {
    const Impl::Slot* slot = m_impl->Find(id);
    return slot != nullptr && slot->Motion != BodyMotion::Static ? ToGlm(slot->Body->getLinearVelocity())
                                                                 : glm::vec3(0.0f);
}

void PhysicsWorld::SetVelocity(ColliderId id, glm::vec3 velocity) {
    Impl::Slot* slot = m_impl->Find(id);
    if (slot == nullptr || slot->Motion != BodyMotion::Dynamic || !IsFinite(velocity)) {
        return;
    }
    slot->Body->activate(true);
    slot->Body->setLinearVelocity(ToBt(velocity));
}

// ---------------------------------------------------------------------------------------------
// Queries

std::optional<RaycastHit> PhysicsWorld::Raycast(glm::vec3 origin, glm::vec3 direction, float maxDistance,
                                                LayerMask layerMask, bool includeTriggers) const {
    const float length = glm::length(direction);
    if (!IsFinite(origin) || !std::isfinite(length) || length < 1e-5f || !(maxDistance > 0.0f)) {
        return std::nullopt;
    }
    const float distance = std::min(maxDistance, kMaxRayDistance);
    const glm::vec3 unit = direction / length;
    const btVector3 from = ToBt(origin);
    const btVector3 to = ToBt(origin + unit * distance);
    Impl::RayCollector ray;
    ray.impl = m_impl.get();
    ray.origin = from;
    ray.direction = ToBt(unit);
    ray.mask = layerMask;
    ray.includeTriggers = includeTriggers;
    ray.bestDistance = distance;
    for (int i = 0; i < 3; ++i) {
        ray.m_rayDirectionInverse[i] = unit[i] == 0.0f ? BT_LARGE_FLOAT : 1.0f / unit[i];
    }
    ray.m_signs[0] = ray.m_rayDirectionInverse[0] < 0.0f;
    ray.m_signs[1] = ray.m_rayDirectionInverse[1] < 0.0f;
    ray.m_signs[2] = ray.m_rayDirectionInverse[2] < 0.0f;
    ray.m_lambda_max = distance;
    Impl::RayLeaves leaves;
    leaves.ray = &ray;
    const btVector3 none(0.0f, 0.0f, 0.0f);
    for (LayerMask layers = layerMask & m_impl->filledLayers; layers != 0; layers &= layers - 1) {
        const btDbvt& tree = m_impl->layerTrees[std::countr_zero(layers)];
        tree.rayTestInternal(tree.m_root, from, to, ray.m_rayDirectionInverse, ray.m_signs, ray.m_lambda_max, none,
                             none, m_impl->rayStack, leaves);
    }
    if (ray.bestIndex < 0) {
        return std::nullopt;
    }
    const Impl::Slot& slot = m_impl->m_slots[static_cast<std::size_t>(ray.bestIndex)];
    RaycastHit hit;
    hit.Point = origin + unit * ray.bestDistance;
    hit.Normal = glm::normalize(ToGlm(ray.bestNormal));
    hit.Distance = ray.bestDistance;
    hit.Collider = ColliderId{static_cast<std::uint32_t>(ray.bestIndex), slot.Generation};
    hit.UserData = slot.UserData;
    return hit;
}

std::size_t PhysicsWorld::OverlapSphere(glm::vec3 center, float radius, LayerMask layerMask, bool includeTriggers,
                                        std::span<ColliderId> out) const {
    if (out.empty() || !IsFinite(center) || !std::isfinite(radius) || radius < 0.0f) {
        return 0;
    }
    Impl::OverlapCollector collector;
    collector.impl = m_impl.get();
    collector.center = ToBt(center);
    collector.radius = radius;
    collector.mask = layerMask;
    collector.includeTriggers = includeTriggers;
    std::vector<std::uint32_t>& found = m_impl->overlapFound;
    found.clear();
    collector.found = &found;
    const btDbvtVolume volume = btDbvtVolume::FromCR(collector.center, radius);
    for (LayerMask layers = layerMask & m_impl->filledLayers; layers != 0; layers &= layers - 1) {
        const btDbvt& tree = m_impl->layerTrees[std::countr_zero(layers)];
        tree.collideTVNoStackAlloc(tree.m_root, volume, m_impl->overlapStack, collector);
    }
    // Slot order, whatever order the trees hold their leaves in (it depends on how they moved).
    std::sort(found.begin(), found.end());
    const std::size_t count = std::min(found.size(), out.size());
    for (std::size_t i = 0; i < count; ++i) {
        out[i] = ColliderId{found[i], m_impl->m_slots[found[i]].Generation};
    }
    return count;
}

bool PhysicsWorld::LineOfSight(glm::vec3 from, glm::vec3 to, LayerMask layerMask) const {
    const glm::vec3 delta = to - from;
    const float distance = glm::length(delta);
    if (!(distance > 1e-5f)) {
        return true;
    }
    return !Raycast(from, delta, distance, layerMask, false).has_value();
}

void PhysicsWorld::SetLayerCollision(int layerA, int layerB, bool collide) {
    if (layerA < 0 || layerA >= kLayerCount || layerB < 0 || layerB >= kLayerCount ||
        LayersCollide(layerA, layerB) == collide) {
        return;
    }
    auto set = [&](int row, int column) {
        if (collide) {
            m_impl->layerCollide[row] |= LayerBit(column);
        } else {
            m_impl->layerCollide[row] &= ~LayerBit(column);
        }
    };
    set(layerA, layerB);
    set(layerB, layerA);
    // Pairs that already exist were let through under the old rule.
    for (Impl::Slot& slot : m_impl->m_slots) {
        if (slot.Alive && slot.InWorld && (slot.Layer == layerA || slot.Layer == layerB)) {
            m_impl->Reconfigure(slot);
        }
    }
}

bool PhysicsWorld::LayersCollide(int layerA, int layerB) const noexcept {
    if (layerA < 0 || layerA >= kLayerCount || layerB < 0 || layerB >= kLayerCount) {
        return false;
    }
    return m_impl->LayersCollide(layerA, layerB);
}

// ---------------------------------------------------------------------------------------------
// Stepping

int PhysicsWorld::AddVehicle(ColliderId chassis, const VehicleDef& def) {
    Impl::Slot* slot = m_impl->Find(chassis);
    if (slot == nullptr) {
        return 0;
    }
    Vehicle made;
    made.Chassis = chassis;
    made.Rays = std::make_unique<WheelRays>(*this, def.Ground);
    btRaycastVehicle::btVehicleTuning tuning;
    tuning.m_suspensionStiffness = def.SuspensionStiffness;
    tuning.m_suspensionCompression = def.DampingCompression;
    tuning.m_suspensionDamping = def.DampingRelaxation;
    tuning.m_frictionSlip = def.FrictionSlip;
    made.Wheels = std::make_unique<btRaycastVehicle>(tuning, slot->Body.get(), made.Rays.get());
    made.Wheels->setCoordinateSystem(0, 1, 2);
    const btVector3 down(0.0f, -1.0f, 0.0f);
    const btVector3 axle(-1.0f, 0.0f, 0.0f);
    for (std::size_t i = 0; i < def.Wheels.size(); ++i) {
        btWheelInfo& wheel = made.Wheels->addWheel(ToBt(def.Wheels[i]), down, axle, def.SuspensionRestLength,
                                                   def.WheelRadius, tuning, i < 2);
        wheel.m_wheelsDampingRelaxation = def.DampingRelaxation;
        wheel.m_wheelsDampingCompression = def.DampingCompression;
        wheel.m_rollInfluence = def.RollInfluence;
    }
    for (std::size_t i = 0; i < m_impl->vehicles.size(); ++i) {
        if (!m_impl->vehicles[i].Wheels) {
            m_impl->vehicles[i] = std::move(made);
            return static_cast<int>(i + 1);
        }
    }
    m_impl->vehicles.push_back(std::move(made));
    return static_cast<int>(m_impl->vehicles.size());
}

void PhysicsWorld::RemoveVehicle(int vehicle) {
    if (vehicle > 0 && static_cast<std::size_t>(vehicle) <= m_impl->vehicles.size()) {
        m_impl->vehicles[static_cast<std::size_t>(vehicle - 1)] = Vehicle{};
    }
}

void PhysicsWorld::DriveVehicle(int vehicle, const VehicleControls& controls) {
    if (vehicle > 0 && static_cast<std::size_t>(vehicle) <= m_impl->vehicles.size()) {
        m_impl->vehicles[static_cast<std::size_t>(vehicle - 1)].Controls = controls;
    }
}

VehicleReading PhysicsWorld::ReadVehicle(int vehicle) const noexcept {
    if (vehicle > 0 && static_cast<std::size_t>(vehicle) <= m_impl->vehicles.size()) {
        return m_impl->vehicles[static_cast<std::size_t>(vehicle - 1)].Reading;
    }
    return {};
}

void PhysicsWorld::Step(float dt) {
    m_impl->BalanceTrees();
    // Filled by the dispatcher while it looks at the broad phase's pairs.
    m_impl->current.clear();
    if (std::isfinite(dt) && dt > 0.0f) {
        // The wheels push the chassis before the step integrates it; a kinematic or hidden chassis
        // is left alone.
        for (Vehicle& vehicle : m_impl->vehicles) {
            const Impl::Slot* chassis = vehicle.Wheels ? m_impl->Find(vehicle.Chassis) : nullptr;
            if (chassis == nullptr || !chassis->InWorld || chassis->Motion != BodyMotion::Dynamic) {
                vehicle.Reading = {};
                continue;
            }
            btRaycastVehicle& wheels = *vehicle.Wheels;
            for (int i = 0; i < wheels.getNumWheels(); ++i) {
                wheels.setSteeringValue(i < 2 ? vehicle.Controls.Steering : 0.0f, i);
                wheels.applyEngineForce(i < 2 ? 0.0f : vehicle.Controls.EngineForce, i);
                wheels.setBrake(vehicle.Controls.Brake, i);
            }
            wheels.updateVehicle(dt);
            vehicle.Reading.ForwardSpeed = wheels.getCurrentSpeedKmHour() / 3.6f;
            vehicle.Reading.WheelsOnGround = 0;
            for (int i = 0; i < wheels.getNumWheels(); ++i) {
                vehicle.Reading.WheelsOnGround += wheels.getWheelInfo(i).m_raycastInfo.m_isInContact ? 1 : 0;
            }
        }
        // No sub-steps: one call is one fixed step, which keeps runs reproducible.
        m_impl->world.stepSimulation(dt, 0);
        m_impl->DynamicBodiesMoved();
    } else {
        m_impl->world.performDiscreteCollisionDetection();
    }
    m_impl->CollectTouchingPairs();
    m_impl->DiffContacts();
    ++m_impl->detachedContacts;
}

std::span<const TriggerContact> PhysicsWorld::TriggerContacts() const noexcept {
    return m_impl->events;
}

bool PhysicsWorld::IsInContact(ColliderId a, ColliderId b) const noexcept {
    const Impl::Pair key = a < b ? Impl::Pair{a, b} : Impl::Pair{b, a};
    return std::binary_search(m_impl->previous.begin(), m_impl->previous.end(), key);
}

void PhysicsWorld::DetachContacts(ColliderId id, std::vector<TriggerContact>& out) {
    auto& pairs = m_impl->previous;
    for (const Impl::Pair& pair : pairs) {
        if (pair.A == id || pair.B == id) {
            out.push_back({TriggerPhase::End, pair.A, pair.B, pair.UserA, pair.UserB});
        }
    }
    if (std::erase_if(pairs, [id](const Impl::Pair& pair) { return pair.A == id || pair.B == id; }) > 0) {
        ++m_impl->detachedContacts;
    }
}

std::uint64_t PhysicsWorld::DetachedContacts() const noexcept {
    return m_impl->detachedContacts;
}

void PhysicsWorld::ForEachCollider(
    const std::function<void(ColliderId, const ColliderShape&, glm::vec3, glm::quat, bool, bool)>& visit) const {
    for (std::size_t i = 0; i < m_impl->m_slots.size(); ++i) {
        const Impl::Slot& slot = m_impl->m_slots[i];
        if (slot.Alive) {
            visit(ColliderId{static_cast<std::uint32_t>(i), slot.Generation}, slot.Desc, Impl::PosePosition(slot),
                  Impl::PoseRotation(slot), slot.Trigger, slot.Enabled);
        }
    }
}

} // namespace kestrel::platform
