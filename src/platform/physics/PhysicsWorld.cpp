#include "platform/physics/PhysicsWorld.h"

#include <algorithm>
#include <btBulletDynamicsCommon.h>
#include <cassert>
#include <cfloat>
#include <cmath>
#include <vector>

// Contents
//   conversions and shape helpers
//   Impl: slots, filters, body configuration
//   colliders, bodies, queries, stepping

namespace kestrel::platform {

namespace {

constexpr float kMinExtent = 0.001f;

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
    if (!IsFinite(shape.center)) {
        shape.center = glm::vec3(0.0f);
    }
    shape.size = {SaneExtent(shape.size.x, 1.0f), SaneExtent(shape.size.y, 1.0f), SaneExtent(shape.size.z, 1.0f)};
    shape.radius = SaneExtent(shape.radius, 0.5f);
    shape.height = SaneExtent(shape.height, 2.0f);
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
    switch (shape.type) {
    case ColliderShapeType::Box:
        return std::make_unique<btBoxShape>(ToBt(shape.size * 0.5f));
    case ColliderShapeType::Sphere:
        return std::make_unique<btSphereShape>(shape.radius);
    case ColliderShapeType::Capsule:
        if (shape.height <= 2.0f * shape.radius) {
            return std::make_unique<btSphereShape>(shape.radius);
        }
        return std::make_unique<btCapsuleShape>(shape.radius, shape.height - 2.0f * shape.radius);
    }
    return std::make_unique<btSphereShape>(shape.radius);
}

// Distance from a point given in the shape's own frame (origin at the shape's centre) to the solid
// shape; 0 on or inside it. Exact for the three primitives, which keeps overlap queries free of
// Bullet's narrow phase and its scratch allocations.
float LocalPointDistance(const ColliderShape& shape, const btVector3& p) {
    switch (shape.type) {
    case ColliderShapeType::Box: {
        const btVector3 half = ToBt(shape.size * 0.5f);
        const btVector3 q(std::max(std::fabs(p.x()) - half.x(), 0.0f), std::max(std::fabs(p.y()) - half.y(), 0.0f),
                          std::max(std::fabs(p.z()) - half.z(), 0.0f));
        return q.length();
    }
    case ColliderShapeType::Sphere:
        return std::max(p.length() - shape.radius, 0.0f);
    case ColliderShapeType::Capsule: {
        const float halfSegment = std::max(shape.height * 0.5f - shape.radius, 0.0f);
        const float y = std::clamp(p.y(), -halfSegment, halfSegment);
        return std::max((p - btVector3(0.0f, y, 0.0f)).length() - shape.radius, 0.0f);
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
    switch (shape.type) {
    case ColliderShapeType::Box:
        return BoxRayHit(o, d, ToBt(shape.size * 0.5f), maxT, t, normal);
    case ColliderShapeType::Sphere:
        return SphereRayHit(o, d, shape.radius, maxT, t, normal);
    case ColliderShapeType::Capsule: {
        const float halfSegment = std::max(shape.height * 0.5f - shape.radius, 0.0f);
        return halfSegment > 0.0f ? CapsuleRayHit(o, d, shape.radius, halfSegment, maxT, t, normal)
                                  : SphereRayHit(o, d, shape.radius, maxT, t, normal);
    }
    }
    return false;
}

} // namespace

// ---------------------------------------------------------------------------------------------
// Impl

struct PhysicsWorld::Impl {
    struct Slot {
        std::unique_ptr<btCollisionShape> shape;
        std::unique_ptr<btRigidBody> body;
        ColliderShape desc;
        void* userData = nullptr;
        float mass = 1.0f;
        std::uint32_t generation = 0;
        int layer = 0;
        BodyMotion motion = BodyMotion::Static;
        bool trigger = false;
        bool enabled = true;
        bool alive = false;
        bool freezeRotation = false;
        bool inWorld = false;
    };

    struct Pair {
        ColliderId a;
        ColliderId b;
        void* userA = nullptr;
        void* userB = nullptr;
        friend bool operator<(const Pair& l, const Pair& r) noexcept { return l.a != r.a ? l.a < r.a : l.b < r.b; }
        [[nodiscard]] bool SamePair(const Pair& o) const noexcept { return a == o.a && b == o.b; }
    };

    // Decides which proxy pairs get a narrow phase at all: at least one rigid body, layers that
    // collide, and something to do (a trigger to report or a dynamic body to push).
    struct PairFilter : btOverlapFilterCallback {
        const Impl* impl = nullptr;
        bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
            const Slot& a = impl->SlotOf(static_cast<const btCollisionObject*>(p0->m_clientObject));
            const Slot& b = impl->SlotOf(static_cast<const btCollisionObject*>(p1->m_clientObject));
            if (a.motion == BodyMotion::Static && b.motion == BodyMotion::Static) {
                return false;
            }
            if (!impl->LayersCollide(a.layer, b.layer)) {
                return false;
            }
            if (a.trigger || b.trigger) {
                return true;
            }
            return a.motion == BodyMotion::Dynamic || b.motion == BodyMotion::Dynamic;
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
        btVector3 bestNormal;
        bool process(const btBroadphaseProxy* proxy) override {
            const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
            const int index = object->getUserIndex();
            if (!impl->Accepts(index, mask, includeTriggers)) {
                return true;
            }
            const btTransform& pose = object->getWorldTransform();
            const btVector3 localOrigin = pose.invXform(origin);
            const btVector3 localDirection = pose.getBasis().transpose() * direction;
            float distance = 0.0f;
            btVector3 normal;
            if (LocalRayHit(impl->m_slots[index].desc, localOrigin, localDirection, bestDistance, distance, normal) &&
                (bestIndex < 0 || distance < bestDistance)) {
                bestDistance = distance;
                bestIndex = index;
                bestNormal = pose.getBasis() * normal;
            }
            return true;
        }
    };

    struct OverlapCollector : btDbvt::ICollide {
        const Impl* impl = nullptr;
        btVector3 center;
        float radius = 0.0f;
        LayerMask mask = 0;
        bool includeTriggers = true;
        std::span<ColliderId> out;
        std::size_t count = 0;
        void Process(const btDbvtNode* leaf) override {
            if (count >= out.size()) {
                return;
            }
            const auto* proxy = static_cast<const btBroadphaseProxy*>(leaf->data);
            const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
            const int index = object->getUserIndex();
            if (!impl->Accepts(index, mask, includeTriggers)) {
                return;
            }
            const Slot& slot = impl->m_slots[index];
            if (LocalPointDistance(slot.desc, object->getWorldTransform().invXform(center)) <= radius) {
                out[count++] = ColliderId{static_cast<std::uint32_t>(index), slot.generation};
            }
        }
    };

    explicit Impl(glm::vec3 gravity)
        : dispatcher(&configuration), world(&dispatcher, &broadphase, &solver, &configuration) {
        world.setGravity(ToBt(gravity));
        filter.impl = this;
        world.getPairCache()->setOverlapFilterCallback(&filter);
        std::fill(std::begin(layerCollide), std::end(layerCollide), kAllLayers);
        overlapStack.reserve(256);
    }

    ~Impl() {
        for (Slot& slot : m_slots) {
            if (slot.inWorld) {
                world.removeRigidBody(slot.body.get());
            }
        }
        // The filter is destroyed before the world and its pair cache.
        world.getPairCache()->setOverlapFilterCallback(nullptr);
    }

    [[nodiscard]] const Slot& SlotOf(const btCollisionObject* object) const {
        return m_slots[static_cast<std::size_t>(object->getUserIndex())];
    }

    [[nodiscard]] Slot* Find(ColliderId id) noexcept {
        if (!id.IsValid() || id.index >= m_slots.size()) {
            return nullptr;
        }
        Slot& slot = m_slots[id.index];
        return slot.alive && slot.generation == id.generation ? &slot : nullptr;
    }
    [[nodiscard]] const Slot* Find(ColliderId id) const noexcept { return const_cast<Impl*>(this)->Find(id); }

    [[nodiscard]] bool Accepts(int index, LayerMask mask, bool includeTriggers) const noexcept {
        const Slot& slot = m_slots[static_cast<std::size_t>(index)];
        return slot.alive && slot.inWorld && (mask & LayerBit(slot.layer)) != 0 && (includeTriggers || !slot.trigger);
    }

    [[nodiscard]] bool LayersCollide(int a, int b) const noexcept { return (layerCollide[a] & LayerBit(b)) != 0; }

    static btTransform BulletPose(const Slot& slot, glm::vec3 position, glm::quat rotation) {
        return btTransform(ToBt(rotation), ToBt(position + rotation * slot.desc.center));
    }
    static glm::quat PoseRotation(const Slot& slot) { return ToGlm(slot.body->getWorldTransform().getRotation()); }
    static glm::vec3 PosePosition(const Slot& slot) {
        return ToGlm(slot.body->getWorldTransform().getOrigin()) - PoseRotation(slot) * slot.desc.center;
    }

    // Bullet's flags and mass for the slot's motion; the body must be outside the world.
    static void Configure(Slot& slot) {
        btRigidBody& body = *slot.body;
        const btVector3 zero(0.0f, 0.0f, 0.0f);
        int flags =
            body.getCollisionFlags() & ~(btCollisionObject::CF_STATIC_OBJECT | btCollisionObject::CF_KINEMATIC_OBJECT |
                                         btCollisionObject::CF_NO_CONTACT_RESPONSE);
        if (slot.trigger) {
            flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
        }
        switch (slot.motion) {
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
            slot.shape->calculateLocalInertia(slot.mass, inertia);
            body.setMassProps(slot.mass, inertia);
            break;
        }
        }
        // After setMassProps, which sets or clears the static flag by mass alone.
        body.setCollisionFlags(flags);
        body.updateInertiaTensor();
        body.setAngularFactor(slot.freezeRotation ? 0.0f : 1.0f);
        if (slot.motion != BodyMotion::Dynamic) {
            body.setLinearVelocity(zero);
            body.setAngularVelocity(zero);
        }
        body.clearForces();
    }

    void AddToWorld(Slot& slot) {
        assert(!slot.inWorld && "collider added to the world twice");
        world.addRigidBody(slot.body.get(), btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
        if (slot.motion != BodyMotion::Static) {
            // Sleeping bodies would freeze their trigger contacts; the game has few bodies.
            slot.body->forceActivationState(DISABLE_DEACTIVATION);
            slot.body->setGravity(world.getGravity());
        }
        slot.inWorld = true;
    }

    void RemoveFromWorld(Slot& slot) {
        if (slot.inWorld) {
            world.removeRigidBody(slot.body.get());
            slot.inWorld = false;
        }
    }

    // Applies a change of motion, trigger flag, layer or shape: Bullet only sorts a body into
    // its lists when it is added, so the body leaves and re-enters the world.
    void Reconfigure(Slot& slot) {
        RemoveFromWorld(slot);
        Configure(slot);
        if (slot.enabled) {
            AddToWorld(slot);
        }
    }

    void CollectTouchingPairs() {
        current.clear();
        const int manifolds = dispatcher.getNumManifolds();
        for (int i = 0; i < manifolds; ++i) {
            const btPersistentManifold* manifold = dispatcher.getManifoldByIndexInternal(i);
            const Slot& a = SlotOf(manifold->getBody0());
            const Slot& b = SlotOf(manifold->getBody1());
            if (!a.trigger && !b.trigger) {
                continue;
            }
            bool touching = false;
            for (int p = 0; p < manifold->getNumContacts() && !touching; ++p) {
                touching = manifold->getContactPoint(p).getDistance() <= 0.0f;
            }
            if (!touching) {
                continue;
            }
            const ColliderId idA{static_cast<std::uint32_t>(manifold->getBody0()->getUserIndex()), a.generation};
            const ColliderId idB{static_cast<std::uint32_t>(manifold->getBody1()->getUserIndex()), b.generation};
            if (idA < idB) {
                current.push_back({idA, idB, a.userData, b.userData});
            } else {
                current.push_back({idB, idA, b.userData, a.userData});
            }
        }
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
                events.push_back({TriggerPhase::End, gone.a, gone.b, gone.userA, gone.userB});
            } else if (i == previous.size() || current[j] < previous[i]) {
                const Pair& fresh = current[j++];
                events.push_back({TriggerPhase::Begin, fresh.a, fresh.b, fresh.userA, fresh.userB});
            } else {
                const Pair& kept = current[j++];
                ++i;
                events.push_back({TriggerPhase::Stay, kept.a, kept.b, kept.userA, kept.userB});
            }
        }
        previous.swap(current);
    }

    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher;
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world;
    PairFilter filter;

