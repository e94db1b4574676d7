/*
 * Checks that a character's movement and hits turn into step, landing and hit effects. The test
 * moves the walker's transform by hand and runs a frame after each move, so CharacterEffects has
 * to work out walking, falling and landing from the change in position. The copies it spawns are
 * counted in the process-wide EffectPool, which is emptied before and after.
 */
#include "effects/CharacterEffects.h"

#include "effects/EffectPool.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/kit/Hit.h"
#include "support/TestEngine.h"

#include <gtest/gtest.h>

namespace kestrel::effects {
namespace {

using platform::SceneObject;

class CharacterEffectsTest : public ::testing::Test {
protected:
    CharacterEffectsTest() {
        EffectPool::Shared().Clear();
        for (SceneObject* effect : {&step, &land, &hit}) {
            effect->SetShown(false);
        }
        effects.step = &step;
        effects.land = &land;
        effects.hit = &hit;
        engine.Step();
    }
    ~CharacterEffectsTest() override { EffectPool::Shared().Clear(); }

    // Active copies equal all copies spawned only while a test stays under their three-second
    // life; this one runs 28 frames, less than half a second.
    std::size_t Shown(const SceneObject& effect) { return EffectPool::Shared().StorageOf(effect).Active.size(); }

    platform::Engine engine{testing::QuietSettings()};
    SceneObject& step = engine.CreateObject("Step");
    SceneObject& land = engine.CreateObject("Land");
    SceneObject& hit = engine.CreateObject("Hit");
    SceneObject& walker = engine.CreateObject("Walker");
    CharacterEffects& effects = walker.AddComponent<CharacterEffects>();
};

TEST_F(CharacterEffectsTest, AStepEveryStepDistanceOnTheGroundAndALandingAfterAFall) {
    for (int frame = 0; frame < 16; ++frame) { // 0.1 m a frame: 1.6 m, two steps of 0.8 m
        walker.GetTransform().Translate({0.1f, 0.0f, 0.0f});
        engine.Step();
    }
    EXPECT_EQ(Shown(step), 2u);
    EXPECT_EQ(Shown(land), 0u);

    for (int frame = 0; frame < 10; ++frame) { // falling at 6 m/s, sideways too: no steps
        walker.GetTransform().Translate({0.1f, -0.1f, 0.0f});
        engine.Step();
    }
    // The fall also covered 1 m sideways, more than one step distance, so an unchanged count shows
    // that movement in the air isn't counted.
    EXPECT_EQ(Shown(step), 2u);
    engine.Step(); // standing again
    EXPECT_EQ(Shown(land), 1u);

    platform::Hit struck;
    struck.Position = {1, 2, 3};
    effects.OnHit(struck);
    ASSERT_EQ(Shown(hit), 1u);
    EXPECT_EQ(EffectPool::Shared().StorageOf(hit).Active.back().Object->GetTransform().GetPosition(),
              glm::vec3(1, 2, 3));
    effects.OnDead(); // no death template: nothing, quietly
}

} // namespace
} // namespace kestrel::effects
