/*
 * Checks how effect copies are spawned, aged, hidden and used again. BaseEffects makes copies of a
 * template object and records them in EffectPool, which keeps two lists per template: Active for
 * copies on show and Old for hidden ones ready for reuse. A copy moves from Active to Old after
 * three seconds or when its template is disabled, and the next spawn takes the last one in Old
 * before making a new one. The pool is shared by the whole process, so the fixture empties it
 * around each test. The tests run frames and then read both the lists and the scene.
 */
#include "effects/BaseEffects.h"

#include "effects/EffectPool.h"
#include "effects/GunEffects.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/kit/Gun.h"
#include "support/TestEngine.h"

#include <gtest/gtest.h>
#include <vector>

namespace kestrel::effects {
namespace {

using platform::Ref;
using platform::SceneObject;

// 4 frames a second keeps the summed frame times exact: 3 s is 12 frames.
class BaseEffectsTest : public ::testing::Test {
protected:
    // The members are already built when this body runs, so the template exists and can be hidden.
    // From then on, only copies are on show.
    BaseEffectsTest() {
        EffectPool::Shared().Clear();
        flash.SetShown(false);
    }
    // Runs before the members are destroyed, so the pool lets go of its entries while the engine
    // that owns the objects still exists.
    ~BaseEffectsTest() override { EffectPool::Shared().Clear(); }

    // The cast cuts off the fraction, so the added half rounds to the nearest frame: 2.75 s gives
    // 11.5 and runs 11 frames.
    void RunSeconds(double seconds) { engine.RunFrames(static_cast<std::uint64_t>(seconds * 4.0 + 0.5)); }
    InstanceStorage& Pool() { return EffectPool::Shared().StorageOf(flash); }
    // Copies carry the name of their template, so the template itself is left out by address.
    // Hidden copies are counted too, which lets a test tell reuse from a new copy.
    [[nodiscard]] std::size_t CopiesMade() {
        std::size_t count = 0;
        for (const auto& object : engine.GetActiveScene().Objects()) {
            count += object->GetName() == "Flash" && object.get() != &flash ? 1 : 0;
        }
        return count;
    }

