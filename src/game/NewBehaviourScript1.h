#pragma once
// A component that scene data may name and that has no behaviour: it does nothing at start or in
// any frame. It exists so that scenes placing it load.

#include "platform/core/Component.h"

#include <string_view>

namespace kestrel::game {

class NewBehaviourScript1 final : public platform::Component {
public:
    static constexpr std::string_view kTypeName = "NewBehaviourScript1";
};

} // namespace kestrel::game
