// Collider and rigid-body components under the engine's frame: trigger moments, bodies moving
// their objects, queries.

#include "platform/physics/PhysicsSystem.h"

#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/PhysicsComponents.h"
#include "platform/physics/RigidBody.h"
#include "platform/physics/SphereCollider.h"
#include "support/TestEngine.h"

#include <array>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace kestrel::platform {
namespace {

using Journal = std::vector<std::string>;

// Writes "<object>.<moment>(<other object>)" for every trigger moment it receives.
class TriggerRecorder : public Component {
public:
    // The journal is borrowed and has to outlive the recorder. Recorders of several objects share
    // one, which makes the order between objects visible.
    explicit TriggerRecorder(Journal* journal) : m_journal(journal) {}
    // An optional hook that runs after the Enter has been written, so whatever it causes appears
    // later in the journal.
    std::function<void(Collider&)> onEnter;

protected:
    void OnContactBegin(Collider& other) override {
        Note("Enter", other);
        if (onEnter) {
            onEnter(other);
        }
    }
    void OnContactStay(Collider& other) override { Note("Stay", other); }
    void OnContactEnd(Collider& other) override { Note("Exit", other); }

private:
    void Note(const char* moment, Collider& other) {
        m_journal->push_back(GetSceneObject().GetName() + "." + moment + "(" + other.GetSceneObject().GetName() + ")");
    }
    Journal* m_journal;
};

class PhysicsSystemTest : public ::testing::Test {
protected:
    // The test framework creates fixtures without arguments, hence the default; a derived fixture
    // can pass another gravity.
    explicit PhysicsSystemTest(glm::vec3 gravity = glm::vec3(0.0f, -9.81f, 0.0f)) {
        RegisterPhysicsComponents(engine.GetRegistry());
        engine.AddSystem(std::make_unique<PhysicsSystem>(engine, gravity));
        physics = engine.GetSystem<PhysicsSystem>();
    }

    // The object is placed before any collider is added to it.
    SceneObject& Object(const char* name, glm::vec3 position, int layer = 0) {
        SceneObject& object = engine.CreateObject(name);
        object.GetTransform().SetPosition(position);
        object.SetLayer(layer);
        return object;
    }
    BoxCollider& Box(SceneObject& object, glm::vec3 size, bool trigger = false) {
        auto& box = object.AddComponent<BoxCollider>();
        box.size = size;
        box.isTrigger = trigger;
        return box;
    }
    // The trigger moments of one frame.
    Journal Frame() {
        // Clearing first leaves the moments of this one step and nothing from set-up or earlier
        // frames.
        journal.clear();
        engine.Step();
        return journal;
    }
    // The moments delivered during the action itself. Unlike Frame(), it steps nothing, so it
    // shows what happens at once.
    Journal Now(const std::function<void()>& action) {
        journal.clear();
        action();
        return journal;
    }

