#pragma once
// Stands in the mission scene until the mission controller exists: it only reports which mission
// the menus chose, so a launch can be followed from the log.

#include "platform/core/Component.h"

#include <string_view>

namespace kestrel::game {

class GamePlayPlaceholder final : public platform::Component {
public:
    static constexpr std::string_view kTypeName = "GamePlayPlaceholder";

protected:
    void Start() override;
};

} // namespace kestrel::game