    std::vector<Slot> m_slots;
    std::vector<std::uint32_t> freeSlots;
    std::size_t liveCount = 0;
    LayerMask layerCollide[kLayerCount];

    std::vector<Pair> previous;
    std::vector<Pair> current;
    std::vector<TriggerContact> events;
    mutable btNodeStack overlapStack;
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
    slot.generation = slot.generation == 0xFFFFFFFFu ? 1 : slot.generation + 1;
    slot.alive = true;
    slot.desc = Sanitised(def.shape);
    slot.userData = def.userData;
    slot.mass = std::isfinite(def.mass) && def.mass > 0.0f ? def.mass : 1.0f;
    slot.layer = std::clamp(def.layer, 0, kLayerCount - 1);
    slot.motion = def.motion;
    slot.trigger = def.isTrigger;
    slot.enabled = def.enabled;
    slot.freezeRotation = def.freezeRotation;
    slot.inWorld = false;
    slot.shape = MakeShape(slot.desc);
    btRigidBody::btRigidBodyConstructionInfo info(0.0f, nullptr, slot.shape.get());
    slot.body = std::make_unique<btRigidBody>(info);
    slot.body->setUserIndex(static_cast<int>(index));
    const glm::vec3 position = IsFinite(def.position) ? def.position : glm::vec3(0.0f);
    const btTransform pose = Impl::BulletPose(slot, position, SaneRotation(def.rotation));
    slot.body->setWorldTransform(pose);
    slot.body->setInterpolationWorldTransform(pose);
    Impl::Configure(slot);
    if (slot.enabled) {
        m_impl->AddToWorld(slot);
    }
    ++m_impl->liveCount;
    return ColliderId{index, slot.generation};
}

