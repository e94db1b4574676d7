#pragma once
// What naming and typing a value needs from its brain: the text for an identifier and the type a
// value resolves to. Brain implements it (its own GetText(id) and GetValueType(value) are the
// overrides), so the value and expression model can name references without depending on Brain.
// Callers simply pass a Brain where a ValueNamer is asked for.

#include "ai/model/ValueType.h"

#include <cstdint>
#include <string>

namespace kestrel::ai {

class Value;

class ValueNamer {
public:
    // The text for an item identifier: a built-in's member name for id < 0, a variable's name, an
    // expression's text, or "None".
    [[nodiscard]] virtual std::string GetText(std::int32_t id) const = 0;
    // The type a value resolves to: a constant's Type, an expression's return type, a variable's
    // type, else Unknown.
    [[nodiscard]] virtual ValueType GetValueType(const Value& value) const = 0;

    virtual ~ValueNamer() = default;
};

} // namespace kestrel::ai
