#pragma once
// BoxCollider: a box collider component. Scene data: "center", "size", "isTrigger".

#include "platform/physics/Collider.h"

#include <string_view>

namespace kestrel::platform {

class BoxCollider final : public Collider {
public:
    static constexpr std::string_view kTypeName = "BoxCollider";

    // Full edge lengths in the object's frame. [Units: m]
    glm::vec3 size{1.0f};

    [[nodiscard]] ColliderShape LocalShape() const noexcept override { return ColliderShape::Box(size, center); }
};

} // namespace kestrel::platform
