#pragma once
// The array expressions: Count, IsEmpty, IsNotEmpty, Contains, IndexOf, Index, AveragePosition
// and GetPositions. They read only the meaningful elements of an array value (the first Count),
// whatever its element vector holds beyond them.

#include "ai/expressions/ExpressionSupport.h"

namespace kestrel::ai {

// The number of operands: Unknown ones count 0, an array value its meaningful elements (each by
// the same rule), anything else 1.
class Count final : public ValuesExpression {
public:
    Count() : ValuesExpression(StaticClass()) {}
    [[nodiscard]] static const ClassDescriptor& StaticClass() noexcept;
    [[nodiscard]] ai::Value Evaluate(std::int32_t id, State& state) const override;
    [[nodiscard]] ValueType GetReturnType(const ValueNamer& /*brain*/) const override { return ValueType::Float; }
};

// The count of Count is 0.
class IsEmpty final : public ValuesExpression {
public:
    IsEmpty() : ValuesExpression(StaticClass()) {}
    [[nodiscard]] static const ClassDescriptor& StaticClass() noexcept;
    [[nodiscard]] ai::Value Evaluate(std::int32_t id, State& state) const override;
    [[nodiscard]] ValueType GetReturnType(const ValueNamer& /*brain*/) const override { return ValueType::Boolean; }
};

// The count of Count is above 0.
class IsNotEmpty final : public ValuesExpression {
public:
    IsNotEmpty() : ValuesExpression(StaticClass()) {}
    [[nodiscard]] static const ClassDescriptor& StaticClass() noexcept;
    [[nodiscard]] ai::Value Evaluate(std::int32_t id, State& state) const override;
    [[nodiscard]] ValueType GetReturnType(const ValueNamer& /*brain*/) const override { return ValueType::Boolean; }
};

// Some meaningful element of the Array value IsEqual to Value.
class Contains final : public BaseExpression {
public:
    ai::Value Value;
    ai::Value Array;

    Contains() : BaseExpression(StaticClass()) {}
    [[nodiscard]] static const ClassDescriptor& StaticClass() noexcept;
    [[nodiscard]] ai::Value Evaluate(std::int32_t id, State& state) const override;
    [[nodiscard]] std::string GetText(const ValueNamer& brain) const override;
    [[nodiscard]] ValueType GetReturnType(const ValueNamer& /*brain*/) const override { return ValueType::Boolean; }
};

// The position of the first meaningful element of the Array value that IsEqual to Value; -1.
class IndexOf final : public BaseExpression {
public:
    ai::Value Value;
    ai::Value Array;

    IndexOf() : BaseExpression(StaticClass()) {}
    [[nodiscard]] static const ClassDescriptor& StaticClass() noexcept;
    [[nodiscard]] ai::Value Evaluate(std::int32_t id, State& state) const override;
    [[nodiscard]] std::string GetText(const ValueNamer& brain) const override;
    [[nodiscard]] ValueType GetReturnType(const ValueNamer& /*brain*/) const override { return ValueType::Float; }
};

// Meaningful element Value (truncated) of the Array value, dereferenced; out of range (also NaN
// or infinite) the zero value of the array's element type.
class Index final : public BaseExpression {
public:
    ai::Value Value;
    ai::Value Array;

    Index() : BaseExpression(StaticClass()) {}
    [[nodiscard]] static const ClassDescriptor& StaticClass() noexcept;
    [[nodiscard]] ai::Value Evaluate(std::int32_t id, State& state) const override;
    [[nodiscard]] std::string GetText(const ValueNamer& brain) const override;
    [[nodiscard]] ValueType GetReturnType(const ValueNamer& /*brain*/) const override { return ValueType::Unknown; }
};

// The average position of the scene objects the operands hold (see VisitObjectPositions); NaN
// components when they hold none.
class AveragePosition final : public ValuesExpression {
public:
    AveragePosition() : ValuesExpression(StaticClass()) {}
    [[nodiscard]] static const ClassDescriptor& StaticClass() noexcept;
    [[nodiscard]] ai::Value Evaluate(std::int32_t id, State& state) const override;
    [[nodiscard]] ValueType GetReturnType(const ValueNamer& /*brain*/) const override { return ValueType::Vector3; }
};

// The positions of the scene objects the operands hold, as an array of Vector3 in this node's
// scratch array (reused, so no evaluation allocates once it is long enough).
class GetPositions final : public ValuesExpression {
public:
    GetPositions() : ValuesExpression(StaticClass()) {}
    [[nodiscard]] static const ClassDescriptor& StaticClass() noexcept;
    [[nodiscard]] ai::Value Evaluate(std::int32_t id, State& state) const override;
    [[nodiscard]] ValueType GetReturnType(const ValueNamer& /*brain*/) const override { return ValueType::Array; }
};

} // namespace kestrel::ai
