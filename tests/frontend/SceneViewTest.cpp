// What the window reads of the world: solids from colliders and renderers, characters as capsules
// in team colours, lines, hidden triggers; the camera it looks from; the AI view's description.

#include "ai/kit/AIController.h"
#include "frontend/AiView.h"
#include "frontend/SceneDrawList.h"
#include "frontend/ViewCamera.h"
#include "platform/assets/Material.h"
#include "platform/core/SceneObject.h"
#include "platform/kit/ThirdPersonController.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/Camera.h"
#include "platform/render/LineDrawing.h"
#include "platform/render/Renderer.h"
#include "support/GameEngine.h"

#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <string_view>
#include <vector>

namespace kestrel::frontend {
namespace {

// Each test boots a scene through GameEngine, lets the frontend read it into a SceneDrawList or a
// ViewCamera, and compares the result with the live scene objects. SolidOf ties the two sides
// together by object address. Objects a test adds by hand are followed by Settle before the world
// is read. The AI view test joins the parts: it appends to a collected list, then uses the chosen
// camera to pick a character. Projections share this one screen size, whose centre is (640, 360).
constexpr glm::vec2 kScreen{1280.0f, 720.0f};

// Matches by address, and null means the object was not drawn. The result points into the list's
// own vector, so the list must outlive it. An object drawn as several solids, such as a car with
// wheels, yields just the first.
const Solid* SolidOf(const SceneDrawList& list, const platform::SceneObject& object) {
    const auto it = std::find_if(list.Solids.begin(), list.Solids.end(),
                                 [&](const Solid& solid) { return solid.Object == &object; });
    return it == list.Solids.end() ? nullptr : &*it;
}

TEST(SceneDrawList, DrawsSolidCollidersInTheirMaterialColourAndLeavesTriggersAndHiddenObjectsOut) {
    testing::GameEngine game("GamePlay");
    platform::Engine& engine = game.engine;
    platform::Material red("test/red");
    red.SetColor({1.0f, 0.0f, 0.0f, 1.0f});

    platform::SceneObject& wall = engine.CreateObject("Wall");
    wall.GetTransform().SetPosition({3.0f, 1.0f, 0.0f});
    wall.AddComponent<platform::BoxCollider>().size = {2.0f, 2.0f, 0.5f};
    wall.AddComponent<platform::Renderer>().baseMaterial = platform::Ref<platform::Material>(&red);
    platform::SceneObject& zone = engine.CreateObject("Zone");
    zone.AddComponent<platform::BoxCollider>().isTrigger = true;
    platform::SceneObject& hidden = engine.CreateObject("Hidden");
    hidden.AddComponent<platform::BoxCollider>();
    hidden.SetShown(false);
    platform::SceneObject& laser = engine.CreateObject("Laser");
    auto& line = laser.AddComponent<platform::LineDrawing>();
    const std::vector<glm::vec3> points{{0.0f, 1.0f, 0.0f}, {0.0f, 1.0f, 5.0f}};
    line.SetPositions(points);
    engine.Settle();

    const SceneDrawList list = CollectSceneDrawList(engine);
    const Solid* drawn = SolidOf(list, wall);
    ASSERT_NE(drawn, nullptr);
    EXPECT_EQ(drawn->Shape, SolidShape::Box);
    // The wall is neither turned nor scaled and its box sits on its origin, so size and position
    // can be compared exactly.
    EXPECT_EQ(drawn->Size, glm::vec3(2.0f, 2.0f, 0.5f));
    EXPECT_EQ(drawn->Position, glm::vec3(3.0f, 1.0f, 0.0f));
    EXPECT_EQ(drawn->Color, red.GetColor());
    EXPECT_EQ(SolidOf(list, zone), nullptr);
    EXPECT_EQ(SolidOf(list, hidden), nullptr);
    // The scene may hold lines of its own, so the laser's is searched for by its exact points
    // instead of by index or count.
    const bool laserDrawn = std::any_of(list.Lines.begin(), list.Lines.end(),
                                        [&](const Line& drawnLine) { return drawnLine.Points == points; });
    EXPECT_TRUE(laserDrawn);
}

// Stands in for the car kit's component, which the window knows only by its name.
struct Car final : platform::Component {
    // The struct lives in an anonymous namespace, so other source files cannot refer to the type;
    // this string is what a match has to rest on.
    static constexpr std::string_view kTypeName = "Car";
};

TEST(SceneDrawList, ACarIsItsBoxOnFourWheelsUnderTheCorners) {
    testing::GameEngine game("GamePlay");
    platform::SceneObject& car = game.engine.CreateObject("MissionCar");
    car.GetTransform().SetPosition({10.0f, 0.0f, 0.0f});
    car.GetTransform().SetEulerAngles({0.0f, 90.0f, 0.0f});
    auto& box = car.AddComponent<platform::BoxCollider>();
    box.size = {2.0f, 1.0f, 4.0f};
    // Raises the box off the object's origin: it spans y from 0.5 to 1.5, so wheels set at the
    // origin's height would fail the height check below.
    box.center = {0.0f, 1.0f, 0.0f};
    // A box without the Car component, to catch wheels being put under plain boxes.
    platform::SceneObject& crate = game.engine.CreateObject("Crate");
    crate.AddComponent<platform::BoxCollider>();
    game.engine.Settle();
    // Baseline with the car's box already in it. Only the component is added afterwards, so the
    // difference in count is the wheels alone.
    const SceneDrawList before = CollectSceneDrawList(game.engine);
    car.AddComponent<Car>();

    const SceneDrawList list = CollectSceneDrawList(game.engine);
    std::vector<const Solid*> wheels;
    for (const Solid& solid : list.Solids) {
        // The body is listed under the same object as the wheels, so the shape has to be tested as
        // well.
        if (solid.Object == &car && solid.Shape == SolidShape::Cylinder) {
            wheels.push_back(&solid);
        }
    }
    ASSERT_EQ(wheels.size(), 4u);
    EXPECT_EQ(list.Solids.size(), before.Solids.size() + 4) << "only the car got wheels";
    for (const Solid* wheel : wheels) {
        // Turned 90 degrees, the car's length lies along x: wheels near x = 10 +- 2, z = +-1, at the box's bottom.
        EXPECT_NEAR(std::abs(wheel->Position.x - 10.0f), 1.6f, 1e-4f);
        // The box is 2 wide, so its side lies 1 from the middle and the wheel 0.15 inside it.
        // Lengthwise the half is 2 and the wheel sits 0.4 inside, at 1.6.
        EXPECT_NEAR(std::abs(wheel->Position.z), 0.85f, 1e-4f);
        EXPECT_NEAR(wheel->Position.y, 0.5f, 1e-4f);
    }
}

TEST(SceneDrawList, CharactersAreCapsulesInTheirTeamColours) {
    testing::GameEngine game("Sentries");
    const SceneDrawList list = CollectSceneDrawList(game.engine);
    const auto* player = game.engine.FindAnyComponent<platform::ThirdPersonController>();
    ASSERT_NE(player, nullptr);
    const Solid* playerSolid = SolidOf(list, player->GetSceneObject());
    ASSERT_NE(playerSolid, nullptr);
    EXPECT_EQ(playerSolid->Shape, SolidShape::Capsule);
    EXPECT_EQ(playerSolid->Color, TeamColor(0));
    // Without this guard an empty list would skip the loop and the sentries would pass unchecked.
    ASSERT_FALSE(ai::AIController::All().empty());
    for (const ai::AIController* sentry : ai::AIController::All()) {
        const Solid* solid = SolidOf(list, sentry->GetSceneObject());
        ASSERT_NE(solid, nullptr);
        EXPECT_EQ(solid->Shape, SolidShape::Capsule);
        EXPECT_EQ(solid->Color, TeamColor(1));
    }
    // Were both colours equal, the checks above could not tell the player's team from the
    // sentries'.
    EXPECT_NE(TeamColor(0), TeamColor(1));
}

TEST(ViewCamera, FollowsThePlayerWithItAtTheCentreUntilASceneCameraIsShown) {
    testing::GameEngine game("Sentries");
    auto* player = game.engine.FindAnyComponent<platform::ThirdPersonController>();
    ASSERT_NE(player, nullptr);
    for (const float yaw : {0.0f, 90.0f, -135.0f}) {
        player->cameraYaw = yaw;
        const ViewCamera view = ChooseViewCamera(game.engine);
        // The view is centred on a point 0.9 above the player's position, not on the position
        // itself.
        const glm::vec3 centre = player->GetTransform().GetPosition() + glm::vec3(0.0f, 0.9f, 0.0f);
        const auto screen = view.ToScreen(centre, kScreen);
        ASSERT_TRUE(screen.has_value());
        EXPECT_NEAR(screen->x, kScreen.x * 0.5f, 1.0f) << yaw;
        EXPECT_NEAR(screen->y, kScreen.y * 0.5f, 1.0f) << yaw;
        // A point to the player's right (the camera looks along the yaw) is right of the centre.
        const glm::vec3 right =
            glm::angleAxis(glm::radians(yaw), glm::vec3(0.0f, 1.0f, 0.0f)) * glm::vec3(1.0f, 0.0f, 0.0f);
        // At yaw 90 the right vector is (0, 0, -1). A mirrored view would put this point left of
        // the centre, and the 10 pixel margin keeps rounding from passing the test.
        EXPECT_GT(view.ToScreen(centre + right, kScreen)->x, kScreen.x * 0.5f + 10.0f) << yaw;
        // RayThrough must undo ToScreen: a dot product of 1 means the ray back through the
        // projected pixel runs from the camera to the same point.
        const glm::vec3 ray = view.RayThrough(*screen, kScreen);
        EXPECT_NEAR(glm::dot(ray, glm::normalize(centre - view.Position)), 1.0f, 1e-4f);
    }

    platform::SceneObject& cutCamera = game.engine.CreateObject("CutCam");
    cutCamera.GetTransform().SetPosition({1.0f, 2.0f, 3.0f});
    cutCamera.AddComponent<platform::Camera>().fieldOfView = 40.0f;
    game.engine.Settle();
    EXPECT_EQ(ChooseViewCamera(game.engine).Position, glm::vec3(1.0f, 2.0f, 3.0f));
    EXPECT_EQ(ChooseViewCamera(game.engine).FieldOfView, 40.0f);
    cutCamera.SetShown(false);
    EXPECT_NE(ChooseViewCamera(game.engine).Position, glm::vec3(1.0f, 2.0f, 3.0f)) << "a hidden camera is not used";
}

TEST(AiView, DescribesThePickedCharactersLayersTargetAndEventsAndDrawsViewCones) {
    testing::GameEngine game("Sentries");
    game.engine.RunFrames(120);
    ASSERT_FALSE(ai::AIController::All().empty());
    const ai::AIController& sentry = *ai::AIController::All().front();
    const std::vector<std::string> lines = AiView::Describe(sentry);
    ASSERT_GE(lines.size(), 4u);
    EXPECT_EQ(lines[0], sentry.GetSceneObject().GetName());
    // Searching backwards from position 0 can match only at the start, so this is a prefix test;
    // the text after the prefix depends on the sentry's state.
    EXPECT_EQ(lines[1].rfind("target: ", 0), 0u);
    EXPECT_EQ(lines[2].rfind("last known position: ", 0), 0u);
    // Three head lines, then two per layer: with two layers there are 7 lines, the second layer's
    // at indexes 5 and 6.
    EXPECT_EQ(lines.size(), 3 + 2 * sentry.State.Layers.size());
    EXPECT_EQ(lines[3].rfind("layer ", 0), 0u);
    EXPECT_EQ(lines[4].rfind("  events: ", 0), 0u);

    AiView view;
    // AddToWorld appends to the list it is given, so the off and on cases each collect a new one
    // and start from the same base.
    SceneDrawList off = CollectSceneDrawList(game.engine);
    const std::size_t linesWithoutView = off.Lines.size();
    view.AddToWorld(game.engine, off);
    EXPECT_EQ(off.Lines.size(), linesWithoutView) << "nothing while the view is off";
    view.Toggle();
    SceneDrawList on = CollectSceneDrawList(game.engine);
    view.AddToWorld(game.engine, on);
    // A lower bound, because a view cone may take more than one line per character.
    EXPECT_GE(on.Lines.size(), linesWithoutView + ai::AIController::All().size());

    const ViewCamera camera = ChooseViewCamera(game.engine);
    const glm::vec3 centre = sentry.GetTransform().GetPosition() + glm::vec3(0.0f, 0.9f, 0.0f);
    // The sentry may be out of the camera's view and have no screen point; then the hit is skipped
    // and only the miss below is checked.
    if (const auto screen = camera.ToScreen(centre, kScreen)) {
        view.Pick(game.engine, camera, *screen, kScreen);
        EXPECT_EQ(view.Picked(game.engine), &sentry);
    }
    // A point outside the screen hits nobody, and a miss clears the earlier pick instead of
    // keeping it.
    view.Pick(game.engine, camera, {-1000.0f, -1000.0f}, kScreen);
    EXPECT_EQ(view.Picked(game.engine), nullptr);
}

} // namespace
} // namespace kestrel::frontend
