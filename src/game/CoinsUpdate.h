#pragma once
// The coin balance label of the menu screens: writes "coin" into the Text on its own object every
// frame.

#include "platform/core/CachedComponent.h"
#include "platform/core/Component.h"

#include <string_view>

namespace kestrel::platform {
class Text;
} // namespace kestrel::platform

namespace kestrel::game {

class CoinsUpdate final : public platform::Component {
public:
    static constexpr std::string_view kTypeName = "CoinsUpdate";

protected:
    void Update() override;

private:
    // The label on its own object, looked up every frame.
    platform::CachedComponent<platform::Text> m_label;
};

} // namespace kestrel::game