void PhysicsWorld::DestroyCollider(ColliderId id) {
    Impl::Slot* slot = m_impl->Find(id);
    if (slot == nullptr) {
        return;
    }
    m_impl->RemoveFromWorld(*slot);
    slot->body.reset();
    slot->shape.reset();
    slot->alive = false;
    slot->userData = nullptr;
    m_impl->freeSlots.push_back(id.index);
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
    if (slot == nullptr || slot->enabled == enabled) {
        return;
    }
    slot->enabled = enabled;
    if (enabled) {
        m_impl->AddToWorld(*slot);
    } else {
        m_impl->RemoveFromWorld(*slot);
    }
}

bool PhysicsWorld::IsEnabled(ColliderId id) const noexcept {
    const Impl::Slot* slot = m_impl->Find(id);
    return slot != nullptr && slot->enabled;
}

void PhysicsWorld::SetUserData(ColliderId id, void* userData) {
    if (Impl::Slot* slot = m_impl->Find(id)) {
        slot->userData = userData;
    }
}

void* PhysicsWorld::UserData(ColliderId id) const noexcept {
    const Impl::Slot* slot = m_impl->Find(id);
    return slot != nullptr ? slot->userData : nullptr;
}

int PhysicsWorld::Layer(ColliderId id) const noexcept {
    const Impl::Slot* slot = m_impl->Find(id);
    return slot != nullptr ? slot->layer : 0;
}

