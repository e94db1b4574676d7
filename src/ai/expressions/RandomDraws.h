#pragma once
// The random expressions: Random, Chance and ChanceConditional. They draw from the evaluating
// character's seeded generator (State::Random), so the same seed gives the same decisions.

#include "ai/expressions/ExpressionSupport.h"

namespace kestrel::ai {

// A uniform draw between Min and Max, both included, in whichever order they come.
class Random final : public BaseExpression {
public:
    ai::Value Min{0.0f};
    ai::Value Max{1.0f};

    Random() : BaseExpression(StaticClass()) {}
    [[nodiscard]] static const ClassDescriptor& StaticClass() noexcept;
    [[nodiscard]] ai::Value Evaluate(std::int32_t id, State& state) const override;
    [[nodiscard]] std::string GetText(const ValueNamer& brain) const override;
    [[nodiscard]] ValueType GetReturnType(const ValueNamer& /*brain*/) const override { return ValueType::Float; }
};

// True with probability Fraction: never at 0, always at 1.
class Chance final : public BaseExpression {
public:
    ai::Value Fraction{0.5f};

    Chance() : BaseExpression(StaticClass()) {}
    [[nodiscard]] static const ClassDescriptor& StaticClass() noexcept;
    [[nodiscard]] ai::Value Evaluate(std::int32_t id, State& state) const override;
    [[nodiscard]] std::string GetText(const ValueNamer& brain) const override;
    [[nodiscard]] ValueType GetReturnType(const ValueNamer& /*brain*/) const override { return ValueType::Boolean; }
};

// IfGreater with probability Chance, else IfLesser.
class ChanceConditional final : public BaseExpression {
public:
    ai::Value Chance{0.5f};
    ai::Value IfGreater;
    ai::Value IfLesser;

    ChanceConditional() : BaseExpression(StaticClass()) {}
    [[nodiscard]] static const ClassDescriptor& StaticClass() noexcept;
    [[nodiscard]] ai::Value Evaluate(std::int32_t id, State& state) const override;
    [[nodiscard]] std::string GetText(const ValueNamer& brain) const override;
    [[nodiscard]] ValueType GetReturnType(const ValueNamer& brain) const override;
};

} // namespace kestrel::ai
