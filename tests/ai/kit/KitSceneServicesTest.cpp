// kit::SceneServices on a real engine: showing, hiding and copying scene objects, a one-shot sound
// that cleans up after itself, animator parameters and the log.

#include "ai/kit/KitSceneServices.h"

#include "ai/kit/KitScene.h"
#include "platform/assets/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/SceneObject.h"
#include "platform/render/Animator.h"

#include <gtest/gtest.h>

namespace kestrel::ai::kit {
namespace {

// Runs the services that an ActorKit hands out against a loaded scene with one crate, and checks
// the results in the engine itself: objects found by name, transforms, animator parameters, log
// lines. The constructor loads the scene and takes a handle to the crate; the tests then pass that
// handle, an empty one or one of their own to the services. Each test gets a fresh fixture, so
// what one test hides, copies or adds is not there for the next.
class KitSceneServicesTest : public ::testing::Test {
protected:
    KitSceneServicesTest()
        : scene(R"({ "objects": [ { "name": "Crate", "position": [1, 0, 2], "children": [ { "name": "Lid" } ] } ] })") {
        // EXPECT rather than ASSERT, because a fatal assertion returns from its function and
        // cannot be used in a constructor.
        EXPECT_TRUE(scene.Load().IsOk());
        scene.engine.Settle();
        crate = ObjectRef(scene.engine.Find("Crate"));
    }

    testing::KitScene scene;
    ObjectRef crate;
    // Bound before the constructor body loads the scene, so it relies on scene being declared
    // above it and on KitScene installing the kit in its own constructor.
    SceneServices& services = scene.kit->Services();
};

TEST_F(KitSceneServicesTest, ShowsHidesAndCopiesSceneObjectsOnly) {
    ASSERT_FALSE(crate.IsNone());
    EXPECT_TRUE(services.SetShown(crate, false));
    EXPECT_EQ(scene.engine.Find("Crate"), nullptr) << "hidden objects are not found";
    // Goes through the handle taken earlier, since a lookup by name no longer finds the hidden
    // crate.
    EXPECT_TRUE(services.SetShown(crate, true));
    EXPECT_NE(scene.engine.Find("Crate"), nullptr);
    EXPECT_FALSE(services.SetShown(ObjectRef(), true));

    const ObjectRef copy = services.CopyAt(crate, glm::vec3(5, 0, 5));
    // The cast gives null for an empty handle as well as for another kind of object, so the next
    // check covers both.
    const auto* copied = dynamic_cast<const platform::SceneObject*>(copy.Get());
    ASSERT_NE(copied, nullptr);
    EXPECT_NE(copy, crate);
    EXPECT_EQ(copied->GetTransform().GetPosition(), glm::vec3(5, 0, 5));
    EXPECT_NE(copied->GetTransform().Find("Lid"), nullptr);
    const auto* inPlace = dynamic_cast<const platform::SceneObject*>(services.Copy(crate).Get());
    ASSERT_NE(inPlace, nullptr);
    EXPECT_EQ(inPlace->GetTransform().GetPosition(), glm::vec3(1, 0, 2));
    EXPECT_TRUE(services.Copy(ObjectRef()).IsNone());
}

TEST_F(KitSceneServicesTest, SetsAnimatorParametersAndLogs) {
    auto& animator = scene.engine.Find("Crate")->AddComponent<platform::Animator>();
    const ObjectRef handle(&animator);
    services.SetAnimatorTrigger(handle, "Open");
    services.SetAnimatorBool(handle, "Locked", true);
    services.SetAnimatorFloat(handle, "Speed", 0.5f);
    EXPECT_TRUE(animator.GetTrigger("Open"));
    EXPECT_TRUE(animator.GetBool("Locked"));
    EXPECT_EQ(animator.GetFloat("Speed"), 0.5f);
    services.SetAnimatorTrigger(crate, "Open"); // not an animator: nothing

    services.LogInfo("crate opened");
    EXPECT_EQ(scene.engine.GetLog().Lines().back().Text, "crate opened");
}

TEST_F(KitSceneServicesTest, AOneShotSoundIsPlayedWhereAskedAndRemovedAfterTheClip) {
    platform::AudioClip clip("sounds/bang.wav", 0.5f);
    services.PlayClipAt(ObjectRef(&clip), glm::vec3(3, 0, 0), 0.8f);
    platform::SceneObject* speaker = scene.engine.Find("One-shot sound");
    ASSERT_NE(speaker, nullptr);
    EXPECT_EQ(speaker->GetTransform().GetPosition(), glm::vec3(3, 0, 0));
    EXPECT_EQ(speaker->FindComponent<platform::AudioSource>()->GetOneShotCount(), 1u);
    // Sixty frames must outlast the 0.5 s clip, which needs steps longer than about 8.3 ms. The
    // speaker is looked up by name afterwards because the pointer above may no longer be valid.
    scene.engine.RunFrames(60);
    EXPECT_EQ(scene.engine.Find("One-shot sound"), nullptr);
    // Comes after the first speaker is gone, so finding none shows that an empty clip creates
    // none.
    services.PlayClipAt(ObjectRef(), glm::vec3(0.0f), 1.0f);
    EXPECT_EQ(scene.engine.Find("One-shot sound"), nullptr);
}

} // namespace
} // namespace kestrel::ai::kit
