// The cameras the missions show, and that the window therefore draws from: the on-foot camera
// behind the player, the shots of getting in and out of the car, the car camera, the cut-scene
// cameras as the mission controller switches them, and the finish camera.

#include "app/ScenarioRunner.h"
#include "frontend/ViewCamera.h"
#include "game/LevelManges.h"
#include "platform/core/SceneObject.h"
#include "platform/kit/ThirdPersonController.h"
#include "platform/render/Camera.h"
#include "support/GameEngine.h"

#include <cmath>
#include <glm/geometric.hpp>
#include <gtest/gtest.h>
#include <memory>
#include <string>

namespace kestrel::frontend {
namespace {

constexpr glm::vec2 kScreen{1280.0f, 720.0f};

class MissionCamerasTest : public ::testing::Test {
protected:
    ~MissionCamerasTest() override { game::LevelManges::LevelindexS = m_index; }

    // Mission index (0-based) straight into the mission scene, as the mission selection loads it.
    void Play(int index) {
        game::LevelManges::LevelindexS = index;
        m_game = std::make_unique<testing::GameEngine>("GamePlay");
        Run("frames 1\n");
    }

    void Run(const std::string& lines) {
        const platform::Status played = app::ScenarioRunner(m_game->engine).Run(lines, "cameras");
        ASSERT_TRUE(played.IsOk()) << played.Message();
    }

    [[nodiscard]] std::string Seen() const {
        const platform::Camera* camera = platform::Camera::Current(m_game->engine);
        return camera == nullptr ? "none" : camera->GetSceneObject().GetName();
    }

    [[nodiscard]] platform::SceneObject& Object(const char* name) const {
        platform::SceneObject* object = m_game->engine.Find(name);
        EXPECT_NE(object, nullptr) << name;
        return *object;
    }

    // Where a world point appears in the window's view, or far off screen when behind it.
    [[nodiscard]] glm::vec2 OnScreen(const glm::vec3& world) const {
        return ChooseViewCamera(m_game->engine).ToScreen(world, kScreen).value_or(glm::vec2(-1e6f));
    }

    [[nodiscard]] bool InView(const glm::vec3& world) const {
        const glm::vec2 at = OnScreen(world);
        return at.x > 0.0f && at.x < kScreen.x && at.y > 0.0f && at.y < kScreen.y;
    }

    [[nodiscard]] glm::vec3 PlayersChest() const {
        return Object("Player").GetTransform().GetPosition() + glm::vec3(0.0f, 0.9f, 0.0f);
    }

    void ExpectPlayerAtTheCentre() const { EXPECT_LT(glm::distance(OnScreen(PlayersChest()), kScreen * 0.5f), 1.0f); }

