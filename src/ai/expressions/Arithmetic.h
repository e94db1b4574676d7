#pragma once
// The arithmetic expressions over scalars and vectors: Add, Subtract, Multiply, Divide, Inc, Dec
// and Average. Operands mix freely: a Float acts on every component, a Vector2 on x and y, and the
// result takes the widest vector type among the operands.

#include "ai/expressions/ExpressionSupport.h"

namespace kestrel::ai {

// The sum of the operands.
class Add final : public ValuesExpression {
public:
    Add() : ValuesExpression(StaticClass()) {}
    [[nodiscard]] static const ClassDescriptor& StaticClass() noexcept;
    [[nodiscard]] Value Evaluate(std::int32_t id, State& state) const override;
    [[nodiscard]] std::string GetText(const ValueNamer& brain) const override;
    [[nodiscard]] ValueType GetReturnType(const ValueNamer& brain) const override;
};

// The first arithmetic operand (its stored vector, a Float not spread) minus the later ones.
class Subtract final : public ValuesExpression {
public:
    Subtract() : ValuesExpression(StaticClass()) {}
    [[nodiscard]] static const ClassDescriptor& StaticClass() noexcept;
    [[nodiscard]] Value Evaluate(std::int32_t id, State& state) const override;
    [[nodiscard]] std::string GetText(const ValueNamer& brain) const override;
    [[nodiscard]] ValueType GetReturnType(const ValueNamer& brain) const override;
};

// The component-wise product; Float 0 without operands.
class Multiply final : public ValuesExpression {
public:
    Multiply() : ValuesExpression(StaticClass()) {}
    [[nodiscard]] static const ClassDescriptor& StaticClass() noexcept;
    [[nodiscard]] Value Evaluate(std::int32_t id, State& state) const override;
    [[nodiscard]] std::string GetText(const ValueNamer& brain) const override;
    [[nodiscard]] ValueType GetReturnType(const ValueNamer& brain) const override;
};

// The first operand itself (type and every field kept) with x, y and z divided by the Float of
// each later one; Float 0 without operands.
class Divide final : public ValuesExpression {
public:
    Divide() : ValuesExpression(StaticClass()) {}
    [[nodiscard]] static const ClassDescriptor& StaticClass() noexcept;
    [[nodiscard]] Value Evaluate(std::int32_t id, State& state) const override;
    [[nodiscard]] std::string GetText(const ValueNamer& brain) const override;
    [[nodiscard]] ValueType GetReturnType(const ValueNamer& brain) const override;
};

// Value + 1.
class Inc final : public BaseExpression {
public:
    ai::Value Value;

    Inc() : BaseExpression(StaticClass()) {}
    [[nodiscard]] static const ClassDescriptor& StaticClass() noexcept;
    [[nodiscard]] ai::Value Evaluate(std::int32_t id, State& state) const override;
    [[nodiscard]] std::string GetText(const ValueNamer& brain) const override;
    [[nodiscard]] ValueType GetReturnType(const ValueNamer& /*brain*/) const override { return ValueType::Float; }
};

// Value - 1.
class Dec final : public BaseExpression {
public:
    ai::Value Value;

    Dec() : BaseExpression(StaticClass()) {}
    [[nodiscard]] static const ClassDescriptor& StaticClass() noexcept;
    [[nodiscard]] ai::Value Evaluate(std::int32_t id, State& state) const override;
    [[nodiscard]] std::string GetText(const ValueNamer& brain) const override;
    [[nodiscard]] ValueType GetReturnType(const ValueNamer& /*brain*/) const override { return ValueType::Float; }
};

// The average of the arithmetic operands, arrays of them included (their meaningful elements);
// NaN components when there is none.
class Average final : public ValuesExpression {
public:
    Average() : ValuesExpression(StaticClass()) {}
    [[nodiscard]] static const ClassDescriptor& StaticClass() noexcept;
    [[nodiscard]] Value Evaluate(std::int32_t id, State& state) const override;
    [[nodiscard]] std::string GetText(const ValueNamer& brain) const override;
    [[nodiscard]] ValueType GetReturnType(const ValueNamer& brain) const override;
};

} // namespace kestrel::ai
