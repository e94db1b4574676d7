#pragma once
// Editor hints carried by the persisted fields of actions, expressions and extensions: which value
// types a field accepts, the type of new array elements, display flags, and the least operand
// count. Nothing in the running game reads them; they are static data listed with each field.

#include "ai/model/ValueType.h"

#include <cstdint>
#include <optional>
#include <span>

namespace kestrel::ai {

// One accepted value type of a field (a field may carry several).
struct ValueTypeAttribute {
    ValueType Type = ValueType::Unknown;
    // Arrays of Type are accepted as well.
    bool AcceptArrays = false;
};

// The type given to new elements of a value-array field.
struct DefaultValueTypeAttribute {
    ValueType Type = ValueType::Unknown;
};

// The field is shown without its name.
struct NoFieldNameAttribute {
    bool Value = false;
};

// The field takes references only, no constant.
struct NoConstantAttribute {
    bool Value = false;
};

// The field takes the arithmetic types only.
struct OnlyArithmeticTypeAttribute {
    bool Value = false;
};

// Marks Value0, the first payload field of the actions that raise an event or set off a trigger.
struct IgnoreNextValuesAttribute {};

// The least number of operands an expression's array field takes.
struct MinimumCountAttribute {
    std::int32_t Count = 0;
};

// Every hint one field carries; absent hints are empty.
struct FieldHints {
    std::span<const ValueTypeAttribute> Types{};
    std::optional<DefaultValueTypeAttribute> DefaultValueType{};
    std::optional<NoFieldNameAttribute> NoFieldName{};
    std::optional<NoConstantAttribute> NoConstant{};
    std::optional<OnlyArithmeticTypeAttribute> OnlyArithmeticType{};
    std::optional<IgnoreNextValuesAttribute> IgnoreNextValues{};
    std::optional<MinimumCountAttribute> MinimumCount{};
};

} // namespace kestrel::ai
