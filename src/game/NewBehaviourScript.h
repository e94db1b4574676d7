#pragma once
// A component that scenes carry from the original project. It has no behaviour: it does nothing
// at start or in any frame, and exists so that scene data naming it loads.

#include <string_view>

#include "platform/Component.h"

namespace kestrel::game {

class NewBehaviourScript final : public platform::Component {
public:
    static constexpr std::string_view kTypeName = "NewBehaviourScript";
};

} // namespace kestrel::game
