#pragma once
// Util: the kit's geometry helpers and scene queries (the AI reaches the queries of its own engine
// through World.h). The angle and segment helpers are plain arithmetic and static; the scene
// queries are the interface the world kit implements. Header-only.
//
// Compass angles: degrees clockwise from world forward (+z) seen from above, so 90 is +x.

#include "ai/model/Value.h"

#include <cmath>
#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>
#include <glm/vec3.hpp>
#include <span>

namespace kestrel::ai {

class Util {
public:
    // Size of the shared collider buffer of the overlap queries.
    static constexpr int kColliderCapacity = 256;

    virtual ~Util() = default;

    // World position of a scene object (its transform); the AI run time has no scene of its own.
    [[nodiscard]] virtual glm::vec3 GetPosition(const platform::Object& sceneObject) const = 0;
    // The first static-geometry hit between origin and target, ignoring hits nearer than
    // minDistance and the object ignore; target when nothing is hit.
    [[nodiscard]] virtual glm::vec3 GetClosestStaticHit(glm::vec3 origin, glm::vec3 target, float minDistance,
                                                        const ObjectRef& ignore) = 0;
    // Overlaps a sphere with the cover layers (trigger colliders included) into the shared buffer;
    // returns how many colliders it holds, at most kColliderCapacity.
    virtual int OverlapCovers(glm::vec3 position, float radius) = 0;
    // The scene objects of the colliders found by the last overlap, in result order (a cover with
    // several colliders appears once per collider). Read before the next query.
    [[nodiscard]] virtual std::span<const ObjectRef> Colliders() const = 0;
    // The engine's seeded random numbers: a float uniform in [min, max], an integer uniform in
    // [min, maxExclusive) (min when empty). A world without them draws min.
    [[nodiscard]] virtual float RandomRange(float min, float /*max*/) { return min; }
    [[nodiscard]] virtual int RandomRange(int min, int /*maxExclusive*/) { return min; }

    // Compass angle of the horizontal part of vector.
    [[nodiscard]] static float HorizontalAngle(glm::vec3 vector) {
        return glm::degrees(std::atan2(vector.x, vector.z));
    }
    // Unit horizontal vector of a compass angle.
    [[nodiscard]] static glm::vec3 HorizontalVector(float angle) {
        const float radians = glm::radians(angle);
        return {std::sin(radians), 0.0f, std::cos(radians)};
    }
    // The point of the segment a-b closest to point.
    [[nodiscard]] static glm::vec3 FindClosestToPath(glm::vec3 a, glm::vec3 b, glm::vec3 point) {
        const glm::vec3 segment = b - a;
        const float lengthSquared = glm::dot(segment, segment);
        if (lengthSquared <= 0.0f) {
            return a;
        }
        const float t = glm::clamp(glm::dot(point - a, segment) / lengthSquared, 0.0f, 1.0f);
        return a + segment * t;
    }

    // The stand-in of a world without a kit: every object at the origin, nothing hit.
    [[nodiscard]] static Util& None();

protected:
    Util() = default;
    Util(const Util&) = default;
    Util& operator=(const Util&) = default;
};

namespace detail {

class NoUtil final : public Util {
public:
    [[nodiscard]] glm::vec3 GetPosition(const platform::Object&) const override { return glm::vec3(0.0f); }
    glm::vec3 GetClosestStaticHit(glm::vec3, glm::vec3 target, float, const ObjectRef&) override { return target; }
    int OverlapCovers(glm::vec3, float) override { return 0; }
    [[nodiscard]] std::span<const ObjectRef> Colliders() const override { return {}; }
};

} // namespace detail

inline Util& Util::None() {
    static detail::NoUtil none;
    return none;
}

} // namespace kestrel::ai
