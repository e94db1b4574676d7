#pragma once
// The "Array" folder: appending to and removing from an array the character keeps in a variable.

#include "ai/model/BaseAction.h"
#include "ai/model/ClassDescriptor.h"
#include "ai/model/Value.h"
#include "ai/model/Variable.h"

namespace kestrel::ai {

// Appends the resolved Value to the array in Variable (a value that is no array counts as empty).
class AddTo final : public BaseAction {
public:
    VariableReference Variable;
    ai::Value Value;

    AddTo() : BaseAction(StaticClass()) {}
    static const ClassDescriptor& StaticClass();
    [[nodiscard]] AIResult Update(State& state, std::int32_t layer, ActionState& values) const override;
};

// Removes every element equal to the resolved Value from the array in Variable.
class RemoveFrom final : public BaseAction {
public:
    VariableReference Variable;
    ai::Value Value;

    RemoveFrom() : BaseAction(StaticClass()) {}
    static const ClassDescriptor& StaticClass();
    [[nodiscard]] AIResult Update(State& state, std::int32_t layer, ActionState& values) const override;
};

} // namespace kestrel::ai
