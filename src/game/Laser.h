#pragma once
// A laser beam: every frame a ray from the object along its forward direction, up to
// laserDistance, through every layer but the ignored ones. The line shows the beam up to what it
// hits; a hit on a Target sets off that target's alarm and then the hit listeners.

#include "platform/core/Component.h"
#include "platform/physics/PhysicsHit.h"
#include "platform/render/LineDrawing.h"
#include "platform/ui/Button.h"

#include <glm/vec3.hpp>
#include <optional>
#include <string_view>
#include <vector>

namespace kestrel::game {

class Laser final : public platform::Component {
public:
    static constexpr std::string_view kTypeName = "Laser";

    struct Ray {
        glm::vec3 Origin{0.0f};
        glm::vec3 Direction{0.0f};
    };

    platform::Ref<platform::LineDrawing> lineRenderer;
    float laserDistance = 8.0f;
    int ignoreMask = 0; // layer bits the beam passes through
    std::vector<platform::ButtonBinding> OnHitTarget;
    std::optional<platform::PhysicsHit> rayHit; // the last hit (run-time)
    Ray ray;                                    // the last ray (run-time)

protected:
    void Start() override;
    void Update() override;
};

} // namespace kestrel::game
