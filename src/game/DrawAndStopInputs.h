#pragma once
// Keyboard control of a route line: key S stops it, key A draws it.

#include "game/NavmeshPathDraw.h"
#include "platform/core/Component.h"

#include <string_view>

namespace kestrel::game {

class DrawAndStopInputs final : public platform::Component {
public:
    static constexpr std::string_view kTypeName = "DrawAndStopInputs";

    platform::Ref<NavmeshPathDraw> navmeshDraw;

protected:
    void Update() override;
};

} // namespace kestrel::game
