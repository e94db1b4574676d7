#pragma once
// The expressions of positions, directions and distances: GetPosition, GetTopPosition,
// GetStandingTopPosition, GroundPositionAt, Raycast, DirectionTo, DirectionFrom, RelativeDirection,
// Distance, DistanceTo and IsWithinRange. Positions of values follow State::GetPosition: a scene
// object value is read at its object (the own character when it holds none).

#include "ai/expressions/ExpressionSupport.h"

namespace kestrel::ai {

// The position of the scene object Object holds; the origin for none.
class GetPosition final : public BaseExpression {
public:
    ai::Value Object;

    GetPosition() : BaseExpression(StaticClass()) {}
    [[nodiscard]] static const ClassDescriptor& StaticClass() noexcept;
    [[nodiscard]] ai::Value Evaluate(std::int32_t id, State& state) const override;
    [[nodiscard]] std::string GetText(const ValueNamer& brain) const override;
    [[nodiscard]] ValueType GetReturnType(const ValueNamer& /*brain*/) const override { return ValueType::Vector3; }
};

// The head point of the character Object holds, the position of any other object, the origin for
// none.
class GetTopPosition final : public BaseExpression {
public:
    ai::Value Object;

    GetTopPosition() : BaseExpression(StaticClass()) {}
    [[nodiscard]] static const ClassDescriptor& StaticClass() noexcept;
    [[nodiscard]] ai::Value Evaluate(std::int32_t id, State& state) const override;
    [[nodiscard]] std::string GetText(const ValueNamer& brain) const override;
    [[nodiscard]] ValueType GetReturnType(const ValueNamer& /*brain*/) const override { return ValueType::Vector3; }
};

// The same with the standing head point.
class GetStandingTopPosition final : public BaseExpression {
public:
    ai::Value Object;

    GetStandingTopPosition() : BaseExpression(StaticClass()) {}
    [[nodiscard]] static const ClassDescriptor& StaticClass() noexcept;
    [[nodiscard]] ai::Value Evaluate(std::int32_t id, State& state) const override;
    [[nodiscard]] std::string GetText(const ValueNamer& brain) const override;
    [[nodiscard]] ValueType GetReturnType(const ValueNamer& /*brain*/) const override { return ValueType::Vector3; }
};

// Position moved to the nearest standable point, when one is near.
class GroundPositionAt final : public BaseExpression {
public:
    ai::Value Position = ai::Value(glm::vec3(0.0f), ValueType::Vector3);

    GroundPositionAt() : BaseExpression(StaticClass()) {}
    [[nodiscard]] static const ClassDescriptor& StaticClass() noexcept;
    [[nodiscard]] ai::Value Evaluate(std::int32_t id, State& state) const override;
    [[nodiscard]] std::string GetText(const ValueNamer& brain) const override;
    [[nodiscard]] ValueType GetReturnType(const ValueNamer& /*brain*/) const override { return ValueType::Vector3; }
};

// The first static hit from Origin toward Target, ignoring hits nearer than MinDistance and the own
// character; Target when nothing is hit.
class Raycast final : public BaseExpression {
public:
    ai::Value Origin = ai::Value(glm::vec3(0.0f), ValueType::Vector3);
    ai::Value Target = ai::Value(glm::vec3(0.0f), ValueType::Vector3);
    ai::Value MinDistance{0.5f};

    Raycast() : BaseExpression(StaticClass()) {}
    [[nodiscard]] static const ClassDescriptor& StaticClass() noexcept;
    [[nodiscard]] ai::Value Evaluate(std::int32_t id, State& state) const override;
    [[nodiscard]] ValueType GetReturnType(const ValueNamer& /*brain*/) const override { return ValueType::Vector3; }
};

// The unit direction from the own character to Target.
class DirectionTo final : public BaseExpression {
public:
    ai::Value Target = ai::Value(glm::vec3(0.0f), ValueType::Vector3);

