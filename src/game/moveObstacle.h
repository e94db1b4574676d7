#pragma once
// A spinning obstacle: turns about its own vertical axis at speed degrees per second of game time.

#include "platform/core/Component.h"

#include <string_view>

namespace kestrel::game {

class moveObstacle final : public platform::Component {
public:
    static constexpr std::string_view kTypeName = "moveObstacle";

    float speed = 5.0f;

protected:
    void Update() override;
};

} // namespace kestrel::game
