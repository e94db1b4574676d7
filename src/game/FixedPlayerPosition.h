#pragma once
// Puts its object at targetPoint (position and rotation) each time the object is shown.

#include "platform/core/Component.h"
#include "platform/core/SceneObject.h"

#include <string_view>

namespace kestrel::game {

class FixedPlayerPosition final : public platform::Component {
public:
    static constexpr std::string_view kTypeName = "FixedPlayerPosition";

    platform::Ref<platform::SceneObject> targetPoint;

protected:
    void OnEnable() override;
};

} // namespace kestrel::game
