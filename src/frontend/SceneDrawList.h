#pragma once
// What the window draws of the world in one frame, read from the scene's components: solids
// (boxes from colliders and renderers, capsules for characters), lines (line drawings, weapons,
// the AI view's cones) and the light. Made anew after every frame; reading it changes nothing in
// the scene, so a run draws the same whether a window is open or not.
//
// What becomes what:
//   a character (BaseActor or CharacterMotor)   a capsule of its collider's size in its team's
//                                                colour, and a weapon line along its facing
//   a solid collider (box, sphere, capsule)     that shape, in its renderer's material colour
//                                                (grey without a renderer)
//   a car (a component named "Car" beside a     its box and four dark wheels under the box's
//   box collider)                                corners, where the car kit puts its wheels
//   a renderer without a collider               a unit box scaled by its object ("small flash"
//                                                for effects, which are small)
//   a line drawing                              its points, in its material colour
//   a trigger collider                          nothing

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <vector>

namespace kestrel::platform {
class Engine;
class SceneObject;
} // namespace kestrel::platform

namespace kestrel::frontend {

enum class SolidShape { Box, Sphere, Capsule, Cylinder };

struct Solid {
    SolidShape Shape = SolidShape::Box;
    glm::vec3 Position{0.0f};
    glm::quat Rotation{1.0f, 0.0f, 0.0f, 0.0f};
    // Box: full edge lengths. Sphere: x is the radius. Capsule: x radius, y total height.
    // Cylinder: x radius, y length along its own up axis.
    glm::vec3 Size{1.0f};
    glm::vec4 Color{1.0f};
    // The scene object it shows (for picking in the AI view); null for none.
    const platform::SceneObject* Object = nullptr;
};

struct Line {
    std::vector<glm::vec3> Points;
    glm::vec4 Color{1.0f};
};

struct SceneDrawList {
    std::vector<Solid> Solids;
    std::vector<Line> Lines;
    glm::vec4 SkyColor{0.55f, 0.70f, 0.90f, 1.0f};
    glm::vec4 AmbientLight{0.2f, 0.2f, 0.2f, 1.0f};
    // Towards the light, normalised.
    glm::vec3 LightDirection{0.3f, 1.0f, 0.2f};
};

// The colour of a team side: the player's side 0 blue, the others by a small palette.
[[nodiscard]] glm::vec4 TeamColor(int side) noexcept;

// Reads the active and the persistent scene.
[[nodiscard]] SceneDrawList CollectSceneDrawList(platform::Engine& engine);

} // namespace kestrel::frontend
