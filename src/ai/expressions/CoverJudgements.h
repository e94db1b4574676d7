#pragma once
// The cover expressions: IsCoverFree and IsCoverValidAgainst, on the judgements of AICoverUtil
// that the cover actions use.

#include "ai/expressions/ExpressionSupport.h"

namespace kestrel::ai {

// No other character claims a point of the cover Cover holds (or of its adjacent covers) within
// Threshold of PositionInCover; false when Cover holds no cover.
class IsCoverFree final : public BaseExpression {
public:
    ai::Value Cover;
    ai::Value PositionInCover = ai::Value(glm::vec3(0.0f), ValueType::Vector3);
    ai::Value Threshold{2.0f};

    IsCoverFree() : BaseExpression(StaticClass()) {}
    [[nodiscard]] static const ClassDescriptor& StaticClass() noexcept;
    [[nodiscard]] ai::Value Evaluate(std::int32_t id, State& state) const override;
    [[nodiscard]] std::string GetText(const ValueNamer& brain) const override;
    [[nodiscard]] ValueType GetReturnType(const ValueNamer& /*brain*/) const override { return ValueType::Boolean; }
};

// PositionInCover of the cover Cover holds lies between MinDistance and MaxDistance (with half a
// metre to spare) from the position of Enemy, is free of other claims within a metre, and shields
// against Enemy while letting the character shoot at it.
class IsCoverValidAgainst final : public BaseExpression {
public:
    ai::Value Cover;
    ai::Value PositionInCover = ai::Value(glm::vec3(0.0f), ValueType::Vector3);
    ai::Value Enemy = ai::Value(glm::vec3(0.0f), ValueType::Vector3);
    ai::Value MinDistance{4.0f};
    ai::Value MaxDistance{30.0f};

    IsCoverValidAgainst() : BaseExpression(StaticClass()) {}
    [[nodiscard]] static const ClassDescriptor& StaticClass() noexcept;
    [[nodiscard]] ai::Value Evaluate(std::int32_t id, State& state) const override;
    [[nodiscard]] std::string GetText(const ValueNamer& brain) const override;
    [[nodiscard]] ValueType GetReturnType(const ValueNamer& /*brain*/) const override { return ValueType::Boolean; }
};

} // namespace kestrel::ai