    // The references below are initialised from the engine in declaration order, so it has to stay
    // first.
    platform::Engine engine{testing::QuietSettings(4.0)};
    SceneObject& flash = engine.CreateObject("Flash");
    BaseEffects& effects = engine.CreateObject("Effects").AddComponent<BaseEffects>();
};

TEST_F(BaseEffectsTest, CopiesLiveThreeSecondsAndTheLastPooledIsReusedFirst) {
    engine.Step();
    effects.Instantiate(&flash, {1, 0, 0});
    // A new spawn goes to the back of Active, and the tests rely on this to get hold of the copy
    // just made.
    SceneObject* first = Pool().Active.back().Object.Get();
    RunSeconds(1.0);
    effects.Instantiate(&flash, {2, 0, 0});
    SceneObject* second = Pool().Active.back().Object.Get();
    ASSERT_NE(first, second);

    RunSeconds(2.0); // 3 s after the first
    EXPECT_FALSE(first->IsShownSelf());
    EXPECT_TRUE(second->IsShownSelf());
    RunSeconds(1.0); // 3 s after the second
    EXPECT_FALSE(second->IsShownSelf());
    EXPECT_EQ(Pool().Old.size(), 2u);

    RunSeconds(1.0); // at 5 s
    effects.Instantiate(&flash, {3, 0, 0});
    // Old holds the first copy and then the second, as they expired at 3 s and 4 s. Taking from
    // the back brings the second one into view again and leaves the first hidden.
    EXPECT_TRUE(second->IsShownSelf());
    EXPECT_EQ(second->GetTransform().GetPosition(), glm::vec3(3, 0, 0));
    EXPECT_FALSE(first->IsShownSelf());
    EXPECT_EQ(CopiesMade(), 2u);

    // The reused copy gets a full three seconds from its new start.
    RunSeconds(2.75);
    // Eleven frames old here, so still shown; the twelfth frame brings it to 3 s.
    EXPECT_TRUE(second->IsShownSelf());
    RunSeconds(0.25);
    EXPECT_FALSE(second->IsShownSelf());
}

TEST_F(BaseEffectsTest, TenComponentsAgeThePoolOncePerFrame) {
    for (int i = 0; i < 9; ++i) {
        engine.CreateObject("More effects").AddComponent<BaseEffects>();
    }
    engine.Step();
    effects.Instantiate(&flash, {0, 0, 0});
    engine.RunFrames(5);
    // Five frames of 0.25 s. If each of the ten components aged the pool, the copy would pass
    // three seconds in the second frame and be gone from Active.
    EXPECT_FLOAT_EQ(Pool().Active.back().Age, 1.25f);
    EXPECT_EQ(EffectPool::Shared().AgedFrame(), engine.GetTime().FrameCount());
}

// The pool is the process's, the frame count each engine's: an engine made after another one had
// run longer used to age nothing until its count caught up, so every spawn made a new copy.
TEST_F(BaseEffectsTest, AnEngineMadeAfterALongerRunStillAgesAndReusesCopies) {
    // Puts the frame last aged by the pool far ahead of the second engine, which ends this test at
    // frame 13 and so never catches up with 40.
    engine.RunFrames(40);
    platform::Engine later{testing::QuietSettings(4.0)};
    SceneObject& laterFlash = later.CreateObject("Flash");
    laterFlash.SetShown(false);
    auto& laterEffects = later.CreateObject("Effects").AddComponent<BaseEffects>();
    later.Step();
    laterEffects.Instantiate(&laterFlash, {0, 0, 0});
    SceneObject* copy = EffectPool::Shared().StorageOf(laterFlash).Active.back().Object.Get();
    later.RunFrames(12); // 3 s
    EXPECT_FALSE(copy->IsShownSelf());
    laterEffects.Instantiate(&laterFlash, {1, 0, 0});
    EXPECT_EQ(EffectPool::Shared().StorageOf(laterFlash).Active.back().Object.Get(), copy);
}

TEST_F(BaseEffectsTest, DelayedSpawnOfAComponentDisabledMeanwhileNeverShows) {
    engine.Step();
    // Due after two frames; the component is disabled after the first, while the spawn is still
    // pending.
    effects.InstantiateIn(0.5f, &flash, {0, 0, 0});
    EXPECT_EQ(effects.PendingSpawnCount(), 1u);
    RunSeconds(0.25);
    effects.SetEnabled(false);
    RunSeconds(1.0);
    EXPECT_EQ(CopiesMade(), 0u);
    EXPECT_EQ(effects.PendingSpawnCount(), 0u);

    // A spawn that is let run appears after its delay and is then tidied from the list.
    effects.SetEnabled(true);
    effects.InstantiateIn(0.5f, &flash, {0, 0, 0});
    RunSeconds(0.25);
    EXPECT_EQ(CopiesMade(), 0u);
    RunSeconds(0.25);
    EXPECT_EQ(CopiesMade(), 1u);
    engine.Step();
    EXPECT_EQ(effects.PendingSpawnCount(), 0u);
}

TEST_F(BaseEffectsTest, CopyShownUnderAParentIsDetachedWhenReusedInTheWorld) {
    SceneObject& gun = engine.CreateObject("Gun");
    gun.GetTransform().SetPosition({10, 0, 0});
    engine.Step();
    effects.InstantiateLocal(&flash, &gun.GetTransform(), {0, 0, 1}, glm::quat(1, 0, 0, 0));
    SceneObject* copy = Pool().Active.back().Object.Get();
    EXPECT_EQ(copy->GetTransform().GetParent(), &gun.GetTransform());
    // The offset is local to the gun, so (0, 0, 1) under a gun at x = 10 gives (10, 0, 1) in the
    // world.
    EXPECT_EQ(copy->GetTransform().GetPosition(), glm::vec3(10, 0, 1));

    RunSeconds(3.0);
    effects.Instantiate(&flash, {0, 5, 0});
    EXPECT_EQ(Pool().Active.back().Object.Get(), copy);
    // A copy still attached to the gun would follow its later moves, so reuse in the world has to
    // clear the parent as well as set the position.
    EXPECT_EQ(copy->GetTransform().GetParent(), nullptr);
    EXPECT_EQ(copy->GetTransform().GetPosition(), glm::vec3(0, 5, 0));
}

TEST_F(BaseEffectsTest, DisableSwitchesEveryActiveCopyOffAndMakesThemReusable) {
    engine.Step();
    effects.Instantiate(&flash, {0, 0, 0});
    effects.Instantiate(&flash, {1, 0, 0});
    // Takes the template, not a component, and retires the copies at once without waiting for
    // their three seconds.
    BaseEffects::Disable(&flash);
    EXPECT_TRUE(Pool().Active.empty());
    ASSERT_EQ(Pool().Old.size(), 2u);
    for (const Instance& entry : Pool().Old) {
        EXPECT_FALSE(entry.Object->IsShownSelf());
    }
    effects.Instantiate(&flash, {0, 0, 0});
    effects.Instantiate(&flash, {0, 0, 0});
    EXPECT_EQ(CopiesMade(), 2u);

    // A template never used, and none, are quiet.
    SceneObject& unused = engine.CreateObject("Unused");
    BaseEffects::Disable(&unused);
    effects.Instantiate(nullptr, {0, 0, 0});
    // Only flash has storage: neither disabling an unused template nor spawning from null may add
    // an entry.
    EXPECT_EQ(EffectPool::Shared().StorageCount(), 1u);
}

TEST_F(BaseEffectsTest, CopiesDestroyedFromOutsideAreDroppedAndNotReused) {
    engine.Step();
    effects.Instantiate(&flash, {0, 0, 0});
    RunSeconds(3.0);
    ASSERT_EQ(Pool().Old.size(), 1u);
    engine.Destroy(*Pool().Old.back().Object);
    engine.Settle();
    // The pool drops the entry for the destroyed object during this frame. The spawn after it then
    // makes a fresh copy, and the count is 1 because the destroyed one has left the scene.
    engine.Step();
    EXPECT_TRUE(Pool().Old.empty());
    effects.Instantiate(&flash, {0, 0, 0});
    EXPECT_EQ(CopiesMade(), 1u);
    EXPECT_TRUE(Pool().Active.back().Object->IsShownSelf());
}

TEST_F(BaseEffectsTest, GunShowsAFlashPerShotAndAClickWhenEmpty) {
    SceneObject& click = engine.CreateObject("Click");
    click.SetShown(false);
    SceneObject& pistol = engine.CreateObject("Pistol");
    auto& gun = pistol.AddComponent<platform::Gun>();
    gun.loadedBullets = 1;
    auto& gunEffects = pistol.AddComponent<GunEffects>();
    gunEffects.fire = &flash;
    gunEffects.emptyFire = &click;
    SceneObject& shooter = engine.CreateObject("Shooter");
    engine.Step();

    EXPECT_TRUE(gun.Fire(shooter, {0, 1, 0}, {0, 0, 1}));
    RunSeconds(1.0);
    // The single bullet went with the first shot, so this one returns false and shows the click.
    // The flash, one second old, is still active when both lists are checked.
    EXPECT_FALSE(gun.Fire(shooter, {0, 1, 0}, {0, 0, 1}));
    EXPECT_EQ(EffectPool::Shared().StorageOf(flash).Active.size(), 1u);
    EXPECT_EQ(EffectPool::Shared().StorageOf(click).Active.size(), 1u);

    // Putting the gun's effects away switches its flash off at once.
    gunEffects.SetEnabled(false);
    EXPECT_TRUE(EffectPool::Shared().StorageOf(flash).Active.empty());
}

} // namespace
} // namespace kestrel::effects
