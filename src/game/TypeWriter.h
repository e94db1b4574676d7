#pragma once
// Types the current mission's objective text, taken from the mission controller.

#include "game/TypedText.h"

#include <string_view>

namespace kestrel::game {

class TypeWriter final : public TypedText {
public:
    static constexpr std::string_view kTypeName = "TypeWriter";

protected:
    void Start() override;

private:
    platform::Routine TypeObjective();
};

} // namespace kestrel::game
