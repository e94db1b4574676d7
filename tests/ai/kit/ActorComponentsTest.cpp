// Characters and covers placed in scene data: their fields and patrol route, the registry, and a
// cover whose box sits on a child object.

#include "ai/kit/ActorComponents.h"

#include "ai/kit/KitActor.h"
#include "ai/kit/KitCover.h"
#include "ai/kit/KitScene.h"
#include "platform/core/SceneObject.h"

#include <gtest/gtest.h>

namespace kestrel::ai {
namespace {

// Loads a small level from JSON text and reads it back through the kit's components and lookups.
// The test loads the scene, lets the engine settle, and only then finds objects by name and asks
// their components for the values given in the text. Covers refer to each other as "@" plus the
// other object's id. The wall names the crate before the crate appears in the text, and the crate
// names the wall, so the joins cannot rest on the order of the objects.
constexpr const char* kScene = R"({ "objects": [
  { "name": "Guard", "layer": 8, "position": [1, 0, 2], "components": [
      { "type": "CapsuleCollider", "fields": { "radius": 0.4, "height": 1.8, "center": [0, 0.9, 0] } },
      { "type": "CharacterMotor" },
      { "type": "Waypoints", "fields": { "Points": [ { "Position": [1, 0, 5], "Run": true, "Pause": 2 },
                                                     { "Position": [-3, 0, 2] } ] } },
      { "type": "Actor", "fields": { "Side": 2, "IsAggressive": false } } ] },
  { "name": "Wall", "id": "wall", "position": [0, 0, 6], "rotation": [0, 180, 0], "components": [
      { "type": "Cover", "fields": { "OpenLeft": true, "RightAdjacent": "@crate" } } ],
    "children": [ { "name": "Box", "layer": 9, "components": [
      { "type": "BoxCollider", "fields": { "size": [4, 2, 0.5], "center": [0, 1, 0], "isTrigger": true } } ] } ] },
  { "name": "Crate", "id": "crate", "layer": 9, "position": [4, 0, 6], "components": [
      { "type": "BoxCollider", "fields": { "size": [1, 1, 1], "center": [0, 0.5, 0] } },
      { "type": "Cover", "fields": { "LeftAdjacent": "@wall" } } ] }
] })";

TEST(ActorComponentsTest, SceneDataPlacesCharactersAndJoinedCovers) {
    testing::KitScene scene(kScene);
    ASSERT_TRUE(scene.Load());
    platform::Engine& engine = scene.engine;
    kit::ActorKit& actorKit = *scene.kit;
    engine.Settle();

    platform::SceneObject* guard = engine.Find("Guard");
    ASSERT_NE(guard, nullptr);
    auto* actor = guard->FindComponent<kit::Actor>();
    ASSERT_NE(actor, nullptr);
    EXPECT_EQ(actor->Side(), 2);
    EXPECT_FALSE(actor->IsAggressive);
    EXPECT_NE(actor->Motor(), nullptr);
    const std::span<const platform::Waypoint> route = actor->Waypoints();
    ASSERT_EQ(route.size(), 2u);
    EXPECT_EQ(route[0].Position, glm::vec3(1.0f, 0.0f, 5.0f));
    EXPECT_TRUE(route[0].Run);
    EXPECT_EQ(route[0].Pause, 2.0f);
    EXPECT_EQ(route[1].Position, glm::vec3(-3.0f, 0.0f, 2.0f));
    // The second waypoint leaves Run out of the data, so it must read as false and not take over
    // the first one's true.
    EXPECT_FALSE(route[1].Run);
    EXPECT_EQ(actorKit.Registry().List().size(), 1u);
    // The guard stands at (1, 0, 2), about 2.24 from the origin and so inside the radius of 3.
    // With nullptr nobody is ignored.
    EXPECT_EQ(actorKit.Queries().FindActors(glm::vec3(0.0f), 3.0f, nullptr), 1);

    auto* wall = engine.Find("Wall")->FindComponent<kit::Cover>();
    auto* crate = engine.Find("Crate")->FindComponent<kit::Cover>();
    ASSERT_NE(wall, nullptr);
    ASSERT_NE(crate, nullptr);
    EXPECT_TRUE(wall->OpenLeft());
    EXPECT_FALSE(wall->OpenRight());
    EXPECT_TRUE(wall->RightAdjacent() == KitRef<Cover>(crate));
    EXPECT_TRUE(crate->LeftAdjacent() == KitRef<Cover>(wall));
    // The wall object has no collider of its own, so its extent comes from the child's box: y from
    // 0 to 2, and z from 5.75 to 6.25 around the wall's 6.
    EXPECT_TRUE(wall->IsTall());
    // Turned to face -z: its standing face is the one toward +z.
    EXPECT_NEAR(wall->ClosestPointTo({0.0f, 0.0f, 10.0f}, 0.0f, 0.0f).z, 6.25f, 1e-4f);

    // The wall's box is on its child: the overlap finds the child, the search finds the wall.
    const int found = actorKit.Scene().OverlapCovers({0.0f, 1.0f, 6.0f}, 0.5f);
    // The crate's box starts at x = 3.5, out of reach of a 0.5 radius around x = 0. The count is
    // asserted because the first collider is read next.
    ASSERT_EQ(found, 1);
    EXPECT_TRUE(actorKit.Covers().GetCover(actorKit.Scene().Colliders()[0]) == KitRef<Cover>(wall));
}

} // namespace
} // namespace kestrel::ai
