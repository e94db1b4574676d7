#pragma once
// An impulse zone: whatever enters with a rigid body is thrown along forceDirection, and the car
// it belongs to turns black.

#include "platform/core/Component.h"
#include "platform/core/SceneObject.h"

#include <glm/vec3.hpp>
#include <string_view>

namespace kestrel::game {

class ForceArea final : public platform::Component {
public:
    static constexpr std::string_view kTypeName = "ForceArea";

    float forceStrength = 10.0f;
    glm::vec3 forceDirection{0.0f, 1.0f, 0.0f};
    platform::Ref<platform::SceneObject> car;

protected:
    void OnContactBegin(platform::Collider& other) override;
};

} // namespace kestrel::game
