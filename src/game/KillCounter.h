#pragma once
// On each enemy that counts: its destruction adds one to the mission's kill count ("CopKilled"),
// which the mission controller shows and uses to open finish points.

#include "platform/core/Component.h"

#include <string_view>

namespace kestrel::game {

class KillCounter final : public platform::Component {
public:
    static constexpr std::string_view kTypeName = "KillCounter";

protected:
    void OnDestroy() override;
};

} // namespace kestrel::game
