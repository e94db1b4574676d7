#pragma once
// The clamping expressions: Min, Max, Clamp and WrapOver, all on Float readings of their operands.

#include "ai/expressions/ExpressionSupport.h"

namespace kestrel::ai {

// The smallest Float of the operands; 0 without operands.
class Min final : public ValuesExpression {
public:
    Min() : ValuesExpression(StaticClass()) {}
    [[nodiscard]] static const ClassDescriptor& StaticClass() noexcept;
    [[nodiscard]] Value Evaluate(std::int32_t id, State& state) const override;
    [[nodiscard]] std::string GetText(const ValueNamer& brain) const override;
    [[nodiscard]] ValueType GetReturnType(const ValueNamer& /*brain*/) const override { return ValueType::Float; }
};

// The largest Float of the operands; 0 without operands.
class Max final : public ValuesExpression {
public:
    Max() : ValuesExpression(StaticClass()) {}
    [[nodiscard]] static const ClassDescriptor& StaticClass() noexcept;
    [[nodiscard]] Value Evaluate(std::int32_t id, State& state) const override;
    [[nodiscard]] std::string GetText(const ValueNamer& brain) const override;
    [[nodiscard]] ValueType GetReturnType(const ValueNamer& /*brain*/) const override { return ValueType::Float; }
};

// Value held between Min and Max, the lower bound tested first (so Min wins when above Max, and a
// NaN reads as Max).
class Clamp final : public BaseExpression {
public:
    ai::Value Value;
    ai::Value Min{0.0f};
    ai::Value Max{1.0f};

    Clamp() : BaseExpression(StaticClass()) {}
    [[nodiscard]] static const ClassDescriptor& StaticClass() noexcept;
    [[nodiscard]] ai::Value Evaluate(std::int32_t id, State& state) const override;
    [[nodiscard]] std::string GetText(const ValueNamer& brain) const override;
    [[nodiscard]] ValueType GetReturnType(const ValueNamer& /*brain*/) const override { return ValueType::Float; }
};

// 0 once Value reaches the limit, else Value: the limit is the number of meaningful elements when
// Count is an array value, else its Float. No modulo is taken, and negatives stay as they are.
class WrapOver final : public BaseExpression {
public:
    ai::Value Value;
    ai::Value Count;

    WrapOver() : BaseExpression(StaticClass()) {}
    [[nodiscard]] static const ClassDescriptor& StaticClass() noexcept;
    [[nodiscard]] ai::Value Evaluate(std::int32_t id, State& state) const override;
    [[nodiscard]] std::string GetText(const ValueNamer& brain) const override;
    [[nodiscard]] ValueType GetReturnType(const ValueNamer& /*brain*/) const override { return ValueType::Float; }
};

} // namespace kestrel::ai
