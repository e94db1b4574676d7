#pragma once
// Types a fixed text set by the designer (a cut-scene subtitle).

#include "game/TypedText.h"

#include <string_view>

namespace kestrel::game {

class subtitle final : public TypedText {
public:
    static constexpr std::string_view kTypeName = "subtitle";

protected:
    void Start() override { TypeMessage(); }
};

} // namespace kestrel::game
