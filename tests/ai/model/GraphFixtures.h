#pragma once
// Small attachment classes for the brain graph tests: an action with outcome labels and success
// parameters, one without labels, an operand-list expression and an extension with one value field.

#include "ai/model/BaseAction.h"
#include "ai/model/BaseExpression.h"
#include "ai/model/BaseExtension.h"
#include "ai/model/ClassDescriptor.h"
#include "ai/model/Value.h"
#include "ai/model/ValueNamer.h"

#include <array>
#include <initializer_list>
#include <memory>
#include <string>

namespace kestrel::ai::test {

// Success "Found" with (Target: SceneObject, Position: Vector3), failure "Lost", one-shot.
class SeekAction final : public BaseAction {
public:
    Value Position;
    ValueVector Values;
    VariableReference Output;

    SeekAction() : BaseAction(StaticClass()) {}

    static const ClassDescriptor& StaticClass() {
        static constexpr std::array<FieldDescriptor, 3> kFields{
            ValueField("Position", &SeekAction::Position),
            ValueArrayField("Values", &SeekAction::Values),
            VariableReferenceField("Output", &SeekAction::Output),
        };
        static constexpr std::array<SuccessParameterAttribute, 2> kFound{{
            {.Name = "Target", .Type = ValueType::SceneObject},
            {.Name = "Position", .Type = ValueType::Vector3},
        }};
        static constexpr ClassDescriptor kClass{.Name = "Seek",
                                                .Kind = AttachmentKind::Action,
                                                .Create = &CreateAttachment<SeekAction>,
                                                .Fields = kFields,
                                                .Success = SuccessAttribute{"Found"},
                                                .Failure = FailureAttribute{"Lost"},
                                                .SuccessParameters = kFound,
                                                .Immediate = ImmediateAttribute{true}};
        return kClass;
    }

    AIResult Update(State& /*state*/, std::int32_t /*layer*/, ActionState& /*values*/) const override { return {}; }
};

// What a stored Seek node meets after its class changed: success "Seen" with one (Speed) parameter
// and no failure label.
class SeekRenamedAction final : public BaseAction {
public:
    SeekRenamedAction() : BaseAction(StaticClass()) {}

    static const ClassDescriptor& StaticClass() {
        static constexpr std::array<SuccessParameterAttribute, 1> kSeen{{{.Name = "Speed", .Type = ValueType::Speed}}};
        static constexpr ClassDescriptor kClass{.Name = "Seek",
                                                .Kind = AttachmentKind::Action,
                                                .Create = &CreateAttachment<SeekRenamedAction>,
                                                .Success = SuccessAttribute{"Seen"},
                                                .SuccessParameters = kSeen};
        return kClass;
    }

    AIResult Update(State& /*state*/, std::int32_t /*layer*/, ActionState& /*values*/) const override { return {}; }
};

// No outcome labels at all: its node has no success or failure trigger.
class IdleAction final : public BaseAction {
public:
    IdleAction() : BaseAction(StaticClass()) {}

    static const ClassDescriptor& StaticClass() {
        static constexpr ClassDescriptor kClass{
            .Name = "Idle", .Kind = AttachmentKind::Action, .Create = &CreateAttachment<IdleAction>};
        return kClass;
    }

    AIResult Update(State& /*state*/, std::int32_t /*layer*/, ActionState& /*values*/) const override { return {}; }
};

// An operand list: text "Sum(a, b, ...)", return type that of its first operand (Float without one).
class SumExpression final : public BaseExpression {
public:
    Value Scale;
    ValueVector Values;

    SumExpression() : BaseExpression(StaticClass()) {}
    SumExpression(std::initializer_list<Value> operands) : BaseExpression(StaticClass()), Values(operands) {}

    static const ClassDescriptor& StaticClass() {
        static constexpr std::array<FieldDescriptor, 2> kFields{
            ValueField("Scale", &SumExpression::Scale),
            ValueArrayField("Values", &SumExpression::Values),
        };
        static constexpr ClassDescriptor kClass{.Name = "Sum",
                                                .Kind = AttachmentKind::Expression,
                                                .Create = &CreateAttachment<SumExpression>,
                                                .Fields = kFields};
        return kClass;
    }

    Value Evaluate(std::int32_t /*id*/, State& /*state*/) const override { return {}; }

    std::string GetText(const ValueNamer& brain) const override {
        std::string text = "Sum(";
        for (std::size_t index = 0; index < Values.size(); ++index) {
            text += (index > 0 ? ", " : "") + Values[index].GetText(brain);
        }
        return text + ")";
    }

    ValueType GetReturnType(const ValueNamer& brain) const override {
        return Values.empty() ? ValueType::Float : brain.GetValueType(Values.front());
    }
};

class AimExtension final : public BaseExtension {
public:
    Value Target;

    AimExtension() : BaseExtension(StaticClass()) {}

    static const ClassDescriptor& StaticClass() {
        static constexpr std::array<FieldDescriptor, 1> kFields{ValueField("Target", &AimExtension::Target)};
        static constexpr ClassDescriptor kClass{.Name = "AimExtension",
                                                .Kind = AttachmentKind::Extension,
                                                .Create = &CreateAttachment<AimExtension>,
                                                .Fields = kFields};
        return kClass;
    }
};

inline std::unique_ptr<SumExpression> MakeSum(std::initializer_list<Value> operands) {
    return std::make_unique<SumExpression>(operands);
}

// A reference to brain item id (a variable or an expression), typed Float.
inline Value Ref(std::int32_t id) {
    return Value::Variable(ValueType::Float, id);
}

} // namespace kestrel::ai::test
