#pragma once
// Drawing of what the engine built for a level into a TopDownPicture: navigation polygons (blue),
// solid colliders (grey), trigger colliders (orange), rigid bodies (green), paths (red).

#include <glm/vec3.hpp>
#include <span>

namespace kestrel::platform {

class NavMesh;
class PhysicsWorld;
class TopDownPicture;

void DrawNavMesh(TopDownPicture& picture, const NavMesh& mesh);
void DrawColliders(TopDownPicture& picture, const PhysicsWorld& world);
void DrawPath(TopDownPicture& picture, std::span<const glm::vec3> corners);

} // namespace kestrel::platform
