#pragma once
// The coin balance label of the menu screens: writes "coin" into the Text on its own object every
// frame.

#include "platform/core/Component.h"

#include <string_view>

namespace kestrel::game {

class CoinsUpdate final : public platform::Component {
public:
    static constexpr std::string_view kTypeName = "CoinsUpdate";

protected:
    void Update() override;
};

} // namespace kestrel::game