    Journal journal; // outlives the engine, whose shutdown still delivers contact ends
    Engine engine{testing::QuietSettings()};
    PhysicsSystem* physics = nullptr;
};

// A trigger zone and a kinematic mover that code moves in and out of it.
class TriggerMomentsTest : public PhysicsSystemTest {
protected:
    // zone and mover already exist here, as their initialisers run before this body. The zone
    // reaches 2 m from the origin and the mover waits at x 10, outside it. Both carry a recorder,
    // so each side's moments are seen.
    TriggerMomentsTest() {
        Box(zone, glm::vec3(4.0f), true);
        zone.AddComponent<TriggerRecorder>(&journal);
        mover.AddComponent<SphereCollider>();
        // Kinematic, so it goes where code puts it and neither gravity nor a push moves it.
        mover.AddComponent<RigidBody>().kinematic = true;
        mover.AddComponent<TriggerRecorder>(&journal);
    }
    SceneObject& zone = Object("zone", {0, 0, 0});
    SceneObject& mover = Object("mover", {10, 0, 0});
};

TEST_F(TriggerMomentsTest, EnterStayExitOncePerPairAndFrameToBothObjects) {
    EXPECT_EQ(Frame(), Journal{});
    mover.GetTransform().SetPosition({1, 0, 0});
    // The zone is told first, then the mover; the tests rely on this order.
    EXPECT_EQ(Frame(), (Journal{"zone.Enter(mover)", "mover.Enter(zone)"}));
    EXPECT_EQ(Frame(), (Journal{"zone.Stay(mover)", "mover.Stay(zone)"}));
    mover.GetTransform().SetPosition({1.5f, 0, 0});
    // Moving within the zone is still the same contact and does not begin a new one.
    EXPECT_EQ(Frame(), (Journal{"zone.Stay(mover)", "mover.Stay(zone)"}));
    mover.GetTransform().SetPosition({10, 0, 0});
    EXPECT_EQ(Frame(), (Journal{"zone.Exit(mover)", "mover.Exit(zone)"}));
    EXPECT_EQ(Frame(), Journal{});
}

TEST_F(TriggerMomentsTest, HidingEndsAtOnceShowingBeginsAtTheNextFrame) {
    mover.GetTransform().SetPosition({0, 0, 0});
    Frame();
    // The end is delivered inside SetShown itself, before any step.
    EXPECT_EQ(Now([&] { mover.SetShown(false); }), (Journal{"zone.Exit(mover)", "mover.Exit(zone)"}));
    EXPECT_EQ(Frame(), Journal{});
    // Showing reports nothing by itself; the contact is found again in the next step.
    EXPECT_EQ(Now([&] { mover.SetShown(true); }), Journal{});
    EXPECT_EQ(Frame(), (Journal{"zone.Enter(mover)", "mover.Enter(zone)"}));
    // Disabling the collider component alone does the same.
    EXPECT_EQ(Now([&] { zone.FindComponent<BoxCollider>()->SetEnabled(false); }),
              (Journal{"zone.Exit(mover)", "mover.Exit(zone)"}));
    // The end has already been delivered, so the step must not repeat it.
    EXPECT_EQ(Frame(), Journal{});
}

TEST_F(TriggerMomentsTest, DestroyingEndsTheContactAtTheEndOfTheFrameOnce) {
    mover.GetTransform().SetPosition({0, 0, 0});
    Frame();
    engine.Destroy(zone);
    // Destroy() left the contact in place: Now() clears the journal first, so an Exit delivered
    // earlier would be missing here. The zone is still told of its own Exit.
    EXPECT_EQ(Now([&] { engine.Settle(); }), (Journal{"zone.Exit(mover)", "mover.Exit(zone)"}));
    EXPECT_EQ(Frame(), Journal{});
    // A second frame catches an Exit or Stay that a leftover of the pair would bring late.
    EXPECT_EQ(Frame(), Journal{});
}

TEST_F(TriggerMomentsTest, HandlerThatHidesItsOwnObjectEndsThePairWithoutFurtherMoments) {
    // A finish point hides itself when the player arrives.
    zone.FindComponent<TriggerRecorder>()->onEnter = [&](Collider&) { zone.SetShown(false); };
    mover.GetTransform().SetPosition({0, 0, 0});
    // The handler runs between the two Enter calls. Hiding the zone ends the pair at once, so the
    // mover gets an Exit without ever having had its Enter. Handlers must be able to cope with
    // that.
    EXPECT_EQ(Frame(), (Journal{"zone.Enter(mover)", "zone.Exit(mover)", "mover.Exit(zone)"}));
    EXPECT_EQ(Frame(), Journal{});
}

TEST_F(TriggerMomentsTest, NothingHappensWhileTheGameIsFrozen) {
    // At time scale 0 the engine still steps, but physics reports nothing. The move made meanwhile
    // is not lost: its Enter comes with the first frame after the scale is back at 1.
    engine.GetTime().SetTimeScale(0.0f);
    mover.GetTransform().SetPosition({0, 0, 0});
    EXPECT_EQ(Frame(), Journal{});
    engine.GetTime().SetTimeScale(1.0f);
    EXPECT_EQ(Frame(), (Journal{"zone.Enter(mover)", "mover.Enter(zone)"}));
}

// Without gravity, the impulse is all that can move a body.
class ZeroGravityTest : public PhysicsSystemTest {
protected:
    ZeroGravityTest() : PhysicsSystemTest(glm::vec3(0.0f)) {}
};

TEST_F(ZeroGravityTest, ImpulseMovesADynamicBodyAndNotAKinematicOne) {
    SceneObject& ball = Object("ball", {0, 0, 0});
    ball.AddComponent<SphereCollider>();
    auto& ballBody = ball.AddComponent<RigidBody>();
    ballBody.mass = 2.0f;
    SceneObject& post = Object("post", {0, 0, 10});
    post.AddComponent<SphereCollider>();
    auto& postBody = post.AddComponent<RigidBody>();
    postBody.kinematic = true;

    ballBody.AddImpulse({4, 0, 0});
    postBody.AddImpulse({4, 0, 0});
    // An impulse changes velocity by impulse over mass, 4 / 2 = 2, and it shows before any step
    // has run.
    EXPECT_NEAR(ballBody.GetVelocity().x, 2.0f, 1e-4f);
    engine.RunFrames(60);
    // Sixty frames are one second, so 2 m at 2 m/s.
    EXPECT_NEAR(ball.GetTransform().GetPosition().x, 2.0f, 0.05f);
    // Compared exactly: a kinematic body's position must not pick up even a rounding error.
    EXPECT_EQ(post.GetTransform().GetPosition(), glm::vec3(0, 0, 10));
}

TEST_F(PhysicsSystemTest, KinematicBodySwitchedToDynamicFallsOntoTheGround) {
    // The ground's top is at y 0.
    Box(Object("ground", {0, -0.5f, 0}), {20, 1, 20});
    SceneObject& crate = Object("crate", {0, 5, 0});
    Box(crate, glm::vec3(1.0f));
    auto& body = crate.AddComponent<RigidBody>();
    body.kinematic = true;
    engine.RunFrames(30);
    // Still exactly where it was put after half a second under gravity.
    EXPECT_EQ(crate.GetTransform().GetPosition().y, 5.0f);

    // The field is changed directly, with no call to announce it; the body has to notice by the
    // next step.
    body.kinematic = false;
    engine.RunFrames(30);
    // Half a second of free fall is about 1.2 m, from 5 down to about 3.8.
    EXPECT_LT(crate.GetTransform().GetPosition().y, 4.0f);
    engine.RunFrames(120);
    // Falling 4.5 m takes just under a second, so the crate has time to come to rest on its half
    // height.
    EXPECT_NEAR(crate.GetTransform().GetPosition().y, 0.5f, 0.05f);
}

TEST_F(PhysicsSystemTest, RaycastSeesObjectsMovedThisFrameAndNamesTheirCollider) {
    Box(Object("wall", {3, 0, 0}, 5), {1, 4, 4});
    SceneObject& target = Object("target", {30, 0, 0});
    Box(target, {1, 4, 4});
    engine.Step();
    // Moved after the step on purpose: the query itself has to bring the collider's new place into
    // the world.
    target.GetTransform().SetPosition({8, 0, 0});

    // The inverted bit admits all layers but 5, so the ray passes through the wall.
    const auto laser = physics->Raycast({0, 0, 0}, {1, 0, 0}, 20.0f, ~LayerBit(5));
    ASSERT_TRUE(laser.has_value());
    ASSERT_TRUE(laser->Collider);
    EXPECT_EQ(laser->Collider->GetSceneObject().GetName(), "target");
    // The target's centre at 8 less half its thickness of 1.
    EXPECT_NEAR(laser->Distance, 7.5f, 1e-3f);
    // Without a mask the wall, the nearer of the two, stops the ray.
    const auto blocked = physics->Raycast({0, 0, 0}, {1, 0, 0});
    ASSERT_TRUE(blocked.has_value());
    EXPECT_EQ(blocked->Collider->GetSceneObject().GetName(), "wall");
    EXPECT_FALSE(physics->LineOfSight({0, 0, 0}, {10, 0, 0}));
}

TEST_F(PhysicsSystemTest, OverlapSphereFillsTheCallersBufferWithColliders) {
    // The box spans x 0.5 to 1.5 and so reaches into the sphere of radius 1.
    SceneObject& near = Object("near", {1, 0, 0});
    auto& nearBox = Box(near, glm::vec3(1.0f));
    SceneObject& cover = Object("cover", {-1, 0, 0}, 9);
    auto& coverZone = Box(cover, glm::vec3(1.0f), true);
    Box(Object("far", {10, 0, 0}), glm::vec3(1.0f));
    // It would overlap the sphere, but a hidden object must not be found.
    Box(Object("hidden", {0, 0, 1}), glm::vec3(1.0f)).GetSceneObject().SetShown(false);
    engine.Step();

    // The caller provides the room; the returned count says how many entries were filled.
    std::array<Collider*, 256> colliders{};
    ASSERT_EQ(physics->OverlapSphere({0, 0, 0}, 1.0f, kAllLayers, true, colliders), 2u);
    // The order of the results is not promised, so either one is accepted.
    EXPECT_EQ(colliders[0] == &nearBox ? colliders[1] : colliders[0], &coverZone);
    ASSERT_EQ(physics->OverlapSphere({0, 0, 0}, 1.0f, LayerBit(9), true, colliders), 1u);
    EXPECT_EQ(colliders[0], &coverZone);
    // The flag decides whether triggers count, and the cover is one.
    EXPECT_EQ(physics->OverlapSphere({0, 0, 0}, 1.0f, LayerBit(9), false, colliders), 0u);
}

TEST_F(PhysicsSystemTest, CapsuleBoundsFollowScaleAndPlacement) {
    SceneObject& character = Object("character", {2, 0, 0});
    auto& capsule = character.AddComponent<CapsuleCollider>();
    capsule.height = 1.8f;
    capsule.radius = 0.4f;
    // With its centre at half the height, the capsule's foot is at the object's own position.
    capsule.center = {0, 0.9f, 0};
    EXPECT_NEAR(capsule.GetBounds().Size().y, 1.8f, 1e-5f);
    // The scale stretches the offset as well as the height: 1.8 becomes 3.6 and the centre rises
    // from 0.9 to 1.8, so the foot stays at y 0.
    character.GetTransform().SetLocalScale({1, 2, 1});
    EXPECT_NEAR(capsule.GetBounds().Size().y, 3.6f, 1e-5f);
    EXPECT_NEAR(capsule.GetBounds().Min.y, 0.0f, 1e-5f);
    // The ray tests the physics shape itself, not just the computed bounds, and does so without a
    // step after the change of scale.
    const auto hit = physics->Raycast({2, 10, 0}, {0, -1, 0});
    ASSERT_TRUE(hit.has_value());
    EXPECT_NEAR(hit->Point.y, 3.6f, 1e-3f);
}

// The height read every frame for a character must be GetBounds' height to the bit (it feeds
// sight lines, whose answers the logs record): upright, tilted, scaled, far from the origin.
TEST_F(PhysicsSystemTest, BoundsHeightIsTheBoundsOwnHeight) {
    struct Case {
        const char* name;
        glm::vec3 eulerDegrees;
        glm::vec3 position;
        glm::vec3 scale;
    };
    // Rounding is what could tell the two results apart. At a height of 1234.567 neighbouring
    // float values lie about 0.00012 apart, so a height computed another way would differ in its
    // last bits.
    const Case cases[] = {
        {"upright", {0, 0, 0}, {2, 0, 0}, {1, 1, 1}},
        {"turned", {0, 33.3f, 0}, {-7.1f, 0.37f, 12}, {1, 1, 1}},
        {"turned around", {0, 180, 0}, {0.1f, 12.3f, -4}, {1, 1, 1}},
        {"high up, scaled", {0, 271.7f, 0}, {3, 1234.567f, 9}, {0.7f, 1.3f, 2}},
        {"mirrored", {0, 90, 0}, {1, -3.3f, 1}, {-1, 1, 1}},
        {"pitched", {20, 45, 0}, {1, 2, 3}, {1, 1, 1}},
        {"rolled", {0, 0, 90}, {1, 0.5f, 3}, {1, 2, 1}},
    };
    SceneObject& object = Object("shapes", {0, 0, 0});
    auto& box = Box(object, {1.5f, 0.9f, 2.2f});
    // Off-centre shapes make the rotation move the centre too, not just turn the shape about it.
    box.center = {0.2f, 0.45f, -0.3f};
    auto& sphere = object.AddComponent<SphereCollider>();
    sphere.radius = 0.35f;
    sphere.center = {0, 1.1f, 0.4f};
    auto& capsule = object.AddComponent<CapsuleCollider>();
    capsule.height = 1.8f;
    capsule.radius = 0.4f;
    capsule.center = {0, 0.9f, 0};
    auto& squat = object.AddComponent<CapsuleCollider>(); // a radius taller than half the height
    squat.height = 0.5f;
    squat.radius = 0.6f;
    for (const Case& c : cases) {
        object.GetTransform().SetPosition(c.position);
        object.GetTransform().SetEulerAngles(c.eulerDegrees);
        object.GetTransform().SetLocalScale(c.scale);
        // The casts give the list a single element type; from four pointers of three types none
        // could be deduced.
        for (const Collider* collider :
             {static_cast<const Collider*>(&box), static_cast<const Collider*>(&sphere),
              static_cast<const Collider*>(&capsule), static_cast<const Collider*>(&squat)}) {
            // EXPECT_EQ and not a float comparison, which would accept a few units in the last
            // place.
            EXPECT_EQ(collider->BoundsHeight(), collider->GetBounds().Size().y)
                << c.name << ", " << collider->TypeName();
        }
    }
}

TEST_F(PhysicsSystemTest, BadAuthoredSizesAreReportedByObjectAndFieldAndStillWork) {
    SceneObject& flat = Object("flat", {0, 0, 0});
    // A height of 0 makes just one component of the size invalid.
    Box(flat, {2, 0, 2});
    SceneObject& ball = Object("ball", {5, 0, 0});
    ball.AddComponent<SphereCollider>().radius = -1.0f;
    ball.AddComponent<RigidBody>().mass = 0.0f;
    engine.RunFrames(5);
    const auto& lines = engine.GetLog().Lines();
    // Three bad fields give three lines, although five frames ran.
    ASSERT_EQ(lines.size(), 3u) << "once each, not every frame";
    EXPECT_EQ(lines[0].Text, "BoxCollider on \"flat\": size must be positive; using 0.001");
    // The ball's body is reported before its collider, although the collider was added first.
    EXPECT_EQ(lines[1].Text, "RigidBody on \"ball\": mass must be positive; using 1");
    EXPECT_EQ(lines[2].Text, "SphereCollider on \"ball\": radius must be positive; using 0.001");
    // A mass of 0 taken as it is would lead to a division by zero and could spoil the position.
    EXPECT_TRUE(std::isfinite(ball.GetTransform().GetPosition().y));
}

TEST_F(PhysicsSystemTest, CopiesOfAHiddenTemplateGetTheirOwnColliders) {
    SceneObject& crate = Object("crate", {0, 0, 0});
    Box(crate, glm::vec3(1.0f));
    crate.SetShown(false);
    // The quaternion takes w first, so the copy is not turned.
    SceneObject& copy = engine.Copy(crate, glm::vec3(5, 0, 0), glm::quat(1, 0, 0, 0));
    ASSERT_NE(copy.FindComponent<BoxCollider>(), nullptr);
    EXPECT_FALSE(physics->Raycast({0, 0, 0}, {1, 0, 0}, 20.0f).has_value()) << "the copy is hidden too";
    copy.SetShown(true);
    // The ray starts at the template's place, but the template is still hidden, so the copy at x 5
    // is the first hit. Showing took effect without a step.
    const auto hit = physics->Raycast({0, 0, 0}, {1, 0, 0}, 20.0f);
    ASSERT_TRUE(hit.has_value());
    EXPECT_EQ(&hit->Collider->GetSceneObject(), &copy);
    // Shared ids would make a change to one object's shape act on the other's.
    EXPECT_NE(copy.FindComponent<BoxCollider>()->Id(), crate.FindComponent<BoxCollider>()->Id());
    engine.Destroy(copy);
    engine.Settle();
    // Once Settle() has carried out the destruction, no shape may be left behind for rays to hit.
    EXPECT_FALSE(physics->Raycast({0, 0, 0}, {1, 0, 0}, 20.0f).has_value());
}

TEST_F(PhysicsSystemTest, ChildColliderOfABodyFollowsItAndReportsToTheBodysObject) {
    Box(Object("ground", {0, -0.5f, 0}), {40, 1, 40});
    // The zone covers z 5 to 7.
    SceneObject& zone = Object("zone", {0, 1, 6});
    Box(zone, {4, 2, 2}, true);
    SceneObject& car = Object("car", {0, 0.5f, 0});
    Box(car, {2, 1, 4});
    car.AddComponent<RigidBody>().mass = 800.0f;
    // The recorder sits on the car and not on the bumper, so an Enter shows that the child's
    // contact goes to the object with the body.
    car.AddComponent<TriggerRecorder>(&journal);
    SceneObject& bumper = engine.CreateObject("bumper", &car.GetTransform());
    // The bumper's front is at 2.5 + 0.25 = 2.75 ahead of the car's centre, while the car's own
    // box ends at 2.
    bumper.GetTransform().SetLocalPosition({0, 0, 2.5f});
    Box(bumper, {2, 0.5f, 0.5f});
    engine.RunFrames(30);

    bool entered = false;
    // At 3 m/s the bumper covers the 2.25 m to the zone in about 45 frames; 90 leave a margin, and
    // the loop ends at the first Enter.
    for (int frame = 0; frame < 90 && !entered; ++frame) {
        car.FindComponent<RigidBody>()->SetVelocity({0, 0, 3}); // the driving kit pushes every frame
        for (const std::string& line : Frame()) {
            entered = entered || line == "car.Enter(zone)";
        }
    }
    EXPECT_TRUE(entered) << "the bumper, a child shape of the car's body, reached the zone";
    EXPECT_GT(car.GetTransform().GetPosition().z, 1.0f);
    // The ray comes from ahead of the car. The last argument leaves out triggers, or the zone
    // would be hit before the bumper.
    const auto hit = physics->Raycast({0, 0.5f, 20}, {0, 0, -1}, 40.0f, kAllLayers, false);
    ASSERT_TRUE(hit.has_value());
    EXPECT_EQ(hit->Collider->GetSceneObject().GetName(), "bumper");
    EXPECT_NEAR(hit->Point.z, car.GetTransform().GetPosition().z + 2.75f, 0.05f);
}

// A collider finds its rigid body at set-up and again after each structural change, and reads its
// placement only when a transform on its way up changed: each change must still reach the world
// at the next physics moment.
TEST(ColliderBodyTest, StructuralChangesReachTheColliderAtTheNextFrame) {
    using Change = std::function<void(Engine & engine, SceneObject & crate, BoxCollider & first)>;
    // Each case starts from a crate with two box colliders and no body, already stepped once.
    // first and second are the motions expected of the two colliders one step after the change.
    struct Case {
        const char* name;
        Change change;
        BodyMotion first;
        BodyMotion second;
    };
    // Makes an object with a kinematic body, to serve as a parent.
    const auto carrier = [](Engine& engine) -> Transform& {
        SceneObject& object = engine.CreateObject("carrier");
        object.AddComponent<RigidBody>().kinematic = true;
        return object.GetTransform();
    };
    // When the crate has a dynamic body of its own, one solid collider carries the motion and the
    // other follows as kinematic. Under a kinematic body both are kinematic, and without any body
    // both are static.
    const Case cases[] = {
        {"nothing changed", [](Engine&, SceneObject&, BoxCollider&) {}, BodyMotion::Static, BodyMotion::Static},
        {"a rigid body added", [](Engine&, SceneObject& crate, BoxCollider&) { crate.AddComponent<RigidBody>(); },
         BodyMotion::Dynamic, BodyMotion::Kinematic},
        {"a rigid body added, then destroyed",
         [](Engine& engine, SceneObject& crate, BoxCollider&) {
             auto& body = crate.AddComponent<RigidBody>();
             // This step lets the colliders find the body first, so that its removal is a change
             // they have to notice.
             engine.Step();
             engine.Destroy(body);
             engine.Settle();
         },
         BodyMotion::Static, BodyMotion::Static},
        {"the first shape made a trigger",
         [](Engine& engine, SceneObject& crate, BoxCollider& first) {
             crate.AddComponent<RigidBody>();
             engine.Step();
             // A trigger cannot carry the body, so the role passes to the second box and the two
             // expected motions swap.
             first.isTrigger = true;
         },
         BodyMotion::Kinematic, BodyMotion::Dynamic},
        {"put under a kinematic body",
         [&carrier](Engine& engine, SceneObject& crate, BoxCollider&) {
             Transform& under = carrier(engine);
             engine.Step();
             crate.GetTransform().SetParent(&under);
         },
         BodyMotion::Kinematic, BodyMotion::Kinematic},
        {"a rigid body added to the parent",
         [](Engine& engine, SceneObject& crate, BoxCollider&) {
             SceneObject& parent = engine.CreateObject("parent");
             crate.GetTransform().SetParent(&parent.GetTransform());
             engine.Step();
             // Nothing on the crate itself changes here; its colliders have to search upwards
             // again.
             parent.AddComponent<RigidBody>().kinematic = true;
         },
         BodyMotion::Kinematic, BodyMotion::Kinematic},
        {"taken from under a body again",
         [&carrier](Engine& engine, SceneObject& crate, BoxCollider&) {
             crate.GetTransform().SetParent(&carrier(engine));
             engine.Step();
             crate.GetTransform().SetParent(nullptr);
         },
         BodyMotion::Static, BodyMotion::Static},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new engine for each case, so no shape or body is left over from the one before.
        Engine engine{testing::QuietSettings()};
        RegisterPhysicsComponents(engine.GetRegistry());
        engine.AddSystem(std::make_unique<PhysicsSystem>(engine, glm::vec3(0.0f)));
        PhysicsSystem& physics = *engine.GetSystem<PhysicsSystem>();
        SceneObject& crate = engine.CreateObject("crate");
        auto& first = crate.AddComponent<BoxCollider>();
        auto& second = crate.AddComponent<BoxCollider>();
        second.size = glm::vec3(0.5f);
        // Lets the colliders set themselves up without the change. A change made before this step
        // would not test whether they look again.
        engine.Step();
        c.change(engine, crate, first);
        // A single step is all the colliders get to catch up.
        engine.Step();
        EXPECT_EQ(physics.World().Motion(first.Id()), c.first);
        EXPECT_EQ(physics.World().Motion(second.Id()), c.second);
    }
}

// A parent moved by code moves its child's collider, which has not moved itself.
TEST_F(PhysicsSystemTest, ColliderFollowsAParentMovedByCode) {
    SceneObject& parent = Object("parent", {0, 0, 0});
    SceneObject& child = engine.CreateObject("child", &parent.GetTransform());
    child.GetTransform().SetLocalPosition({0, 0, 5});
    Box(child, glm::vec3(1.0f));
    engine.Step();
    // Only the parent is touched, and no step follows before the ray.
    parent.GetTransform().SetPosition({20, 0, 0});
    const auto hit = physics->Raycast({20, 0, 0}, {0, 0, 1}, 10.0f);
    ASSERT_TRUE(hit.has_value());
    // The child is 5 m from the parent, less half its box.
    EXPECT_NEAR(hit->Distance, 4.5f, 1e-3f);
    // A step in between, so the turn below is a new change and not part of the move above.
    engine.Step();
    parent.GetTransform().SetEulerAngles({0, 90, 0}); // the child swings round to +x
    // The old place has to be empty as well; a stale shape would still be hit here.
    EXPECT_FALSE(physics->Raycast({20, 0, 0}, {0, 0, 1}, 10.0f).has_value());
    EXPECT_TRUE(physics->Raycast({20, 0, 0}, {1, 0, 0}, 10.0f).has_value());
}

// Each object but the ground and the post fails one condition: the zone is a trigger, the crate
// has a body, the hidden box is not shown and the roof is on the layer left out.
TEST_F(PhysicsSystemTest, StaticSolidsAreTheStandingBlockingCollidersOnTheLayersInSceneOrder) {
    Box(Object("ground", {0, -0.5f, 0}), {40, 1, 40});
    Box(Object("zone", {0, 1, 0}), {2, 2, 2}, true);
    SceneObject& crate = Object("crate", {5, 0.5f, 0});
    Box(crate, {1, 1, 1});
    crate.AddComponent<RigidBody>();
    SceneObject& hidden = Object("hidden", {-5, 0.5f, 0});
    Box(hidden, {1, 1, 1});
    hidden.SetShown(false);
    Box(Object("roof", {0, 8, 0}, 2), {4, 1, 4});
    // A sphere, so the list is not limited to boxes.
    Object("post", {3, 1, 3}).AddComponent<SphereCollider>();
    engine.Step();

    std::vector<std::string> names;
    for (const Collider* solid : physics->StaticSolids(engine.GetActiveScene(), ~LayerBit(2))) {
        names.push_back(solid->GetSceneObject().GetName());
    }
    // The order of creation, compared as a list, so a change of order fails too.
    EXPECT_EQ(names, (std::vector<std::string>{"ground", "post"}));
}

} // namespace
} // namespace kestrel::platform
