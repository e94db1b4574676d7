#pragma once
// SphereCollider: a sphere collider component. Scene data: "center", "radius", "isTrigger".

#include "platform/physics/Collider.h"

#include <string_view>

namespace kestrel::platform {

class SphereCollider final : public Collider {
public:
    static constexpr std::string_view kTypeName = "SphereCollider";

    // [Units: m] Scaled by the largest of the object's scale factors.
    float radius = 0.5f;

    [[nodiscard]] ColliderShape LocalShape() const noexcept override { return ColliderShape::Sphere(radius, center); }
};

} // namespace kestrel::platform