void PhysicsWorld::SetLayer(ColliderId id, int layer) {
    Impl::Slot* slot = m_impl->Find(id);
    if (slot == nullptr || slot->layer == std::clamp(layer, 0, kLayerCount - 1)) {
        return;
    }
    slot->layer = std::clamp(layer, 0, kLayerCount - 1);
    // Existing broad-phase pairs were filtered under the old layer.
    m_impl->Reconfigure(*slot);
}

bool PhysicsWorld::IsTrigger(ColliderId id) const noexcept {
    const Impl::Slot* slot = m_impl->Find(id);
    return slot != nullptr && slot->trigger;
}

void PhysicsWorld::SetTrigger(ColliderId id, bool isTrigger) {
    Impl::Slot* slot = m_impl->Find(id);
    if (slot == nullptr || slot->trigger == isTrigger) {
        return;
    }
    slot->trigger = isTrigger;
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
    slot->desc = Sanitised(shape);
    auto fresh = MakeShape(slot->desc);
    slot->body->setCollisionShape(fresh.get());
    slot->shape = std::move(fresh);
    const btTransform pose = Impl::BulletPose(*slot, position, rotation);
    slot->body->setWorldTransform(pose);
    slot->body->setInterpolationWorldTransform(pose);
    m_impl->Reconfigure(*slot);
}

