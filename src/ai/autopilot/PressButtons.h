#pragma once
// PressButtons: presses, as the player would, whichever of the named buttons shows up: the skip
// buttons of cut-scenes and the close buttons of tutorial panels, each once (a tutorial's button
// may only store that it was seen and leave its panel up). Never ends; it looks every Interval
// seconds of game time. Buttons is a comma-separated list of object names. Only the one of the autopilot's hosts
// in charge (MissionView's seats; Player names the player) presses.

#include "ai/model/BaseAction.h"
#include "ai/model/ClassDescriptor.h"

#include <string>

namespace kestrel::ai {

class PressButtons final : public BaseAction {
public:
    ai::Value Player{std::string("Player")};
    ai::Value Buttons{std::string()};
    ai::Value Interval{0.25f};

    PressButtons() : BaseAction(StaticClass()) {}

    static const ClassDescriptor& StaticClass();

    [[nodiscard]] AIResult Update(State& state, std::int32_t layer, ActionState& values) const override;
};

} // namespace kestrel::ai
