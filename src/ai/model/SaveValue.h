#pragma once
// SaveValue: the expression that saves a value into a variable of the evaluating character. It
// resolves Value, stores the result as the character's value of Variable (when the result has a
// type and the reference names a variable) and returns it. Save expressions are what node triggers
// evaluate when they fire.

#include "ai/model/BaseExpression.h"
#include "ai/model/ClassDescriptor.h"
#include "ai/model/Variable.h"

namespace kestrel::ai {

class SaveValue final : public BaseExpression {
public:
    VariableReference Variable;
    ai::Value Value;

    SaveValue();
    // Saves into variable; Value starts as a copy of the variable's initial value when definition
    // (the brain's record of that variable) is given.
    SaveValue(VariableReference variable, const ai::Variable* definition);

    [[nodiscard]] static const ClassDescriptor& StaticClass() noexcept;

    [[nodiscard]] ai::Value Evaluate(std::int32_t id, State& state) const override;
    // "SaveValue(" + the text of Value + ")".
    [[nodiscard]] std::string GetText(const ValueNamer& brain) const override;
    // The type of Value.
    [[nodiscard]] ValueType GetReturnType(const ValueNamer& brain) const override;
};

} // namespace kestrel::ai
