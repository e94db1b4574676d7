#pragma once
// SkyboxChanger: switches a scene to its rain look at start — the rain sky (when one is set, with
// the ambient light refreshed from it), the sun's light off and the three rain objects on.

#include "platform/assets/Material.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"

#include <string_view>

namespace kestrel::platform {
class SceneObject;
}

namespace kestrel::game {

class SkyboxChanger final : public platform::Component {
public:
    static constexpr std::string_view kTypeName = "SkyboxChanger";

    platform::Ref<platform::Material> skyboxMaterial;
    platform::Ref<platform::SceneObject> Directionlight;
    platform::Ref<platform::SceneObject> Rain1;
    platform::Ref<platform::SceneObject> Rain2;
    platform::Ref<platform::SceneObject> Rain3;

protected:
    void Start() override;
};

} // namespace kestrel::game
