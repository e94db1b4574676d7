#pragma once
// The guide arrow: every frame it points at the current mission's target.

#include "platform/core/Component.h"
#include "platform/core/SceneObject.h"

#include <string_view>
#include <vector>

namespace kestrel::game {

class arrow_waypoints final : public platform::Component {
public:
    static constexpr std::string_view kTypeName = "arrow_waypoints";

    std::vector<platform::Ref<platform::SceneObject>> targets; // one per mission index
    float arrowspeed = 0.0f;                                   // designer data only

protected:
    void Update() override;
};

} // namespace kestrel::game
