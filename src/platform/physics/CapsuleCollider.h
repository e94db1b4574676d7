#pragma once
// CapsuleCollider: an upright capsule collider component (characters). Scene data: "center",
// "radius", "height", "isTrigger".

#include "platform/physics/Collider.h"

#include <string_view>

namespace kestrel::platform {

class CapsuleCollider final : public Collider {
public:
    static constexpr std::string_view kTypeName = "CapsuleCollider";

    // [Units: m] Scaled by the larger horizontal scale factor.
    float radius = 0.5f;
    // Total height along the object's up axis, caps included. [Units: m]
    float height = 2.0f;

    [[nodiscard]] ColliderShape LocalShape() const noexcept override {
        return ColliderShape::Capsule(radius, height, center);
    }
};

} // namespace kestrel::platform