    std::unique_ptr<testing::GameEngine> m_game;

private:
    int m_index = game::LevelManges::LevelindexS;
};

TEST_F(MissionCamerasTest, MissionOneOpensOnItsShotsAndGivesTheViewToTheCameraBehindThePlayer) {
    Play(0);
    EXPECT_EQ(Seen(), "OpeningCam");
    EXPECT_TRUE(InView(PlayersChest())) << "the player is in the opening's first shot";
    Run("wait 7.2\n");
    EXPECT_EQ(Seen(), "VirtualCam") << "the opening's second step";
    Run("wait 4.2\n");
    ASSERT_TRUE(Object("blast").IsShownInHierarchy());
    EXPECT_TRUE(InView(Object("blast").GetTransform().GetPosition())) << "the blast is in view";
    Run("call LevelManager.SkipCutscene1\nframes 1\n");
    EXPECT_EQ(Seen(), "MainCamera");
    ExpectPlayerAtTheCentre();

    // The look input turns the view round the player, who stays at its centre.
    auto* controller = m_game->engine.FindAnyComponent<platform::ThirdPersonController>();
    ASSERT_NE(controller, nullptr);
    const glm::vec3 before = Object("MainCamera").GetTransform().GetPosition();
    controller->cameraYaw += 90.0f;
    Run("frames 1\n");
    EXPECT_GT(glm::distance(Object("MainCamera").GetTransform().GetPosition(), before), 5.0f);
    ExpectPlayerAtTheCentre();

    // At the finish the finish camera takes over, though the on-foot camera stays shown.
    Run("move-to 5 0 -12\nwait 8\n");
    EXPECT_TRUE(Object("MainCamera").IsShownInHierarchy());
    EXPECT_EQ(Seen(), "CutCam");
}

TEST_F(MissionCamerasTest, GettingInAndOutOfTheCarPassesThroughItsShotToTheCarCameraAndBack) {
    Play(1);
    EXPECT_EQ(Seen(), "MainCamera");
    Run("move-to 35.5 0 -40\nwait 3\nclick CarEnter\nframes 1\n");
    EXPECT_EQ(Seen(), "AnimationCamera");
    EXPECT_TRUE(InView(Object("Car").GetTransform().GetPosition() + glm::vec3(0.0f, 1.0f, 0.0f)))
        << "the shot looks at the car";
    Run("wait 1\n");
    EXPECT_EQ(Seen(), "carCamera");
    // Already behind the car when it takes over, not flying in from where it was left.
    const glm::vec3 camera = Object("carCamera").GetTransform().GetPosition();
    EXPECT_NEAR(glm::distance(camera, Object("Car").GetTransform().GetPosition()), std::hypot(7.0f, 3.0f), 0.5f);
    Run("drive 1 0\nwait 2\nbrake\nwait 1\nclick CarExit\nframes 1\n");
    EXPECT_EQ(Seen(), "AnimationCamera");
    Run("wait 1\n");
    EXPECT_EQ(Seen(), "MainCamera");
    ExpectPlayerAtTheCentre();

    // Getting in and out at once: both shots run, and the camera shown by the one that ends last
    // keeps the view, though both game cameras are left shown.
    Run("call CarEnterExit.CarEnter\ncall CarEnterExit.CarExit\nwait 1.1\n");
    EXPECT_TRUE(Object("carCamera").IsShownInHierarchy());
    EXPECT_EQ(Seen(), "MainCamera") << "the way out ended last";
    Run("call CarEnterExit.CarExit\ncall CarEnterExit.CarEnter\nwait 1.1\n");
    EXPECT_TRUE(Object("MainCamera").IsShownInHierarchy());
    EXPECT_EQ(Seen(), "carCamera") << "the way in ended last";
}

TEST_F(MissionCamerasTest, TheGuardsCutSceneShowsItsTwoCamerasInTurnThenThePlayer) {
    Play(4);
    EXPECT_EQ(Seen(), "cam2");
    Run("wait 6.1\n");
    EXPECT_EQ(Seen(), "cam1");
    EXPECT_LT(glm::distance(Object("cam1").GetTransform().GetPosition(), glm::vec3(35.0f, 6.0f, -35.0f)), 1e-3f)
        << "placed at its target point when shown";
    EXPECT_TRUE(InView(Object("Guard1").GetTransform().GetPosition())) << "the guards are in view";
    Run("wait 7\n");
    EXPECT_EQ(Seen(), "MainCamera");
    ExpectPlayerAtTheCentre();
}

TEST_F(MissionCamerasTest, TheHarbourIntroCirclesThePlayerUntilItIsSkipped) {
    Play(6);
    EXPECT_EQ(Seen(), "IntroCam");
    const glm::vec3 first = Object("IntroCam").GetTransform().GetPosition();
    Run("wait 5\n");
    EXPECT_GT(glm::distance(Object("IntroCam").GetTransform().GetPosition(), first), 2.0f);
    EXPECT_TRUE(InView(PlayersChest())) << "the player stays in view";
    Run("click SkipButton\nframes 1\n");
    EXPECT_EQ(Seen(), "MainCamera");
    ExpectPlayerAtTheCentre();
}

} // namespace
} // namespace kestrel::frontend
