// The camera orbit, the showcase turn and the rain sky.
#include "game/CameraRotate.h"
#include "game/SkyboxChanger.h"
#include "game/rotateGun.h"
#include "platform/assets/Material.h"
#include "platform/core/Engine.h"
#include "platform/core/Input.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/render/SkySettings.h"
#include "support/TestEngine.h"

#include <cmath>
#include <glm/gtc/quaternion.hpp>
#include <gtest/gtest.h>

namespace kestrel::game {
namespace {

using platform::SceneObject;

// The camera's bearing seen from the character, in degrees about the vertical axis.
float Bearing(const SceneObject& camera, glm::vec3 centre) {
    // With atan2(x, z) the bearing is 0 at +z and 90 at +x. Behind the character, at -z, it is 180
    // or -180 depending on the sign of a tiny x, and height plays no part.
    const glm::vec3 offset = camera.GetTransform().GetPosition() - centre;
    return glm::degrees(std::atan2(offset.x, offset.z));
}

TEST(CameraRotateTest, TurnsOneHundredTwentyDegreesASecondAndStopsAtThreeSeconds) {
    // 8 frames a second: the summed frame times reach 3 s exactly at the 24th frame.
    platform::Engine engine{testing::QuietSettings(8.0)};
    SceneObject& hero = engine.CreateObject("Hero");
    hero.GetTransform().SetPosition({1, 0, 1});
    SceneObject& camera = engine.CreateObject("Camera");
    auto& orbit = camera.AddComponent<CameraRotate>();
    orbit.player = &hero;
    const glm::vec3 centre(1, 0, 1);

    // At 120° a second and 8 frames a second each frame turns 15°.
    engine.Step(); // start: placed behind, and the first frame's turn of 15°
    EXPECT_FLOAT_EQ(orbit.rotationSpeed, 120.0f);
    EXPECT_TRUE(orbit.isRotating);
    // The orbit keeps the camera 2 m up and 5 m away measured on the ground.
    EXPECT_NEAR(camera.GetTransform().GetPosition().y, 2.0f, 1e-5f);
    EXPECT_NEAR(
        glm::length(glm::vec2(camera.GetTransform().GetPosition().x - 1, camera.GetTransform().GetPosition().z - 1)),
        5.0f, 1e-4f);
    EXPECT_NEAR(Bearing(camera, centre), -165.0f, 1e-3f); // from -180 (behind), turning
    engine.RunFrames(7);                                  // 1 s
    // Eight frames in total make 8 × 15 = 120°, and -180 + 120 = -60.
    EXPECT_NEAR(Bearing(camera, centre), -60.0f, 1e-3f);
    const glm::vec3 look = camera.GetTransform().Forward();
    // The camera looks at a point 2 m above the character's feet. A dot product of 1 between unit
    // vectors means the same direction.
    const glm::vec3 toHead = glm::normalize(centre + glm::vec3(0, 2, 0) - camera.GetTransform().GetPosition());
    EXPECT_NEAR(glm::dot(look, toHead), 1.0f, 1e-5f);

    // 8 + 16 = 24 frames turn 24 × 15 = 360°, so the camera is back behind the character. The
    // absolute value accepts either sign of 180.
    engine.RunFrames(16); // 3 s: the turn is complete
    EXPECT_NEAR(std::fabs(Bearing(camera, centre)), 180.0f, 1e-2f);
    engine.Step(); // the routine sees 3 s reached and stops
    EXPECT_FALSE(orbit.isRotating);
    // Compared exactly and not within a tolerance: once stopped, the camera must not be moved at
    // all.
    const glm::vec3 rest = camera.GetTransform().GetPosition();
    engine.RunFrames(8);
    EXPECT_EQ(camera.GetTransform().GetPosition(), rest);
}

TEST(RotateGunTest, TurnsOnItsOwnWithoutATouchAndFollowsAHorizontalDrag) {
    platform::Engine engine{testing::QuietSettings()};
    SceneObject& model = engine.CreateObject("Gun");
    model.GetTransform().SetEulerAngles({20, 0, 0}); // tilted: own and world vertical axes differ
    model.AddComponent<rotateGun>();
    engine.Step();
    const glm::quat afterOne = model.GetTransform().GetRotation();
    // The factor on the right turns about the model's own axis, by 0.5° in a frame. The drag below
    // is on the left and so turns about the world axis; the tilt keeps the two from giving the
    // same result.
    EXPECT_NEAR(glm::dot(afterOne, platform::Transform::QuatFromEuler({20, 0, 0}) *
                                       glm::angleAxis(glm::radians(0.5f), glm::vec3(0, 1, 0))),
                1.0f, 1e-6f);

    // One touch phase and the turn expected from it in a single frame.
    struct Case {
        platform::TouchPhase Phase;
        float Turn; // degrees about the world vertical axis
    };
    // Ten pixels to the right give -1°, so a tenth of a degree a pixel with the sign reversed; the
    // 3 vertical pixels have no effect. The other phases expect 0 and not 0.5, so a touch also
    // holds back the automatic turn.
    for (const Case& c : {Case{platform::TouchPhase::Moved, -1.0f}, Case{platform::TouchPhase::Stationary, 0.0f},
                          Case{platform::TouchPhase::Began, 0.0f}, Case{platform::TouchPhase::Ended, 0.0f}}) {
        // Read again for each case, as the model keeps the turn from the case before.
        const glm::quat before = model.GetTransform().GetRotation();
        platform::Touch touch;
        touch.Phase = c.Phase;
        touch.DeltaPosition = {10.0f, 3.0f}; // 10 pixels to the right
        engine.GetInput().QueueTouch(touch);
        engine.Step();
        const glm::quat expected = glm::angleAxis(glm::radians(c.Turn), glm::vec3(0, 1, 0)) * before;
        // A quaternion and its negative are the same rotation, so the sign of the dot product is
        // dropped.
        EXPECT_NEAR(std::fabs(glm::dot(model.GetTransform().GetRotation(), expected)), 1.0f, 1e-6f)
            << static_cast<int>(c.Phase);
    }
}

TEST(SkyboxChangerTest, SwitchesToRainWithAndWithoutASkyMaterial) {
    for (const bool withMaterial : {true, false}) {
        // A new engine for each round, so that the sky and its update count start afresh.
        platform::Engine engine{testing::QuietSettings()};
        platform::Material rain{"material/rain_sky"};
        rain.SetColor({0.3f, 0.3f, 0.4f, 1.0f});
        SceneObject& sun = engine.CreateObject("Directional Light");
        SceneObject& drops1 = engine.CreateObject("Rain1");
        SceneObject& drops2 = engine.CreateObject("Rain2");
        SceneObject& drops3 = engine.CreateObject("Rain3");
        for (SceneObject* drops : {&drops1, &drops2, &drops3}) {
            // Hidden first, so that being shown later proves the change.
            drops->SetShown(false);
        }
        auto& changer = engine.CreateObject("Weather").AddComponent<SkyboxChanger>();
        if (withMaterial) {
            changer.skyboxMaterial = platform::Ref<platform::Material>(&rain);
        }
        // The fields are filled after the component was added to a shown object, so the switch has
        // to wait for the step and not happen on creation.
        changer.Directionlight = &sun;
        changer.Rain1 = &drops1;
        changer.Rain2 = &drops2;
        changer.Rain3 = &drops3;
        engine.Step();
        EXPECT_FALSE(sun.IsShownSelf());
        EXPECT_TRUE(drops1.IsShownSelf() && drops2.IsShownSelf() && drops3.IsShownSelf());
        platform::SkySettings& sky = platform::SkySettings::ForActiveScene(engine);
        EXPECT_EQ(sky.skyMaterial.Get() != nullptr, withMaterial);
        // The material brings one refresh of the environment and gives its colour to the ambient
        // light. Without it the sun still goes off and the rain still shows, but no refresh takes
        // place.
        EXPECT_EQ(sky.GetEnvironmentUpdates(), withMaterial ? 1u : 0u);
        if (withMaterial) {
            EXPECT_EQ(sky.ambientLight, glm::vec4(0.3f, 0.3f, 0.4f, 1.0f));
        }
    }
}

} // namespace
} // namespace kestrel::game
