#pragma once
// The logic and comparison expressions: Conditional, And, Or, Xor, Not, and the comparisons
// Equal, NotEqual, Greater, GreaterEqual, Less and LessEqual. Every later operand of a comparison
// is compared with the first one, not with its neighbour.

#include "ai/expressions/ExpressionSupport.h"

namespace kestrel::ai {

// IfTrue when Condition reads true, else IfFalse.
class Conditional final : public BaseExpression {
public:
    ai::Value Condition;
    ai::Value IfTrue;
    ai::Value IfFalse;

    Conditional() : BaseExpression(StaticClass()) {}
    [[nodiscard]] static const ClassDescriptor& StaticClass() noexcept;
    [[nodiscard]] ai::Value Evaluate(std::int32_t id, State& state) const override;
    [[nodiscard]] std::string GetText(const ValueNamer& brain) const override;
    [[nodiscard]] ValueType GetReturnType(const ValueNamer& brain) const override;
};

// Not Value.
class Not final : public BaseExpression {
public:
    ai::Value Value;

    Not() : BaseExpression(StaticClass()) {}
    [[nodiscard]] static const ClassDescriptor& StaticClass() noexcept;
    [[nodiscard]] ai::Value Evaluate(std::int32_t id, State& state) const override;
    [[nodiscard]] std::string GetText(const ValueNamer& brain) const override;
    [[nodiscard]] ValueType GetReturnType(const ValueNamer& /*brain*/) const override { return ValueType::Boolean; }
};

// An operator expression over Values that answers Boolean: the logic operators and comparisons.
// Each class is its Test over the operands and its three editor texts.
class BooleanOperator : public ValuesExpression {
public:
    [[nodiscard]] Value Evaluate(std::int32_t id, State& state) const final;
    [[nodiscard]] std::string GetText(const ValueNamer& brain) const final;
    [[nodiscard]] ValueType GetReturnType(const ValueNamer& /*brain*/) const final { return ValueType::Boolean; }

protected:
    // Without texts the class keeps the default text (its name and "()").
    BooleanOperator(const ClassDescriptor& descriptor, const OperatorTexts* texts) noexcept
        : ValuesExpression(descriptor), m_texts(texts) {}
    [[nodiscard]] virtual bool Test(State& state) const = 0;

private:
    const OperatorTexts* m_texts;
};

// True when every operand reads true (the walk stops at the first false); false without operands.
class And final : public BooleanOperator {
public:
    And();
    [[nodiscard]] static const ClassDescriptor& StaticClass() noexcept;

private:
    [[nodiscard]] bool Test(State& state) const override;
};

// True at the first operand that reads true.
class Or final : public BooleanOperator {
public:
    Or();
    [[nodiscard]] static const ClassDescriptor& StaticClass() noexcept;

private:
    [[nodiscard]] bool Test(State& state) const override;
};

// True when exactly one operand reads true.
class Xor final : public BooleanOperator {
public:
    Xor();
    [[nodiscard]] static const ClassDescriptor& StaticClass() noexcept;

private:
    [[nodiscard]] bool Test(State& state) const override;
};

// True when every later operand IsEqual to the first, and there is one; false without operands.
class Equal final : public BooleanOperator {
public:
    Equal();
    [[nodiscard]] static const ClassDescriptor& StaticClass() noexcept;

private:
    [[nodiscard]] bool Test(State& state) const override;
};

// True when no later operand IsEqual to the first; true without operands.
class NotEqual final : public BooleanOperator {
public:
    NotEqual();
    [[nodiscard]] static const ClassDescriptor& StaticClass() noexcept;

private:
    [[nodiscard]] bool Test(State& state) const override;
};

// Every operand is a Float and the first is greater than each later one; true for one operand,
// false without operands. GreaterEqual, Less and LessEqual likewise with their own test.
class Greater final : public BooleanOperator {
public:
    Greater();
    [[nodiscard]] static const ClassDescriptor& StaticClass() noexcept;

private:
    [[nodiscard]] bool Test(State& state) const override;
};

class GreaterEqual final : public BooleanOperator {
public:
    GreaterEqual();
    [[nodiscard]] static const ClassDescriptor& StaticClass() noexcept;

private:
    [[nodiscard]] bool Test(State& state) const override;
};

class Less final : public BooleanOperator {
public:
    Less();
    [[nodiscard]] static const ClassDescriptor& StaticClass() noexcept;

private:
    [[nodiscard]] bool Test(State& state) const override;
};

class LessEqual final : public BooleanOperator {
public:
    LessEqual();
    [[nodiscard]] static const ClassDescriptor& StaticClass() noexcept;

private:
    [[nodiscard]] bool Test(State& state) const override;
};

} // namespace kestrel::ai
