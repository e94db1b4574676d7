#pragma once
// carDoor: swings a car door open by 60° about its own vertical axis (doorOpen, bound to a button
// or an animation event) and shuts it again a second later. The shut rotation is the one the door
// had at start, so opening twice within a second turns it 120° and both closings restore it.

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/render/Animator.h"

#include <glm/gtc/quaternion.hpp>
#include <string_view>

namespace kestrel::game {

class carDoor final : public platform::Component {
public:
    static constexpr std::string_view kTypeName = "carDoor";

    // The closed local rotation, taken at start.
    glm::quat initialLocalRotation{1.0f, 0.0f, 0.0f, 0.0f};
    // Not used by the code.
    platform::Ref<platform::Animator> anim;

    // Handler.
    void doorOpen();

protected:
    void Start() override;

private:
    platform::Routine Close();
};

} // namespace kestrel::game
