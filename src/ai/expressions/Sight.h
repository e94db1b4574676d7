#pragma once
// The expressions about objects and what the own character sees: IsActor, IsNull, IsNotNull,
// IsPositionVisible, IsPositionObstructed, IsObjectVisible, IsObjectObstructed, IsRaycastObstructed
// and IsRaycastNotObstructed.

#include "ai/expressions/ExpressionSupport.h"

namespace kestrel::ai {

// The scene object Object holds is a registered character.
class IsActor final : public BaseExpression {
public:
    ai::Value Object;

    IsActor() : BaseExpression(StaticClass()) {}
    [[nodiscard]] static const ClassDescriptor& StaticClass() noexcept;
    [[nodiscard]] ai::Value Evaluate(std::int32_t id, State& state) const override;
    [[nodiscard]] std::string GetText(const ValueNamer& brain) const override;
    [[nodiscard]] ValueType GetReturnType(const ValueNamer& /*brain*/) const override { return ValueType::Boolean; }
};

// Object holds no (live) scene object.
class IsNull final : public BaseExpression {
public:
    ai::Value Object;

    IsNull() : BaseExpression(StaticClass()) {}
    [[nodiscard]] static const ClassDescriptor& StaticClass() noexcept;
    [[nodiscard]] ai::Value Evaluate(std::int32_t id, State& state) const override;
    [[nodiscard]] std::string GetText(const ValueNamer& brain) const override;
    [[nodiscard]] ValueType GetReturnType(const ValueNamer& /*brain*/) const override { return ValueType::Boolean; }
};

// Object holds a live scene object.
class IsNotNull final : public BaseExpression {
public:
    ai::Value Object;

    IsNotNull() : BaseExpression(StaticClass()) {}
    [[nodiscard]] static const ClassDescriptor& StaticClass() noexcept;
    [[nodiscard]] ai::Value Evaluate(std::int32_t id, State& state) const override;
    [[nodiscard]] std::string GetText(const ValueNamer& brain) const override;
    [[nodiscard]] ValueType GetReturnType(const ValueNamer& /*brain*/) const override { return ValueType::Boolean; }
};

// The own character sees Target (within its view distance and field of view, unobstructed).
class IsPositionVisible final : public BaseExpression {
public:
    ai::Value Target = ai::Value(glm::vec3(0.0f), ValueType::Vector3);

    IsPositionVisible() : BaseExpression(StaticClass()) {}
    [[nodiscard]] static const ClassDescriptor& StaticClass() noexcept;
    [[nodiscard]] ai::Value Evaluate(std::int32_t id, State& state) const override;
    [[nodiscard]] std::string GetText(const ValueNamer& brain) const override;
    [[nodiscard]] ValueType GetReturnType(const ValueNamer& /*brain*/) const override { return ValueType::Boolean; }
};

// The own character does not see Target: always the opposite of IsPositionVisible.
class IsPositionObstructed final : public BaseExpression {
public:
    ai::Value Target = ai::Value(glm::vec3(0.0f), ValueType::Vector3);

    IsPositionObstructed() : BaseExpression(StaticClass()) {}
    [[nodiscard]] static const ClassDescriptor& StaticClass() noexcept;
    [[nodiscard]] ai::Value Evaluate(std::int32_t id, State& state) const override;
    [[nodiscard]] std::string GetText(const ValueNamer& brain) const override;
    [[nodiscard]] ValueType GetReturnType(const ValueNamer& /*brain*/) const override { return ValueType::Boolean; }
};

// The own character sees the object Target holds (a character at its head point); false for none.
class IsObjectVisible final : public BaseExpression {
public:
    ai::Value Target;

    IsObjectVisible() : BaseExpression(StaticClass()) {}
    [[nodiscard]] static const ClassDescriptor& StaticClass() noexcept;
    [[nodiscard]] ai::Value Evaluate(std::int32_t id, State& state) const override;
    [[nodiscard]] std::string GetText(const ValueNamer& brain) const override;
    [[nodiscard]] ValueType GetReturnType(const ValueNamer& /*brain*/) const override { return ValueType::Boolean; }
};

// The own character does not see the object Target holds; false for none.
class IsObjectObstructed final : public BaseExpression {
public:
    ai::Value Target;

    IsObjectObstructed() : BaseExpression(StaticClass()) {}
    [[nodiscard]] static const ClassDescriptor& StaticClass() noexcept;
    [[nodiscard]] ai::Value Evaluate(std::int32_t id, State& state) const override;
    [[nodiscard]] std::string GetText(const ValueNamer& brain) const override;
    [[nodiscard]] ValueType GetReturnType(const ValueNamer& /*brain*/) const override { return ValueType::Boolean; }
};

// Static geometry cuts the line from Origin to Target.
class IsRaycastObstructed final : public BaseExpression {
public:
    ai::Value Origin = ai::Value(glm::vec3(0.0f), ValueType::Vector3);
    ai::Value Target = ai::Value(glm::vec3(0.0f), ValueType::Vector3);

    IsRaycastObstructed() : BaseExpression(StaticClass()) {}
    [[nodiscard]] static const ClassDescriptor& StaticClass() noexcept;
    [[nodiscard]] ai::Value Evaluate(std::int32_t id, State& state) const override;
    [[nodiscard]] std::string GetText(const ValueNamer& brain) const override;
    [[nodiscard]] ValueType GetReturnType(const ValueNamer& /*brain*/) const override { return ValueType::Boolean; }
};

// Nothing static cuts the line from Origin to Target.
class IsRaycastNotObstructed final : public BaseExpression {
public:
    ai::Value Origin = ai::Value(glm::vec3(0.0f), ValueType::Vector3);
    ai::Value Target = ai::Value(glm::vec3(0.0f), ValueType::Vector3);

    IsRaycastNotObstructed() : BaseExpression(StaticClass()) {}
    [[nodiscard]] static const ClassDescriptor& StaticClass() noexcept;
    [[nodiscard]] ai::Value Evaluate(std::int32_t id, State& state) const override;
    [[nodiscard]] std::string GetText(const ValueNamer& brain) const override;
    [[nodiscard]] ValueType GetReturnType(const ValueNamer& /*brain*/) const override { return ValueType::Boolean; }
};

} // namespace kestrel::ai