    DirectionTo() : BaseExpression(StaticClass()) {}
    [[nodiscard]] static const ClassDescriptor& StaticClass() noexcept;
    [[nodiscard]] ai::Value Evaluate(std::int32_t id, State& state) const override;
    [[nodiscard]] std::string GetText(const ValueNamer& brain) const override;
    [[nodiscard]] ValueType GetReturnType(const ValueNamer& /*brain*/) const override { return ValueType::Vector3; }
};

// The unit direction from Target to the own character.
class DirectionFrom final : public BaseExpression {
public:
    ai::Value Target = ai::Value(glm::vec3(0.0f), ValueType::Vector3);

    DirectionFrom() : BaseExpression(StaticClass()) {}
    [[nodiscard]] static const ClassDescriptor& StaticClass() noexcept;
    [[nodiscard]] ai::Value Evaluate(std::int32_t id, State& state) const override;
    [[nodiscard]] std::string GetText(const ValueNamer& brain) const override;
    [[nodiscard]] ValueType GetReturnType(const ValueNamer& /*brain*/) const override { return ValueType::Vector3; }
};

// A direction relative to where the own character looks (world forward without one).
class RelativeDirection final : public BaseExpression {
public:
    ai::Value Direction{ai::Direction::Forward};

    RelativeDirection() : BaseExpression(StaticClass()) {}
    [[nodiscard]] static const ClassDescriptor& StaticClass() noexcept;
    [[nodiscard]] ai::Value Evaluate(std::int32_t id, State& state) const override;
    [[nodiscard]] std::string GetText(const ValueNamer& brain) const override;
    [[nodiscard]] ValueType GetReturnType(const ValueNamer& /*brain*/) const override { return ValueType::Vector3; }
};

// The distance between the positions of A and B (scene objects are read at their position).
class Distance final : public BaseExpression {
public:
    ai::Value A = ai::Value(glm::vec3(0.0f), ValueType::Vector3);
    ai::Value B = ai::Value(glm::vec3(0.0f), ValueType::Vector3);

    Distance() : BaseExpression(StaticClass()) {}
    [[nodiscard]] static const ClassDescriptor& StaticClass() noexcept;
    [[nodiscard]] ai::Value Evaluate(std::int32_t id, State& state) const override;
    [[nodiscard]] std::string GetText(const ValueNamer& brain) const override;
    [[nodiscard]] ValueType GetReturnType(const ValueNamer& /*brain*/) const override { return ValueType::Float; }
};

// The distance from the own character to Target.
class DistanceTo final : public BaseExpression {
public:
    ai::Value Target = ai::Value(glm::vec3(0.0f), ValueType::Vector3);

    DistanceTo() : BaseExpression(StaticClass()) {}
    [[nodiscard]] static const ClassDescriptor& StaticClass() noexcept;
    [[nodiscard]] ai::Value Evaluate(std::int32_t id, State& state) const override;
    [[nodiscard]] std::string GetText(const ValueNamer& brain) const override;
    [[nodiscard]] ValueType GetReturnType(const ValueNamer& /*brain*/) const override { return ValueType::Float; }
};

// The distance from the own character to Position lies between Min and Max, both included.
class IsWithinRange final : public BaseExpression {
public:
    ai::Value Position = ai::Value(glm::vec3(0.0f), ValueType::Vector3);
    ai::Value Min{0.0f};
    ai::Value Max{10.0f};

    IsWithinRange() : BaseExpression(StaticClass()) {}
    [[nodiscard]] static const ClassDescriptor& StaticClass() noexcept;
    [[nodiscard]] ai::Value Evaluate(std::int32_t id, State& state) const override;
    [[nodiscard]] std::string GetText(const ValueNamer& brain) const override;
    [[nodiscard]] ValueType GetReturnType(const ValueNamer& /*brain*/) const override { return ValueType::Boolean; }
};

} // namespace kestrel::ai
