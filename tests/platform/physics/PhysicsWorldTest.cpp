/*
 * GoogleTest cases that pin down how PhysicsWorld answers queries, reports trigger contacts and
 * moves bodies. Tests build collider definitions, create them in a new world, change them through
 * their ids and compare the answers with hand-worked numbers or with a slow reference search.
 * Queries are expected to see poses, flags and destruction at once, while trigger contacts are
 * refreshed by Step, so those tests step first and read TriggerContacts afterwards. Fixtures
 * create their colliders in member initialisers, and GoogleTest builds a new fixture per test, so
 * no state passes between tests.
 */
#include "platform/physics/PhysicsWorld.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <glm/geometric.hpp>
#include <gtest/gtest.h>
#include <iterator>
#include <limits>
#include <optional>
#include <random>
#include <string>
#include <utility>
#include <vector>

namespace kestrel::platform {
namespace {

// Sixty steps make one second, which is how the loops below translate into time: 30 steps are half
// a second, 120 are two.
constexpr float kStep = 1.0f / 60.0f;

// Size is the full edge length and position the centre, so a box at x = 3 with width 1 has its
// near face at 2.5. The distances expected below rely on this.
ColliderDef Box(glm::vec3 position, glm::vec3 size, int layer = 0) {
    ColliderDef def;
    def.Shape = ColliderShape::Box(size);
    def.Position = position;
    def.Layer = layer;
    return def;
}

// Fields not set here keep their defaults. Tests change Motion, Mass or UserData on the returned
// definition before they create the collider.
ColliderDef Sphere(glm::vec3 position, float radius) {
    ColliderDef def;
    def.Shape = ColliderShape::Sphere(radius);
    def.Position = position;
    return def;
}

// ---------------------------------------------------------------------------------------------
// Raycasts

// A wall on layer 5 at x = 3, a trigger on layer 0 at x = 5, a target on layer 0 at x = 8.
class RaycastTest : public ::testing::Test {
public:
    // Must stay declared before the ids: members are initialised in declaration order, and the
    // initialisers below already call into the world.
    PhysicsWorld world;
    ColliderId wall = world.CreateCollider(Box({3, 0, 0}, {1, 4, 4}, 5));
    // Built in a lambda that runs at once, because the trigger flag has to be set on the
    // definition before the collider is created.
    ColliderId zone = [this] {
        ColliderDef def = Box({5, 0, 0}, {1, 4, 4});
        def.IsTrigger = true;
        return world.CreateCollider(def);
    }();
    ColliderId target = world.CreateCollider(Box({8, 0, 0}, {1, 4, 4}));
};

// Each case takes one more collider out of the ray's way, so the hit moves back from the wall (3 -
// 0.5 = 2.5) to the zone (5 - 0.5 = 4.5) and then to the target (8 - 0.5 = 7.5).
TEST_F(RaycastTest, MaskAndTriggerChoiceDecideWhatIsHit) {
    struct Case {
        const char* name;
        LayerMask mask;
        bool includeTriggers;
        // A pointer to member names the fixture field, and this->*c.expected reads the id from the
        // fixture of the running test.
        ColliderId RaycastTest::*expected;
        float distance;
    };
    const Case cases[] = {
        {"everything", kAllLayers, true, &RaycastTest::wall, 2.5f},
        {"laser ignoring the wall's layer", ~LayerBit(5), true, &RaycastTest::zone, 4.5f},
        {"wall ignored, triggers skipped", ~LayerBit(5), false, &RaycastTest::target, 7.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto hit = world.Raycast({0, 0, 0}, {1, 0, 0}, 100.0f, c.mask, c.includeTriggers);
        // ASSERT rather than EXPECT, since the lines after it dereference the optional.
        ASSERT_TRUE(hit.has_value());
        EXPECT_EQ(hit->Collider, this->*c.expected);
        EXPECT_NEAR(hit->Distance, c.distance, 1e-3f);
        EXPECT_NEAR(hit->Point.x, c.distance, 1e-3f);
        EXPECT_NEAR(hit->Normal.x, -1.0f, 1e-3f);
    }
}

// The wall's near face is at 2.5, so a ray of 2.4 stops short and one of 2.6 reaches it. A zero
// direction, a zero length and a NaN origin must give no hit, but an infinite length is a valid
// request for an unbounded ray.
TEST_F(RaycastTest, NoHitBeyondMaxDistanceOrForDegenerateRays) {
    EXPECT_FALSE(world.Raycast({0, 0, 0}, {1, 0, 0}, 2.4f).has_value());
    EXPECT_TRUE(world.Raycast({0, 0, 0}, {1, 0, 0}, 2.6f).has_value());
    EXPECT_FALSE(world.Raycast({0, 0, 0}, {0, 0, 0}, 100.0f).has_value());
    EXPECT_FALSE(world.Raycast({0, 0, 0}, {1, 0, 0}, 0.0f).has_value());
    EXPECT_FALSE(world.Raycast({std::numeric_limits<float>::quiet_NaN(), 0, 0}, {1, 0, 0}, 10.0f).has_value());
    EXPECT_TRUE(world.Raycast({0, 0, 0}, {1, 0, 0}, std::numeric_limits<float>::infinity()).has_value());
}

// The ray starts at the wall's centre. The wall must not be reported at distance 0 or at its far
// face, and with triggers skipped the next solid is the target.
TEST_F(RaycastTest, RayStartingInsideAColliderIgnoresIt) {
    const auto hit = world.Raycast({3, 0, 0}, {1, 0, 0}, 100.0f, kAllLayers, false);
    ASSERT_TRUE(hit.has_value());
    EXPECT_EQ(hit->Collider, target);
}

// No Step is called here on purpose: a query right after SetPose, SetEnabled or DestroyCollider
// must already use the new state.
TEST_F(RaycastTest, ObjectsMovedByCodeAreSeenWithoutAStep) {
    world.SetPose(wall, {3, 0, 50}, glm::quat(1, 0, 0, 0));
    const auto hit = world.Raycast({0, 0, 0}, {1, 0, 0}, 100.0f, kAllLayers, false);
    ASSERT_TRUE(hit.has_value());
    EXPECT_EQ(hit->Collider, target);

    // With the wall away at z = 50 and the target hidden, only the zone is left on the ray, and
    // this query skips triggers.
    world.SetEnabled(target, false);
    EXPECT_FALSE(world.Raycast({0, 0, 0}, {1, 0, 0}, 100.0f, kAllLayers, false).has_value());
    // The query after this one leaves the trigger choice at its default, which counts triggers, so
    // the zone has to be gone before the ray can miss.
    world.DestroyCollider(zone);
    EXPECT_FALSE(world.Raycast({0, 0, 0}, {1, 0, 0}, 100.0f).has_value());
}

// True means a clear line. The wall starts at 2.5, so a line ending at 2 is clear, and layer 3
// holds no collider. The last line runs from behind the wall's back face at 3.5 to before the
// target's front face at 7.5, crossing just the zone.
TEST_F(RaycastTest, LineOfSightIsCutOnlyBySolidsOnTheMask) {
    EXPECT_FALSE(world.LineOfSight({0, 0, 0}, {10, 0, 0}));
    EXPECT_TRUE(world.LineOfSight({0, 0, 0}, {10, 0, 0}, LayerBit(3)));
    EXPECT_TRUE(world.LineOfSight({0, 0, 0}, {2, 0, 0}));
    // The trigger between the wall and the target does not block.
    EXPECT_TRUE(world.LineOfSight({4.1f, 0, 0}, {6.9f, 0, 0}));
}

TEST(RaycastShapeTest, DistanceAndNormalForEachShape) {
    // The directions in the table have unit length, so origin + direction * distance is the
    // expected hit point. For misses the normal is left empty and not compared.
    struct Case {
        const char* name;
        ColliderDef def;
        glm::vec3 origin;
        glm::vec3 direction;
        float distance; // negative: no hit
        glm::vec3 normal;
    };
    // For the turned box: its face lies 1 from the centre along the face normal, so a ray through
    // the centre meets it 1 / cos 30 = 1.155 before the centre, at 5 - 1.155 = 3.845. The normal
    // (-1, 0, 0) turned 30 degrees about y becomes (-cos 30, 0, sin 30).
    const float c30 = std::cos(glm::radians(30.0f));
    auto turned = [](ColliderDef def, float yawDegrees) {
        def.Rotation = glm::angleAxis(glm::radians(yawDegrees), glm::vec3(0, 1, 0));
        return def;
    };
    // The height of 3 includes both caps: the shape reaches 1.5 from its centre, and its straight
    // side runs from -1 to 1. A ray at y = 0.9 meets the side at 4 - 0.5 = 3.5, one from y = 10
    // meets the cap at 10 - 6.5 = 3.5, and one at y = 2.1 passes over.
    auto capsule = [](glm::vec3 at) {
        ColliderDef def;
        def.Shape = ColliderShape::Capsule(0.5f, 3.0f);
        def.Position = at;
        return def;
    };
    // In the grazed sphere case the centre is 0.6 off the ray, so half the chord is sqrt(1 - 0.36)
    // = 0.8. The hit is at 6 - 0.8 = 5.2, and the normal is (0, -0.6, -0.8).
    const Case cases[] = {
        {"box face", Box({5, 0, 0}, {2, 2, 2}), {0, 0, 0}, {1, 0, 0}, 4.0f, {-1, 0, 0}},
        {"box from below", Box({0, 5, 0}, {2, 2, 2}), {0, 0, 0}, {0, 1, 0}, 4.0f, {0, -1, 0}},
        {"box turned 30 degrees",
         turned(Box({5, 0, 0}, {2, 2, 2}), 30.0f),
         {0, 0, 0},
         {1, 0, 0},
         5.0f - 1.0f / c30,
         {-c30, 0, 0.5f}},
        {"box passed beside", Box({5, 0, 3}, {2, 2, 2}), {0, 0, 0}, {1, 0, 0}, -1.0f, {}},
        {"box behind", Box({-5, 0, 0}, {2, 2, 2}), {0, 0, 0}, {1, 0, 0}, -1.0f, {}},
        {"sphere", Sphere({0, 0, 6}, 1.0f), {0, 0, 0}, {0, 0, 1}, 5.0f, {0, 0, -1}},
        {"sphere grazed off centre", Sphere({0, 0.6f, 6}, 1.0f), {0, 0, 0}, {0, 0, 1}, 6.0f - 0.8f, {0, -0.6f, -0.8f}},
        {"sphere missed", Sphere({0, 1.1f, 6}, 1.0f), {0, 0, 0}, {0, 0, 1}, -1.0f, {}},
        {"capsule side", capsule({4, 0, 0}), {0, 0.9f, 0}, {1, 0, 0}, 3.5f, {-1, 0, 0}},
        {"capsule top cap", capsule({0, 5, 0}), {0, 10, 0}, {0, -1, 0}, 3.5f, {0, 1, 0}},
        {"capsule bottom cap", capsule({0, 5, 0}), {0, 0, 0}, {0, 1, 0}, 3.5f, {0, -1, 0}},
        {"capsule above its top", capsule({4, 0, 0}), {0, 2.1f, 0}, {1, 0, 0}, -1.0f, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new world for each case, so a shape from an earlier row cannot answer the ray.
        PhysicsWorld world;
        world.CreateCollider(c.def);
        const auto hit = world.Raycast(c.origin, c.direction, 50.0f);
        ASSERT_EQ(hit.has_value(), c.distance >= 0.0f);
        if (hit) {
            EXPECT_NEAR(hit->Distance, c.distance, 1e-4f);
            EXPECT_NEAR(glm::distance(hit->Point, c.origin + c.direction * c.distance), 0.0f, 1e-4f);
            EXPECT_NEAR(glm::distance(hit->Normal, c.normal), 0.0f, 1e-4f);
        }
    }
}

// ---------------------------------------------------------------------------------------------
// Sphere overlaps

TEST(OverlapSphereTest, EachShapeJustInsideAndJustOutside) {
    // The query sphere has radius 1, so each pair of rows puts the nearest point of the shape at
    // 0.99 and then at 1.01: close enough on both sides to catch a test that uses bounding boxes
    // or wrong offsets.
    struct Case {
        const char* name;
        ColliderDef def;
        // Distance from the query centre (at the origin, radius 1) to the shape along +x.
        float gap;
        bool expected;
    };
    const auto rotatedBox = [] {
        ColliderDef def = Box({0, 0, 0}, {2, 2, 2});
        def.Rotation = glm::angleAxis(glm::radians(45.0f), glm::vec3(0, 1, 0));
        return def;
    };
    const auto capsule = [](glm::vec3 at) {
        ColliderDef def;
        // The centre is raised by 1, half the height, so the shape stands on its object's
        // position. At x = 1.49 its side is 1.49 - 0.5 = 0.99 away, and at y = 0.99 its lowest
        // point is 0.99 above the query's centre.
        def.Shape = ColliderShape::Capsule(0.5f, 2.0f, {0, 1, 0});
        def.Position = at;
        return def;
    };
    // A cube of edge 2 turned 45 degrees points an edge at the query, sqrt(2) from its centre
    // instead of 1. Treating it as unturned would put the near row at 1.40, outside the radius.
    const float diagonal = std::sqrt(2.0f);
    const Case cases[] = {
        {"box just touching", Box({0.99f + 0.5f, 0, 0}, {1, 1, 1}), 0.99f, true},
        {"box just apart", Box({1.01f + 0.5f, 0, 0}, {1, 1, 1}), 1.01f, false},
        {"sphere just touching", Sphere({2.49f, 0, 0}, 1.5f), 0.99f, true},
        {"sphere just apart", Sphere({2.51f, 0, 0}, 1.5f), 1.01f, false},
        {"rotated box corner near",
         [&] {
             auto d = rotatedBox();
             d.Position = {diagonal + 0.99f, 0, 0};
             return d;
         }(),
         0.99f, true},
        {"rotated box corner far",
         [&] {
             auto d = rotatedBox();
             d.Position = {diagonal + 1.01f, 0, 0};
             return d;
         }(),
         1.01f, false},
        // Capsule standing on y = -1 with its centre offset up: its side faces the query.
        {"capsule side near", capsule({1.49f, -1, 0}), 0.99f, true},
        {"capsule side far", capsule({1.51f, -1, 0}), 1.01f, false},
        // Its bottom cap under the query: the shape ends 1 below its object's position.
        {"capsule cap near", capsule({0, 0.99f, 0}), 0.99f, true},
        {"capsule cap far", capsule({0, 1.01f, 0}), 1.01f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PhysicsWorld world;
        const ColliderId id = world.CreateCollider(c.def);
        // Room for more than the one id expected, so a collider reported twice would show up as a
        // count of 2.
        std::array<ColliderId, 4> out{};
        const std::size_t count = world.OverlapSphere({0, 0, 0}, 1.0f, kAllLayers, true, out);
        EXPECT_EQ(count, c.expected ? 1u : 0u);
        if (count == 1) {
            EXPECT_EQ(out[0], id);
        }
    }
}

// Layer 2 holds five solids and a trigger, layer 7 one more solid, all over the query's centre.
// That gives 6 with triggers, 5 without, 7 for all layers and 0 for an empty mask.
TEST(OverlapSphereTest, FiltersByLayerAndTriggerAndStopsAtTheBuffer) {
    PhysicsWorld world;
    std::vector<ColliderId> solids;
    for (int i = 0; i < 5; ++i) {
        solids.push_back(world.CreateCollider(Box({static_cast<float>(i) * 0.1f, 0, 0}, {1, 1, 1}, 2)));
    }
    ColliderDef triggerDef = Box({0, 0, 0}, {1, 1, 1}, 2);
    triggerDef.IsTrigger = true;
    const ColliderId trigger = world.CreateCollider(triggerDef);
    world.CreateCollider(Box({0, 0, 0}, {1, 1, 1}, 7));

    std::array<ColliderId, 256> out{};
    EXPECT_EQ(world.OverlapSphere({0, 0, 0}, 0.5f, LayerBit(2), true, out), 6u);
    EXPECT_EQ(world.OverlapSphere({0, 0, 0}, 0.5f, LayerBit(2), false, out), 5u);
    EXPECT_EQ(world.OverlapSphere({0, 0, 0}, 0.5f, kAllLayers, true, out), 7u);
    EXPECT_EQ(world.OverlapSphere({0, 0, 0}, 0.5f, 0, true, out), 0u);
    // The returned count is the number of ids written: with room for two, it is 2 although seven
    // colliders match.
    EXPECT_EQ(world.OverlapSphere({0, 0, 0}, 0.5f, kAllLayers, true, std::span(out).first(2)), 2u);

    // Of the six on layer 2, one is hidden and one destroyed, which leaves 4.
    world.SetEnabled(trigger, false);
    world.DestroyCollider(solids[0]);
    EXPECT_EQ(world.OverlapSphere({0, 0, 0}, 0.5f, LayerBit(2), true, out), 4u);
    // Moved by code: found at the new place at once.
    world.SetPose(solids[1], {50, 0, 0}, glm::quat(1, 0, 0, 0));
    EXPECT_EQ(world.OverlapSphere({50, 0, 0}, 0.5f, LayerBit(2), true, out), 1u);
    EXPECT_EQ(out[0], solids[1]);
}

// ---------------------------------------------------------------------------------------------
// Queries against a test of every collider

// Upright spheres, boxes and capsules on a few layers, some of them triggers, after the changes
// that move a collider in the query trees: small steps and jumps made by code, steps of fast
// dynamic bodies, layer and trigger changes, hiding and showing, destruction with the slot reused.
// Every overlap and ray, for a table of layer masks, must give what a test of each collider gives,
// in slot order.
class QueryReferenceTest : public ::testing::Test {
protected:
    // Includes 0 and 31, the two ends of the layer range, so the first and last bits of a mask are
    // exercised too.
    static constexpr int kLayers[] = {0, 1, 2, 5, 9, 31};

    // The test's own record of a collider. Layer, trigger flag and position are read from the
    // world when needed, while being alive and enabled is tracked here. Entries of destroyed
    // colliders stay in the list with Alive cleared.
    struct Entry {
        ColliderId Id;
        ColliderShape Shape;
        bool Alive = true;
        bool Enabled = true;
    };

    PhysicsWorld world{glm::vec3(0.0f)};
    std::vector<Entry> entries;
    // The fixed seed repeats the same draws with the same standard library. Adding, removing or
    // reordering a draw changes the whole scene that follows it.
    std::mt19937 random{3};

    float Uniform(float low, float high) { return std::uniform_real_distribution<float>(low, high)(random); }
    // The braces make the three draws happen in x, y, z order, which plain function arguments
    // would not guarantee.
    glm::vec3 Point(float half) { return {Uniform(-half, half), Uniform(-half, half), Uniform(-half, half)}; }
    int AnyLayer() { return kLayers[random() % std::size(kLayers)]; }

    // Creates one random collider and records it. About one in five is a trigger; of ten motion
    // draws, three give a kinematic body, one a dynamic body and six a static collider.
    void Add() {
        ColliderDef def;
        switch (random() % 3) {
        case 0:
            def.Shape = ColliderShape::Sphere(Uniform(0.2f, 2.0f));
            break;
        case 1:
            def.Shape = ColliderShape::Box({Uniform(0.2f, 4.0f), Uniform(0.2f, 4.0f), Uniform(0.2f, 4.0f)});
            break;
        default:
            // The smallest height, 1.5, exceeds twice the largest radius, 1.2, so a straight part
            // remains. Distance needs that, because std::clamp requires its lower bound not to
            // exceed the upper.
            def.Shape = ColliderShape::Capsule(Uniform(0.2f, 0.6f), Uniform(1.5f, 3.0f));
            break;
        }
        def.Position = Point(20.0f);
        def.Layer = AnyLayer();
        def.IsTrigger = random() % 5 == 0;
        const auto motion = random() % 10;
        def.Motion = motion < 3 ? BodyMotion::Kinematic : motion < 4 ? BodyMotion::Dynamic : BodyMotion::Static;
        // Keeps dynamic bodies upright when they collide, since the reference distance knows
        // nothing of rotation.
        def.FreezeRotation = true;
        const ColliderId id = world.CreateCollider(def);
        if (def.Motion == BodyMotion::Dynamic) {
            world.SetVelocity(id, Point(20.0f)); // up to 20 m/s: further per step than any margin
        }
        // The shape is read back from the world, so the reference measures what the world holds
        // rather than what was asked for.
        entries.push_back({id, world.Shape(id)});
    }

    // Distance from p to the upright shape standing at centre; 0 inside.
    static float Distance(const ColliderShape& shape, glm::vec3 centre, glm::vec3 p) {
        // Works in the shape's own frame by subtracting its centre. Rotation and centre offset are
        // not considered, so it suits just the upright, centred shapes that Add makes.
        const glm::vec3 d = p - centre;
        switch (shape.Type) {
        case ColliderShapeType::Sphere:
            return std::max(glm::length(d) - shape.Radius, 0.0f);
        case ColliderShapeType::Box:
            // Takes the part of each axis that sticks out past the half size. For a cube of edge 2
            // and d = (4, 5, 0) that is (3, 4, 0), so the distance is 5; inside, all parts are 0.
            return glm::length(glm::max(glm::abs(d) - shape.Size * 0.5f, glm::vec3(0.0f)));
        case ColliderShapeType::Capsule: {
            // Half the length of the core segment between the cap centres. The nearest core point
            // is d.y clamped to it: with radius 0.5 and height 3, half is 1, and a point 3 above
            // the centre is 3 - 1 - 0.5 = 1.5 away.
            const float half = shape.Height * 0.5f - shape.Radius;
            return std::max(glm::length(d - glm::vec3(0, std::clamp(d.y, -half, half), 0)) - shape.Radius, 0.0f);
        }
        }
        return 0.0f;
    }

    bool Counts(const Entry& entry, LayerMask mask, bool includeTriggers) const {
        // Alive is tested first, so the short circuit keeps the layer and trigger lookups from
        // being made with the id of a destroyed collider.
        return entry.Alive && entry.Enabled && (mask & LayerBit(world.Layer(entry.Id))) != 0 &&
               (includeTriggers || !world.IsTrigger(entry.Id));
    }

    std::vector<ColliderId> ReferenceOverlap(glm::vec3 centre, float radius, LayerMask mask, bool triggers) const {
        std::vector<ColliderId> found;
        for (const Entry& entry : entries) {
            // Exact contact counts as an overlap, hence <= and not <.
            if (Counts(entry, mask, triggers) && Distance(entry.Shape, world.Position(entry.Id), centre) <= radius) {
                found.push_back(entry.Id);
            }
        }
        // Entries are in creation order, but reused slots put later colliders at low indices.
        // Sorting by slot gives the order in which the world is expected to report.
        std::sort(found.begin(), found.end(), [](ColliderId a, ColliderId b) { return a.Index < b.Index; });
        return found;
    }

    // The first point along the ray where its distance to a shape reaches 0, by marching (the
    // distance never overestimates), or nothing within length.
    std::optional<std::pair<float, ColliderId>> ReferenceRay(glm::vec3 from, glm::vec3 unit, float length,
                                                             LayerMask mask) const {
        // Each step may go as far as the distance to the shape, because nothing can be hit sooner.
        // For a sphere of radius 1 whose centre is 6 ahead, the first step is 5 and the next
        // distance is 0, so t = 5.
        std::optional<std::pair<float, ColliderId>> best;
        for (const Entry& entry : entries) {
            const glm::vec3 centre = world.Position(entry.Id);
            // A shape that contains or touches the start is passed over, matching the rule that a
            // ray ignores colliders it starts in.
            if (!Counts(entry, mask, true) || Distance(entry.Shape, centre, from) <= 0.0f) {
                continue;
            }
            float t = 0.0f;
            // The cap of 200 steps ends rays that pass close by a shape, where the steps become
            // very small. A distance under 1e-4 counts as a hit.
            for (int i = 0; i < 200 && t <= length; ++i) {
                const float step = Distance(entry.Shape, centre, from + unit * t);
                if (step < 1e-4f) {
                    if (!best || t < best->first) {
                        best = std::pair(t, entry.Id);
                    }
                    break;
                }
                t += step;
            }
        }
        return best;
    }

    // Puts random overlaps and rays to the world for each mask and compares them with the
    // reference. Being void, it can use ASSERT, which leaves only this function, so the calling
    // test carries on with its next round.
    void CheckQueries() {
        const LayerMask masks[] = {kAllLayers,
                                   0,
                                   LayerBit(0),
                                   LayerBit(1) | LayerBit(5),
                                   LayerBit(31),
                                   kAllLayers & ~LayerBit(2),
                                   LayerBit(9) | LayerBit(2) | LayerBit(0)};
        // Larger than the 280 colliders the test can create (240 plus 4 times 10), so an overlap
        // is not cut short by the buffer.
        std::array<ColliderId, 512> out{};
        for (const LayerMask mask : masks) {
            SCOPED_TRACE(mask);
            for (int i = 0; i < 12; ++i) {
                const glm::vec3 centre = Point(22.0f);
                const float radius = Uniform(0.5f, 6.0f);
                const bool triggers = i % 2 == 0;
                const std::size_t count = world.OverlapSphere(centre, radius, mask, triggers, out);
                // Compares whole sequences, so a wrong order or a duplicate fails as well as a
                // missing id.
                EXPECT_EQ(std::vector<ColliderId>(out.begin(), out.begin() + static_cast<std::ptrdiff_t>(count)),
                          ReferenceOverlap(centre, radius, mask, triggers));

                const glm::vec3 from = Point(25.0f);
                // The small shift keeps a draw of exactly zero from being normalised, which would
                // give NaN.
                const glm::vec3 unit = glm::normalize(Point(1.0f) + glm::vec3(1e-3f));
                // Leaves the trigger choice at its default, which must count triggers for the
                // result to agree with ReferenceRay.
                const auto hit = world.Raycast(from, unit, 40.0f, mask);
                const auto expected = ReferenceRay(from, unit, 40.0f, mask);
                ASSERT_EQ(hit.has_value(), expected.has_value());
                if (hit) {
                    EXPECT_EQ(hit->Collider, expected->second);
                    // Looser than the marching cutoff of 1e-4, because on a slanting approach the
                    // march stops short by more than that cutoff.
                    EXPECT_NEAR(hit->Distance, expected->first, 1e-3f);
                }
            }
        }
    }
};

// Checks the untouched scene first, before any step, then four rounds of changes, each followed by
// refilling, one step and a full comparison.
TEST_F(QueryReferenceTest, PerLayerQueriesMatchATestOfEveryCollider) {
    for (int i = 0; i < 240; ++i) {
        Add();
    }
    CheckQueries();
    for (int round = 0; round < 4; ++round) {
        SCOPED_TRACE(round);
        for (Entry& entry : entries) {
            if (!entry.Alive) {
                continue;
            }
            // One draw per collider selects at most one change, so each kind has a chance of 1 in
            // 20. The value 0 has an effect on kinematic bodies alone.
            const auto change = random() % 20;
            if (world.Motion(entry.Id) == BodyMotion::Kinematic) {
                // A walker's small steps, then now and then a jump.
                for (int step = 0; step < 5; ++step) {
                    world.SetPose(entry.Id, world.Position(entry.Id) + Point(0.04f), glm::quat(1, 0, 0, 0));
                }
                if (change == 0) {
                    world.SetPose(entry.Id, Point(20.0f), glm::quat(1, 0, 0, 0));
                }
            }
            if (change == 1) {
                world.SetLayer(entry.Id, AnyLayer());
            } else if (change == 2) {
                world.SetTrigger(entry.Id, !world.IsTrigger(entry.Id));
            } else if (change == 3) {
                // Toggles, so colliders hidden in one round can come back in a later one.
                entry.Enabled = !entry.Enabled;
                world.SetEnabled(entry.Id, entry.Enabled);
            } else if (change == 4) {
                world.DestroyCollider(entry.Id);
                entry.Alive = false;
            }
        }
        // Kept outside the loop over entries: Add appends to that vector and may reallocate it,
        // which would invalidate the loop's references.
        for (int i = 0; i < 10; ++i) {
            Add(); // into the slots just freed
        }
        // Moves the dynamic bodies, so the comparison after it covers changes made by the step as
        // well as those made by code.
        world.Step(kStep);
        CheckQueries();
    }
}

// ---------------------------------------------------------------------------------------------
// Trigger contacts

// A trigger zone at the origin and a kinematic body that code moves in and out of it.
class TriggerContactTest : public ::testing::Test {
protected:
    PhysicsWorld world{glm::vec3(0.0f)};
    // Only the addresses of the tags matter: they show that a contact carries each collider's own
    // user pointer.
    int zoneTag = 1;
    int bodyTag = 2;
    ColliderId zone = [this] {
        ColliderDef def = Box({0, 0, 0}, {4, 4, 4});
        def.IsTrigger = true;
        def.UserData = &zoneTag;
        return world.CreateCollider(def);
    }();
    // Starts well clear of the zone, which ends at x = 2. It is kinematic because a pair needs a
    // rigid body to report contacts, while code still decides where it stands.
    ColliderId body = [this] {
        ColliderDef def = Sphere({10, 0, 0}, 0.5f);
        def.Motion = BodyMotion::Kinematic;
        def.UserData = &bodyTag;
        return world.CreateCollider(def);
    }();

    // The phases reported in one step, as text ("Begin", "Stay End", "" ...).
    std::string StepPhases() {
        // Each call advances the world by one step and reads the contacts of that step alone.
        // Several contacts would be joined with spaces, so comparing with "Begin" also proves
        // there was exactly one.
        world.Step(kStep);
        std::string text;
        for (const TriggerContact& contact : world.TriggerContacts()) {
            if (!text.empty()) {
                text += ' ';
            }
            text += contact.Phase == TriggerPhase::Begin  ? "Begin"
                    : contact.Phase == TriggerPhase::Stay ? "Stay"
                                                          : "End";
        }
        return text;
    }
    // Only places the body. The change of contact is reported by the next StepPhases call.
    void MoveBody(glm::vec3 to) { world.SetPose(body, to, glm::quat(1, 0, 0, 0)); }
};

// Follows a pair through its whole life: one Begin on entering, Stay for each further step,
// including after a move within the zone, one End on leaving, then silence.
TEST_F(TriggerContactTest, BeginStayEndOncePerPairAndStep) {
    EXPECT_EQ(StepPhases(), "");
    MoveBody({1, 0, 0});
    EXPECT_EQ(StepPhases(), "Begin");
    // Copied, because each later step reports a new set of contacts.
    const TriggerContact contact = world.TriggerContacts()[0];
    EXPECT_EQ(contact.A, zone);
    EXPECT_EQ(contact.B, body);
    EXPECT_EQ(contact.UserA, &zoneTag);
    EXPECT_EQ(contact.UserB, &bodyTag);
    EXPECT_EQ(StepPhases(), "Stay");
    MoveBody({1.5f, 0, 0});
    EXPECT_EQ(StepPhases(), "Stay");
    MoveBody({10, 0, 0});
    EXPECT_EQ(StepPhases(), "End");
    EXPECT_EQ(StepPhases(), "");
}

// Hiding either side must look like leaving, and showing it again like entering, although the body
// never moves.
TEST_F(TriggerContactTest, HidingShowingAndDestroyingEndAndBeginContacts) {
    MoveBody({0, 0, 0});
    EXPECT_EQ(StepPhases(), "Begin");
    world.SetEnabled(body, false);
    EXPECT_EQ(StepPhases(), "End");
    EXPECT_EQ(StepPhases(), "");
    world.SetEnabled(body, true);
    EXPECT_EQ(StepPhases(), "Begin");
    // Hidden and shown again between two steps: the contact simply goes on.
    world.SetEnabled(zone, false);
    world.SetEnabled(zone, true);
    EXPECT_EQ(StepPhases(), "Stay");

    world.DestroyCollider(zone);
    EXPECT_EQ(StepPhases(), "End");
    // The End contact still carries the id and user pointer of the destroyed zone, so a listener
    // can tell which object it was, while IsAlive already says no.
    const TriggerContact end = world.TriggerContacts()[0];
    EXPECT_EQ(end.A, zone);
    EXPECT_EQ(end.UserA, &zoneTag);
    EXPECT_FALSE(world.IsAlive(end.A));
    EXPECT_EQ(StepPhases(), "");
}

TEST_F(TriggerContactTest, DetachedContactsEndNowAndAreNotReportedAgain) {
    MoveBody({0, 0, 0});
    EXPECT_EQ(StepPhases(), "Begin");
    std::vector<TriggerContact> ended;
    // Ends the body's contacts immediately and hands them to the caller's vector, without waiting
    // for a step.
    world.DetachContacts(body, ended);
    // Hidden before the next step, so the only thing that step could still report is a second End
    // for the same pair, and it must not.
    world.SetEnabled(body, false);
    ASSERT_EQ(ended.size(), 1u);
    EXPECT_EQ(ended[0].Phase, TriggerPhase::End);
    EXPECT_FALSE(world.IsInContact(zone, body));
    EXPECT_EQ(StepPhases(), "");
    world.SetEnabled(body, true);
    EXPECT_EQ(StepPhases(), "Begin");
    // Asked with the ids the other way round than above: the order of the pair must not matter.
    EXPECT_TRUE(world.IsInContact(body, zone));
}

TEST_F(TriggerContactTest, NoContactWithoutARigidBodyOrAcrossSeparatedLayers) {
    // Two static colliders never report: one of the pair needs a rigid body.
    ColliderDef wallDef = Box({0, 0, 0}, {1, 1, 1});
    world.CreateCollider(wallDef);
    EXPECT_EQ(StepPhases(), "");

    // Turns off the pairing of layers 0 and 3 and then puts the body on 3, so it stands in the
    // zone without a report. Once the pairing is allowed again, the next step gives a Begin
    // without any movement. The wall overlaps the body too, but neither is a trigger, so it adds
    // nothing.
    world.SetLayerCollision(0, 3, false);
    world.SetLayer(body, 3);
    MoveBody({0, 0, 0});
    EXPECT_EQ(StepPhases(), "");
    world.SetLayerCollision(0, 3, true);
    EXPECT_EQ(StepPhases(), "Begin");
}

// Whether a body touches a zone depends on the shapes where they stand: a zone turned about the
// vertical, bodies inside it, beside it and just above or below its faces (and a box body around
// a sphere zone's centre).
TEST(TriggerTouchTest, BodiesTouchTurnedZonesOnlyWhereTheShapesMeet) {
    struct Case {
        const char* name;
        ColliderShape zone;
        ColliderShape body;
        glm::vec3 bodyAt;
        bool touching;
    };
    // Turned 45 degrees, its long axis runs towards (1, 0, -1). The ball at (1.2, 0, -1.2) is 1.70
    // along it, inside the half length of 2. The ball at (1.9, 0, 0) is 1.34 off the axis, well
    // past the half thickness 0.5 plus the radius 0.3.
    const ColliderShape slab = ColliderShape::Box({4, 2, 1});
    const ColliderShape ball = ColliderShape::Sphere(0.3f);
    // Reaches 0.8 above and below its centre: at y = -2.2 its top is at -1.4, which leaves a gap
    // of 0.4 to the slab's bottom at -1.
    const ColliderShape walker{ColliderShapeType::Capsule, glm::vec3(0.0f), glm::vec3(1.0f), 0.3f, 1.6f};
    const Case cases[] = {
        {"ball at the centre", slab, ball, {0, 0, 0}, true},
        {"ball inside the turned slab's far end", slab, ball, {1.2f, 0, -1.2f}, true},
        {"ball where the slab would lie unturned", slab, ball, {1.9f, 0, 0}, false},
        {"ball beside the slab's face", slab, ball, {1, 0, 1}, false},
        {"ball sunk into the top face", slab, ball, {0, 1.25f, 0}, true},
        {"ball just above the top face", slab, ball, {0, 1.4f, 0}, false},
        {"walker standing in the slab", slab, walker, {-0.5f, 0.2f, 0.5f}, true},
        {"walker below the slab", slab, walker, {0, -2.2f, 0}, false},
        {"box body around a ball zone's centre", ball, slab, {0.5f, 0.2f, 0}, true},
        {"box body beside a ball zone", ball, slab, {0, 0, 1.2f}, false},
    };
    const glm::quat turned = glm::angleAxis(glm::radians(45.0f), glm::vec3(0, 1, 0));
    for (const Case& c : cases) {
        PhysicsWorld world{glm::vec3(0.0f)};
        ColliderDef zone;
        zone.Shape = c.zone;
        zone.Rotation = turned;
        zone.IsTrigger = true;
        world.CreateCollider(zone);
        ColliderDef body;
        body.Shape = c.body;
        body.Position = c.bodyAt;
        // Whichever of the two is the box ends up turned: the slab as a zone through its own
        // rotation, the slab as a body through this one. Turning a ball changes nothing.
        body.Rotation = c.zone.Type == ColliderShapeType::Box ? glm::quat(1, 0, 0, 0) : turned;
        body.Motion = BodyMotion::Kinematic;
        world.CreateCollider(body);
        world.Step(kStep);
        EXPECT_EQ(!world.TriggerContacts().empty(), c.touching) << c.name;
    }
}

// Uses a world of its own with the default gravity, so the fixture's world is not stepped. Two
// seconds are enough for the ball to drop from y = 3 through the zone, which spans -0.5 to 0.5,
// and the pair must give one Begin and one End whatever the number of Stays.
TEST_F(TriggerContactTest, DynamicBodyFallingThroughAZoneEntersAndLeaves) {
    PhysicsWorld falling;
    ColliderDef zoneDef = Box({0, 0, 0}, {4, 1, 4});
    zoneDef.IsTrigger = true;
    falling.CreateCollider(zoneDef);
    ColliderDef ball = Sphere({0, 3, 0}, 0.25f);
    ball.Motion = BodyMotion::Dynamic;
    falling.CreateCollider(ball);
    int begins = 0;
    int stays = 0;
    int ends = 0;
    for (int i = 0; i < 120; ++i) {
        falling.Step(kStep);
        for (const TriggerContact& contact : falling.TriggerContacts()) {
            // A comparison adds 1 when true and 0 when false.
            begins += contact.Phase == TriggerPhase::Begin;
            stays += contact.Phase == TriggerPhase::Stay;
            ends += contact.Phase == TriggerPhase::End;
        }
    }
    EXPECT_EQ(begins, 1);
    EXPECT_GT(stays, 0);
    EXPECT_EQ(ends, 1);
}

// ---------------------------------------------------------------------------------------------
// Bodies

TEST(RigidBodyTest, ImpulseMovesADynamicBodyAndNotAKinematicOne) {
    PhysicsWorld world{glm::vec3(0.0f)};
    ColliderDef dynamicDef = Sphere({0, 0, 0}, 0.5f);
    dynamicDef.Motion = BodyMotion::Dynamic;
    dynamicDef.Mass = 2.0f;
    const ColliderId dynamicBody = world.CreateCollider(dynamicDef);
    // Ten metres away from the dynamic body, so the two cannot touch and affect each other.
    ColliderDef kinematicDef = Sphere({0, 0, 10}, 0.5f);
    kinematicDef.Motion = BodyMotion::Kinematic;
    const ColliderId kinematicBody = world.CreateCollider(kinematicDef);

    world.AddImpulse(dynamicBody, {4, 0, 0});
    world.AddImpulse(kinematicBody, {4, 0, 0});
    // Impulse over mass, 4 / 2 = 2, visible at once without a step. One second at that speed then
    // gives the expected x of about 2.
    EXPECT_NEAR(world.Velocity(dynamicBody).x, 2.0f, 1e-4f);
    for (int i = 0; i < 60; ++i) {
        world.Step(kStep);
    }
    EXPECT_NEAR(world.Position(dynamicBody).x, 2.0f, 0.05f);
    // Compared exactly: a kinematic body must ignore the impulse altogether, not just move very
    // little.
    EXPECT_EQ(world.Position(kinematicBody), glm::vec3(0, 0, 10));
    EXPECT_EQ(world.Velocity(kinematicBody), glm::vec3(0.0f));
}

TEST(RigidBodyTest, KinematicBodySwitchedToDynamicFallsAndLandsOnTheGround) {
    PhysicsWorld world;
    // Centred half its height below zero, so the ground's surface is at y = 0 and a crate of edge
    // 1 comes to rest at y = 0.5.
    world.CreateCollider(Box({0, -0.5f, 0}, {20, 1, 20}));
    ColliderDef crateDef = Box({0, 5, 0}, {1, 1, 1});
    crateDef.Motion = BodyMotion::Kinematic;
    const ColliderId crate = world.CreateCollider(crateDef);
    for (int i = 0; i < 30; ++i) {
        world.Step(kStep);
    }
    // Exact on purpose: gravity must not touch a kinematic body, not even by rounding.
    EXPECT_EQ(world.Position(crate).y, 5.0f);

    world.SetMotion(crate, BodyMotion::Dynamic);
    for (int i = 0; i < 30; ++i) {
        world.Step(kStep);
    }
    EXPECT_LT(world.Position(crate).y, 4.0f);
    // Two more seconds let the crate land and settle before its height is checked.
    for (int i = 0; i < 120; ++i) {
        world.Step(kStep);
    }
    EXPECT_NEAR(world.Position(crate).y, 0.5f, 0.05f);

    // And back: a kinematic body stays where code puts it.
    world.SetMotion(crate, BodyMotion::Kinematic);
    world.SetPose(crate, {0, 3, 0}, glm::quat(1, 0, 0, 0));
    for (int i = 0; i < 30; ++i) {
        world.Step(kStep);
    }
    EXPECT_NEAR(world.Position(crate).y, 3.0f, 1e-5f);
}

TEST(RigidBodyTest, ShapeOffsetIsKeptBetweenObjectPoseAndBody) {
    PhysicsWorld world{glm::vec3(0.0f)};
    ColliderDef def;
    // The offset puts the object's position at the capsule's foot, with the shape's centre 0.9
    // higher. Position must return the foot, not the centre, while the ray from above must meet
    // the top at 0.9 + 0.9 = 1.8.
    def.Shape = ColliderShape::Capsule(0.4f, 1.8f, {0, 0.9f, 0});
    def.Position = {2, 0, 3};
    def.Motion = BodyMotion::Dynamic;
    const ColliderId id = world.CreateCollider(def);
    EXPECT_NEAR(glm::distance(world.Position(id), glm::vec3(2, 0, 3)), 0.0f, 1e-5f);
    const auto hit = world.Raycast({2, 5, 3}, {0, -1, 0}, 10.0f);
    ASSERT_TRUE(hit.has_value());
    EXPECT_NEAR(hit->Point.y, 1.8f, 1e-3f);
}

TEST(PhysicsWorldTest, SameInputsGiveBitIdenticalRuns) {
    // Builds the whole scene from nothing, so the two runs share no state. Bodies fall from
    // different heights for four seconds and one gets a sideways push, which lets a small
    // difference in contact handling grow into the final poses.
    auto run = [] {
        PhysicsWorld world;
        world.CreateCollider(Box({0, -0.5f, 0}, {30, 1, 30}));
        std::vector<ColliderId> bodies;
        for (int i = 0; i < 20; ++i) {
            ColliderDef def =
                i % 2 == 0 ? Sphere({0.3f * static_cast<float>(i), 2.0f + static_cast<float>(i), 0}, 0.4f)
                           : Box({0, 2.0f + static_cast<float>(i), 0.2f * static_cast<float>(i)}, {0.6f, 0.6f, 0.6f});
            def.Motion = BodyMotion::Dynamic;
            bodies.push_back(world.CreateCollider(def));
        }
        world.AddImpulse(bodies[3], {2, 0, 1});
        for (int step = 0; step < 240; ++step) {
            world.Step(kStep);
        }
        std::vector<float> state;
        for (ColliderId id : bodies) {
            const glm::vec3 p = world.Position(id);
            const glm::quat q = world.Rotation(id);
            state.insert(state.end(), {p.x, p.y, p.z, q.w, q.x, q.y, q.z});
        }
        return state;
    };
    const std::vector<float> first = run();
    // Exact comparison of floats, with no tolerance: the promise is identical bits. A NaN would
    // fail as well, since it does not equal itself.
    EXPECT_EQ(first, run());
}

// Destroying a collider frees its slot for the next one, so both ids share an Index and must
// differ elsewhere for old ids to be told apart.
TEST(PhysicsWorldTest, StaleIdsAreIgnoredAndSlotsAreReusedWithANewGeneration) {
    PhysicsWorld world;
    const ColliderId first = world.CreateCollider(Sphere({0, 0, 0}, 1.0f));
    world.DestroyCollider(first);
    const ColliderId second = world.CreateCollider(Sphere({0, 0, 0}, 1.0f));
    EXPECT_EQ(first.Index, second.Index);
    EXPECT_NE(first, second);
    EXPECT_FALSE(world.IsAlive(first));
    // Both calls use the old id. They must do nothing, and above all must not reach the new
    // collider in the same slot.
    world.DestroyCollider(first);
    world.SetPose(first, {9, 9, 9}, glm::quat(1, 0, 0, 0));
    EXPECT_TRUE(world.IsAlive(second));
    EXPECT_EQ(world.Position(second), glm::vec3(0.0f));
    EXPECT_EQ(world.ColliderCount(), 1u);
    EXPECT_FALSE(ColliderId{}.IsValid());
}

// Covers a negative, a zero and a NaN extent, a layer above the range (40 becomes 31), a negative
// mass and a zero quaternion, which cannot be normalised. The step shows that none of them leaves
// a NaN in the simulation.
TEST(PhysicsWorldTest, BadDefinitionsAreCorrectedNotFatal) {
    PhysicsWorld world;
    ColliderDef def;
    def.Shape = ColliderShape::Box({-1, 0, std::numeric_limits<float>::quiet_NaN()});
    def.Layer = 40;
    def.Mass = -3.0f;
    def.Motion = BodyMotion::Dynamic;
    def.Rotation = glm::quat(0, 0, 0, 0);
    const ColliderId id = world.CreateCollider(def);
    EXPECT_TRUE(world.IsAlive(id));
    EXPECT_EQ(world.Layer(id), 31);
    EXPECT_GT(world.Mass(id), 0.0f);
    world.Step(kStep);
    EXPECT_TRUE(std::isfinite(world.Position(id).y));
}

} // namespace
} // namespace kestrel::platform
