#pragma once
// Variable: a brain variable (owned by the brain's variable map). Value.Type is the variable's type
// and the whole Value its initial content, read by a character until it writes the variable.
// VariableReference: the identifier of a variable that an action writes; 0 = none.

#include "ai/model/Rect.h"
#include "ai/model/Value.h"
#include "ai/model/ValueType.h"

#include <cstdint>
#include <string>

namespace kestrel::ai {

struct Variable {
    std::string Name;
    ai::Value Value;
    VariableClass Class = VariableClass::Listed;
    // Editor bookkeeping, stored but never read by the game.
    Rect LocalEditorRect;
    Rect ScreenEditorRect;
    std::int32_t OwningNode = 0;
    bool HasConnection = false;
};

struct VariableReference {
    std::int32_t ID = 0;

    constexpr VariableReference() = default;
    constexpr explicit VariableReference(std::int32_t id) : ID(id) {}
};

} // namespace kestrel::ai
