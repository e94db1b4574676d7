/*
 * Exercises sky settings, cameras, renderer materials, line points and animators against a live
 * engine. The tests build objects and add components through the engine, settle or step it where
 * pending work has to finish first, then compare addresses to tell one instance from another, or
 * values. The fixture gives each test its own engine, and the camera table makes a fresh one per
 * row so that no camera carries over. Materials are locals of the test and are handed to
 * components through Ref.
 */
#include "platform/components/PlatformComponents.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/render/Animator.h"
#include "platform/render/Camera.h"
#include "platform/render/LineDrawing.h"
#include "platform/render/SkySettings.h"
#include "support/TestEngine.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace kestrel::platform {
namespace {

class RenderStandInTest : public ::testing::Test {
protected:
    // The engine is declared further down but is initialised before this body runs, so its
    // registry is ready here.
    RenderStandInTest() { RegisterPlatformComponents(engine.GetRegistry()); }

    Engine engine{testing::QuietSettings()};
};

TEST_F(RenderStandInTest, SkySettingsAreTheScenesOwnAndMadeOnlyOnce) {
    SceneObject& hidden = engine.CreateObject("Lighting");
    auto& own = hidden.AddComponent<SkySettings>();
    // A hidden object must still count, or the lookup would make second settings beside it.
    hidden.SetShown(false);
    EXPECT_EQ(&SkySettings::ForActiveScene(engine), &own);

    // With the old settings destroyed and a step run, the next lookup makes new ones on an object
    // named SkySettings.
    engine.Destroy(hidden);
    engine.Step();
    SkySettings& made = SkySettings::ForActiveScene(engine);
    EXPECT_EQ(&SkySettings::ForActiveScene(engine), &made);
    EXPECT_EQ(made.GetSceneObject().GetName(), "SkySettings");

    Material rain{"material/rain_sky"};
    rain.SetColor({0.3f, 0.3f, 0.4f, 1.0f});
    made.skyMaterial = Ref<Material>(&rain);
    // Called by hand: it carries the sky material's colour over to the ambient light.
    made.UpdateEnvironment();
    EXPECT_EQ(made.ambientLight, glm::vec4(0.3f, 0.3f, 0.4f, 1.0f));
}

TEST_F(RenderStandInTest, TheCameraSeenIsTheShownEnabledOneOfHighestPriorityAndOfTiesTheOneShownLast) {
    struct Case {
        const char* what;
        // The three arrays share one index, the order in which the cameras are made.
        int priorities[3];
        bool shown[3];
        bool enabled[3];
        int seen; // index of the camera seen, -1 for none
    };
    // The cameras are made in index order.
    const Case cases[] = {
        {"ties: the one made last", {0, 0, 0}, {true, true, true}, {true, true, true}, 2},
        {"the highest wins wherever it stands", {10, 5, 0}, {true, true, true}, {true, true, true}, 0},
        {"a hidden one gives the view back", {0, 5, 10}, {true, true, false}, {true, true, true}, 1},
        {"a disabled one too", {0, 10, 5}, {true, true, true}, {true, false, true}, 2},
        {"of equal highest, the one made last", {7, 7, 0}, {true, true, true}, {true, true, true}, 1},
        {"below the default", {-1, -2, -1}, {true, true, true}, {true, true, true}, 2},
        {"none shown", {0, 0, 0}, {false, false, false}, {true, true, true}, -1},
    };
    // In the row with priorities 0, 5, 10 and the last camera hidden, the choice falls on 5, so
    // index 1 is seen.
    for (const Case& c : cases) {
        Engine fresh{testing::QuietSettings()};
        std::vector<Camera*> cameras;
        for (int i = 0; i < 3; ++i) {
            SceneObject& object = fresh.CreateObject("Camera" + std::to_string(i));
            Camera& camera = object.AddComponent<Camera>();
            camera.priority = c.priorities[i];
            camera.SetEnabled(c.enabled[i]);
            object.SetShown(c.shown[i]);
            cameras.push_back(&camera);
        }
        fresh.Settle();
        // The -1 is turned into null before the cast, which would otherwise make it a huge index.
        EXPECT_EQ(Camera::Current(fresh), c.seen < 0 ? nullptr : cameras[static_cast<std::size_t>(c.seen)]) << c.what;
    }
}

TEST_F(RenderStandInTest, OfEqualCamerasShowingOrEnablingOneGivesItTheView) {
    SceneObject& rig = engine.CreateObject("Rig");
    // First hangs under the rig so that it can be hidden and shown through its parent, without
    // being touched itself.
    Camera& first = engine.CreateObject("First", &rig.GetTransform()).AddComponent<Camera>();
    Camera& second = engine.CreateObject("Second").AddComponent<Camera>();
    engine.Settle();
    ASSERT_EQ(Camera::Current(engine), &second);
    rig.SetShown(false);
    rig.SetShown(true); // its parent shown again
    // No settle comes between, so showing must change the choice at once, even though Second was
    // made later.
    EXPECT_EQ(Camera::Current(engine), &first);
    second.SetEnabled(false);
    second.SetEnabled(true);
    EXPECT_EQ(Camera::Current(engine), &second);
    // Nothing is shown or enabled after this, so the new priority has to be seen by the next
    // lookup itself.
    second.priority = -1;
    EXPECT_EQ(Camera::Current(engine), &first) << "priority before the order of showing";
}

TEST_F(RenderStandInTest, OwnMaterialRecoloursOneRendererAndSharedMaterialAll) {
    Material paint{"material/car_paint"};
    SceneObject& car = engine.CreateObject("Car");
    auto& carRenderer = car.AddComponent<Renderer>();
    auto& otherRenderer = engine.CreateObject("OtherCar").AddComponent<Renderer>();
    carRenderer.baseMaterial = Ref<Material>(&paint);
    otherRenderer.baseMaterial = Ref<Material>(&paint);

    // The first call gives this renderer a material of its own and puts it in baseMaterial; later
    // calls return the same one. Paint stays white and the other car keeps it.
    Material& own = carRenderer.GetMaterial();
    own.SetColor({0, 0, 0, 1});
    EXPECT_EQ(&carRenderer.GetMaterial(), &own);
    EXPECT_EQ(carRenderer.baseMaterial.Get(), &own);
    EXPECT_EQ(paint.GetColor(), glm::vec4(1.0f));
    EXPECT_EQ(otherRenderer.baseMaterial.Get(), &paint);

    // The copy gets a separate material with the same black, not a share of the original's.
    auto* copied = engine.Copy(car).FindComponent<Renderer>();
    ASSERT_NE(copied, nullptr);
    EXPECT_TRUE(copied->HasOwnMaterial());
    EXPECT_NE(&copied->GetMaterial(), &own);
    EXPECT_EQ(copied->GetMaterial().GetColor(), glm::vec4(0, 0, 0, 1));

    // This Ref watches the own material. After baseMaterial is set back to paint, the next
    // GetMaterial call leaves the watched one gone.
    Ref<Material> ended(&own);
    carRenderer.baseMaterial = Ref<Material>(&paint);
    EXPECT_FALSE(carRenderer.HasOwnMaterial());
    carRenderer.GetMaterial();
    EXPECT_TRUE(ended.IsNone());
}

TEST_F(RenderStandInTest, LineKeepsExactlyThePointsItWasGiven) {
    SceneObject& route = engine.CreateObject("Route");
    auto& line = route.AddComponent<LineDrawing>();
    EXPECT_EQ(route.FindComponent<Renderer>(), &line);

    const std::vector<glm::vec3> corners{{0, 0, 0}, {1, 0, 0}, {1, 0, 5}};
    line.SetPositions(corners);
    EXPECT_EQ(line.GetPositions(), corners);
    line.SetPositionCount(2);
    // With a count of 2 the valid indices are 0 and 1. Index 2 held {1, 0, 5} before the shrink,
    // so reading zeros shows that neither the old point nor the new one comes back.
    line.SetPosition(2, {9, 9, 9});
    EXPECT_EQ(line.GetPositionCount(), 2u);
    EXPECT_EQ(line.GetPosition(2), glm::vec3(0.0f));
    EXPECT_EQ(engine.GetLog().Lines().size(), 1u);
    line.SetPositionCount(0);
    EXPECT_TRUE(line.GetPositions().empty());
}

TEST_F(RenderStandInTest, AnimatorCopyStartsWithoutPlayedStateOrParameters) {
    SceneObject& door = engine.CreateObject("Door");
    auto& animator = door.AddComponent<Animator>();
    // The default state is a setting and goes along with the copy; the parameter and the played
    // state belong to the running original.
    animator.defaultState = "Open";
    animator.SetBool("locked", true);
    animator.Play("Close");

    SceneObject& copy = engine.Copy(door);
    auto* copiedAnimator = copy.FindComponent<Animator>();
    ASSERT_NE(copiedAnimator, nullptr);
    EXPECT_EQ(copiedAnimator->GetCurrentState(), "Open"); // woken with its default state
    EXPECT_FALSE(copiedAnimator->GetBool("locked"));
    EXPECT_EQ(animator.GetCurrentState(), "Close");
}

} // namespace
} // namespace kestrel::platform
