#pragma once
// Lets a button show or hide a menu panel: put it on the panel and bind the button to Show or
// Hide. This is how the home menu's Play button opens the mission selection. It works while the
// panel is hidden (only its own object's active flag changes).

#include "platform/core/Component.h"

#include <string_view>

namespace kestrel::game {

class PanelSwitch final : public platform::Component {
public:
    static constexpr std::string_view kTypeName = "PanelSwitch";

    // Button handlers.
    void Show();
    void Hide();
};

} // namespace kestrel::game
