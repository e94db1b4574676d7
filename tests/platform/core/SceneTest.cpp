// A scene's list of objects: creation order kept through destruction, persistence and new objects.

#include "platform/core/Scene.h"

#include "platform/core/Engine.h"
#include "support/TestEngine.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace kestrel::platform {
namespace {

std::vector<std::string> Names(const Scene& scene) {
    std::vector<std::string> names;
    for (const auto& object : scene.Objects()) {
        names.push_back(object->GetName());
    }
    return names;
}

// Releasing an object used to search and close up the whole list each time, so destroying a scene
// object by object cost the square of its size. The list now closes up once after a batch; what it
// holds, in what order, and what references read must stay as they were.
TEST(Scene, DestroyingObjectsInABatchKeepsTheOrderOfTheRest) {
    Engine engine(testing::QuietSettings());
    std::vector<Ref<SceneObject>> made;
    for (int i = 0; i < 6; ++i) {
        // Appended rather than concatenated: g++ 12 at -O3 sees a false overlap in "o" + text.
        std::string name = "o";
        name += std::to_string(i);
        made.emplace_back(&engine.CreateObject(name));
    }
    SceneObject& child = engine.CreateObject("child", &made[4]->GetTransform());
    Scene& scene = engine.GetActiveScene();
    for (const int i : {1, 4, 0}) {
        engine.Destroy(*made[static_cast<std::size_t>(i)]);
    }
    const Ref<SceneObject> childRef(&child);
    engine.Settle();
    EXPECT_EQ(Names(scene), (std::vector<std::string>{"o2", "o3", "o5"}));
    EXPECT_FALSE(made[0] || made[1] || made[4] || childRef);

    engine.CreateObject("o6");
    engine.MakePersistent(*made[3]);
    EXPECT_EQ(Names(scene), (std::vector<std::string>{"o2", "o5", "o6"}));
    EXPECT_EQ(scene.FindByPath("o5"), made[5].Get());
    engine.Destroy(*made[2]);
    engine.Settle();
    EXPECT_EQ(Names(scene), (std::vector<std::string>{"o5", "o6"}));
    EXPECT_EQ(engine.Find("o3"), made[3].Get()); // in the persistent scene now
}

} // namespace
} // namespace kestrel::platform