ColliderShape PhysicsWorld::Shape(ColliderId id) const noexcept {
    const Impl::Slot* slot = m_impl->Find(id);
    return slot != nullptr ? slot->desc : ColliderShape{};
}

void PhysicsWorld::SetPose(ColliderId id, glm::vec3 position, glm::quat rotation) {
    Impl::Slot* slot = m_impl->Find(id);
    if (slot == nullptr || !IsFinite(position)) {
        return;
    }
    const btTransform pose = Impl::BulletPose(*slot, position, SaneRotation(rotation));
    slot->body->setWorldTransform(pose);
    if (slot->motion != BodyMotion::Kinematic) {
        // A kinematic body keeps its previous interpolation pose: the step turns the move into
        // the velocity with which it pushes dynamic bodies.
        slot->body->setInterpolationWorldTransform(pose);
    }
    if (slot->inWorld) {
        m_impl->world.updateSingleAabb(slot->body.get());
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
    if (slot == nullptr || slot->motion == motion) {
        return;
    }
    slot->motion = motion;
    slot->body->setInterpolationWorldTransform(slot->body->getWorldTransform());
    m_impl->Reconfigure(*slot);
}

BodyMotion PhysicsWorld::Motion(ColliderId id) const noexcept {
    const Impl::Slot* slot = m_impl->Find(id);
    return slot != nullptr ? slot->motion : BodyMotion::Static;
}

void PhysicsWorld::SetMass(ColliderId id, float mass) {
    Impl::Slot* slot = m_impl->Find(id);
    if (slot == nullptr || !std::isfinite(mass) || mass <= 0.0f || slot->mass == mass) {
        return;
    }
    slot->mass = mass;
    if (slot->motion == BodyMotion::Dynamic) {
        const btVector3 velocity = slot->body->getLinearVelocity();
        m_impl->Reconfigure(*slot);
        slot->body->setLinearVelocity(velocity);
    }
}

float PhysicsWorld::Mass(ColliderId id) const noexcept {
    const Impl::Slot* slot = m_impl->Find(id);
    return slot != nullptr ? slot->mass : 0.0f;
}

void PhysicsWorld::SetFreezeRotation(ColliderId id, bool freeze) {
    if (Impl::Slot* slot = m_impl->Find(id)) {
        slot->freezeRotation = freeze;
        slot->body->setAngularFactor(freeze ? 0.0f : 1.0f);
        if (freeze) {
            slot->body->setAngularVelocity(btVector3(0.0f, 0.0f, 0.0f));
        }
    }
}

void PhysicsWorld::AddImpulse(ColliderId id, glm::vec3 impulse) {
    Impl::Slot* slot = m_impl->Find(id);
    if (slot == nullptr || slot->motion != BodyMotion::Dynamic || !slot->inWorld || !IsFinite(impulse)) {
        return;
    }
    slot->body->activate(true);
    slot->body->applyCentralImpulse(ToBt(impulse));
}

glm::vec3 PhysicsWorld::Velocity(ColliderId id) const noexcept {
    const Impl::Slot* slot = m_impl->Find(id);
    return slot != nullptr && slot->motion != BodyMotion::Static ? ToGlm(slot->body->getLinearVelocity())
                                                                 : glm::vec3(0.0f);
}

void PhysicsWorld::SetVelocity(ColliderId id, glm::vec3 velocity) {
    Impl::Slot* slot = m_impl->Find(id);
    if (slot == nullptr || slot->motion != BodyMotion::Dynamic || !IsFinite(velocity)) {
        return;
    }
    slot->body->activate(true);
    slot->body->setLinearVelocity(ToBt(velocity));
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
    m_impl->broadphase.rayTest(from, to, ray);
    if (ray.bestIndex < 0) {
        return std::nullopt;
    }
    const Impl::Slot& slot = m_impl->m_slots[static_cast<std::size_t>(ray.bestIndex)];
    RaycastHit hit;
    hit.point = origin + unit * ray.bestDistance;
    hit.normal = glm::normalize(ToGlm(ray.bestNormal));
    hit.distance = ray.bestDistance;
    hit.collider = ColliderId{static_cast<std::uint32_t>(ray.bestIndex), slot.generation};
    hit.userData = slot.userData;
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
    collector.out = out;
    const btDbvtVolume volume = btDbvtVolume::FromCR(collector.center, radius);
    for (const btDbvt& tree : m_impl->broadphase.m_sets) {
        tree.collideTVNoStackAlloc(tree.m_root, volume, m_impl->overlapStack, collector);
    }
    return collector.count;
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
        if (slot.alive && slot.inWorld && (slot.layer == layerA || slot.layer == layerB)) {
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

void PhysicsWorld::Step(float dt) {
    if (std::isfinite(dt) && dt > 0.0f) {
        // No sub-steps: one call is one fixed step, which keeps runs reproducible.
        m_impl->world.stepSimulation(dt, 0);
    } else {
        m_impl->world.performDiscreteCollisionDetection();
    }
    m_impl->CollectTouchingPairs();
    m_impl->DiffContacts();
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
        if (pair.a == id || pair.b == id) {
            out.push_back({TriggerPhase::End, pair.a, pair.b, pair.userA, pair.userB});
        }
    }
    std::erase_if(pairs, [id](const Impl::Pair& pair) { return pair.a == id || pair.b == id; });
}

void PhysicsWorld::ForEachCollider(
    const std::function<void(ColliderId, const ColliderShape&, glm::vec3, glm::quat, bool, bool)>& visit) const {
    for (std::size_t i = 0; i < m_impl->m_slots.size(); ++i) {
        const Impl::Slot& slot = m_impl->m_slots[i];
        if (slot.alive) {
            visit(ColliderId{static_cast<std::uint32_t>(i), slot.generation}, slot.desc, Impl::PosePosition(slot),
                  Impl::PoseRotation(slot), slot.trigger, slot.enabled);
        }
    }
}

} // namespace kestrel::platform
