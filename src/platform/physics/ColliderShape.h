#pragma once
// ColliderShape: the geometry of one collider in the local frame of its object.
//
// Units are metres. Sizes are already scaled to world size by whoever creates the collider; the
// world never applies an object scale of its own.

#include <cstdint>
#include <glm/vec3.hpp>

namespace kestrel::platform {

enum class ColliderShapeType : std::uint8_t { Box = 0, Sphere = 1, Capsule = 2 };

struct ColliderShape {
    ColliderShapeType type = ColliderShapeType::Box;
    // Offset of the shape's centre from the object's origin, in the object's frame.
    glm::vec3 center{0.0f};
    // Box: full edge lengths. [Limit: > 0]
    glm::vec3 size{1.0f};
    // Sphere and capsule radius. [Limit: > 0]
    float radius = 0.5f;
    // Capsule: total height along the object's up axis, caps included; below 2 × radius the
    // capsule is a sphere.
    float height = 2.0f;

    friend bool operator==(const ColliderShape&, const ColliderShape&) = default;

    [[nodiscard]] static ColliderShape Box(glm::vec3 fullSize, glm::vec3 offset = glm::vec3(0.0f)) {
        return {ColliderShapeType::Box, offset, fullSize, 0.5f, 2.0f};
    }
    [[nodiscard]] static ColliderShape Sphere(float r, glm::vec3 offset = glm::vec3(0.0f)) {
        return {ColliderShapeType::Sphere, offset, glm::vec3(1.0f), r, 2.0f};
    }
    [[nodiscard]] static ColliderShape Capsule(float r, float totalHeight, glm::vec3 offset = glm::vec3(0.0f)) {
        return {ColliderShapeType::Capsule, offset, glm::vec3(1.0f), r, totalHeight};
    }
};

} // namespace kestrel::platform
