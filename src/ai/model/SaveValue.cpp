#include "ai/model/SaveValue.h"

#include "ai/model/ValueNamer.h"

#include <array>

namespace kestrel::ai {

SaveValue::SaveValue() : BaseExpression(StaticClass()) {}

SaveValue::SaveValue(VariableReference variable, const ai::Variable* definition)
    : BaseExpression(StaticClass()), Variable(variable) {
    if (definition != nullptr) {
        Value = definition->Value;
    }
}

const ClassDescriptor& SaveValue::StaticClass() noexcept {
    static constexpr std::array<FieldDescriptor, 2> kFields{
        VariableReferenceField("Variable", &SaveValue::Variable),
        ValueField("Value", &SaveValue::Value),
    };
    static constexpr ClassDescriptor kClass{
        .Name = "SaveValue",
        .Kind = AttachmentKind::Expression,
        .Create = &CreateAttachment<SaveValue>,
        .Fields = kFields,
    };
    return kClass;
}

ai::Value SaveValue::Evaluate(std::int32_t /*id*/, State& /*state*/) const {
    // Saving into the character's values needs the AI state, which is built on this library and
    // wires it in. Until then the unresolved value is returned: the state resolves an expression's
    // result once more, so the result a caller sees is already right; only the save is missing.
    return Value;
}

std::string SaveValue::GetText(const ValueNamer& brain) const {
    return "SaveValue(" + Value.GetText(brain) + ")";
}

ValueType SaveValue::GetReturnType(const ValueNamer& brain) const {
    return brain.GetValueType(Value);
}

} // namespace kestrel::ai
