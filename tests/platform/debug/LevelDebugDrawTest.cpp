/*
 * Draws a generated city level, its navigation mesh and a path into one top-down picture, then
 * counts the shapes in the resulting SVG text. Each kind of source has its own element, so the
 * counts show that nothing was dropped or drawn twice. A second, empty picture checks how world
 * positions map to the page.
 */
#include "platform/debug/LevelDebugDraw.h"

#include "platform/debug/TopDownPicture.h"
#include "platform/level/CityTestLevel.h"
#include "platform/navigation/NavMesh.h"
#include "platform/physics/PhysicsWorld.h"

#include <gtest/gtest.h>
#include <string>

namespace kestrel::platform {
namespace {

std::size_t CountOf(const std::string& text, const std::string& word) {
    std::size_t count = 0;
    for (auto at = text.find(word); at != std::string::npos; at = text.find(word, at + 1)) {
        ++count;
    }
    return count;
}

TEST(LevelDebugDrawTest, PictureHoldsEveryPolygonColliderAndPathCorner) {
    const CityTestLevel level = CityTestLevel::Generate(3, 60.0f);
    PhysicsWorld world;
    level.AddTo(world, 0);
    ColliderDef zone;
    // The level's boxes become polygons; this trigger sphere is the one collider that gives a
    // circle.
    zone.shape = ColliderShape::Sphere(2.0f);
    zone.isTrigger = true;
    world.CreateCollider(zone);
    NavMesh mesh;
    ASSERT_TRUE(mesh.Build(level.NavInput(), NavMeshSettings{}));

    TopDownPicture picture(-30, -30, 30, 30, 600);
    DrawColliders(picture, world);
    DrawNavMesh(picture, mesh);
    const glm::vec3 corners[] = {{-25, 0, -25}, {0, 0, -25}, {0, 0, 0}};
    DrawPath(picture, corners);
    const std::string svg = picture.ToSvg();

    // Searching backwards from position 0 can only match at the very start.
    EXPECT_EQ(svg.rfind("<svg", 0), 0u);
    EXPECT_EQ(CountOf(svg, "<polygon"), level.boxes.size() + mesh.PolygonCount());
    // One circle for the sphere and one for each of the three path corners.
    EXPECT_EQ(CountOf(svg, "<circle"), 1u + 3u);
    EXPECT_EQ(CountOf(svg, "<polyline"), 1u);
    // World (-30, 30) is the top left corner; z grows up the page.
    TopDownPicture corner(-30, -30, 30, 30, 600);
    corner.AddCircle({-30, 0, 30}, 1.0f, "#000000", "none");
    EXPECT_NE(corner.ToSvg().find("cx=\"0.0\" cy=\"0.0\""), std::string::npos);
}

} // namespace
} // namespace kestrel::platform
