/*
 * Turns navigation polygons, colliders and paths into shapes in a TopDownPicture. The mesh and the
 * world are visited through callbacks that add each shape at once, so nothing is kept between
 * calls.
 */
#include "platform/debug/LevelDebugDraw.h"

#include "platform/debug/TopDownPicture.h"
#include "platform/navigation/NavMesh.h"
#include "platform/navigation/TopDownHull.h"
#include "platform/physics/PhysicsWorld.h"

#include <array>

namespace kestrel::platform {

namespace {

// Area colours: area 0 light blue, the others distinct.
constexpr std::array<const char*, 4> kAreaFill = {"#9cc8ff", "#ffd27f", "#b0f0a0", "#e0a8ff"};

} // namespace

void DrawNavMesh(TopDownPicture& picture, const NavMesh& mesh) {
    mesh.ForEachPolygon([&](std::span<const glm::vec3> corners, int area) {
        // The remainder keeps the index inside the table, so area 4 shares the colour of area 0.
        picture.AddPolygon(corners, kAreaFill[static_cast<std::size_t>(area) % kAreaFill.size()], "#3060c0", 0.8f);
    });
}

void DrawColliders(TopDownPicture& picture, const PhysicsWorld& world) {
    world.ForEachCollider([&](ColliderId, const ColliderShape& shape, glm::vec3 position, glm::quat rotation,
                              bool isTrigger, bool enabled) {
        const char* fill = isTrigger ? "#ff9020" : "#808080";
        // Disabled colliders are drawn too, told apart by a paler outline.
        const char* stroke = enabled ? "#202020" : "#c0c0c0";
        const float opacity = isTrigger ? 0.35f : 0.5f;
        // The shape's centre is an offset in the collider's own axes, so it turns with the
        // rotation.
        const glm::vec3 center = position + rotation * shape.Center;
        if (shape.Type == ColliderShapeType::Box) {
            std::array<glm::vec3, 8> corners{};
            for (int i = 0; i < 8; ++i) {
                // Bits 0, 1 and 2 of i pick the x, y and z side: i = 5 gives (0.5, -0.5, 0.5),
                // scaled by the full size.
                const glm::vec3 sign((i & 1) != 0 ? 0.5f : -0.5f, (i & 2) != 0 ? 0.5f : -0.5f,
                                     (i & 4) != 0 ? 0.5f : -0.5f);
                corners[static_cast<std::size_t>(i)] = center + rotation * (sign * shape.Size);
            }
            std::array<glm::vec3, 8> hull{};
            const std::size_t count = TopDownHull(corners, hull);
            // Only the first count points belong to the outline; the rest of the array is left
            // out.
            picture.AddPolygon(std::span<const glm::vec3>(hull.data(), count), fill, stroke, opacity);
        } else {
            // Spheres, and capsules standing upright (characters), cover a circle of their radius.
            picture.AddCircle(center, shape.Radius, isTrigger ? fill : "#40b040", stroke, opacity);
        }
    });
}

void DrawPath(TopDownPicture& picture, std::span<const glm::vec3> corners) {
    picture.AddPolyline(corners, "#e02020", 3.0f);
    // A dot at each corner shows where the path bends, even between nearly straight segments.
    for (const glm::vec3& corner : corners) {
        picture.AddCircle(corner, 0.6f, "#e02020", "#e02020");
    }
}

} // namespace kestrel::platform
