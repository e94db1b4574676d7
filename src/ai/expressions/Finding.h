#pragma once
// The expressions that find things around a point: FindActors, FindGrenades, AnyActorsAt,
// AnyCoverAt, AnyGrenadesAt and AnyInvisibleCoverAt. The queries write into the kit's shared
// buffers, and the arrays they answer are per-node scratch arrays of the state: once the arrays are
// long enough, no evaluation allocates.

#include "ai/expressions/ExpressionSupport.h"

namespace kestrel::ai {

// The characters within Radius of Position on Team (relative to the own character), in the order
// the query found them, as an array of SceneObject values in this node's scratch array. The own
// character only with IncludeSelf, dead ones only with IncludeDead.
class FindActors final : public BaseExpression {
public:
    ai::Value Position = ai::Value::Builtin(BuiltinValue::SelfPosition);
    ai::Value Radius{30.0f};
    ai::Value Team{ActorTeam::All};
    ai::Value IncludeDead{false};
    ai::Value IncludeSelf{false};

    FindActors() : BaseExpression(StaticClass()) {}
    [[nodiscard]] static const ClassDescriptor& StaticClass() noexcept;
    [[nodiscard]] ai::Value Evaluate(std::int32_t id, State& state) const override;
    [[nodiscard]] std::string GetText(const ValueNamer& brain) const override;
    [[nodiscard]] ValueType GetReturnType(const ValueNamer& /*brain*/) const override { return ValueType::Array; }
};

// The live grenades within Radius of Position, in list order, as an array of SceneObject values
// in this node's scratch array.
class FindGrenades final : public BaseExpression {
public:
    ai::Value Position = ai::Value::Builtin(BuiltinValue::SelfPosition);
    ai::Value Radius{3.0f};

    FindGrenades() : BaseExpression(StaticClass()) {}
    [[nodiscard]] static const ClassDescriptor& StaticClass() noexcept;
    [[nodiscard]] ai::Value Evaluate(std::int32_t id, State& state) const override;
    [[nodiscard]] std::string GetText(const ValueNamer& brain) const override;
    [[nodiscard]] ValueType GetReturnType(const ValueNamer& /*brain*/) const override { return ValueType::Array; }
};

// Some character within Radius of Position is on Team relative to the own character (never
// without one). The own character counts only with IncludeSelf.
class AnyActorsAt final : public BaseExpression {
public:
    ai::Value Position = ai::Value(glm::vec3(0.0f), ValueType::Vector3);
    ai::Value Radius{2.0f};
    ai::Value Team{ActorTeam::All};
    ai::Value IncludeSelf{false};

    AnyActorsAt() : BaseExpression(StaticClass()) {}
    [[nodiscard]] static const ClassDescriptor& StaticClass() noexcept;
    [[nodiscard]] ai::Value Evaluate(std::int32_t id, State& state) const override;
    [[nodiscard]] std::string GetText(const ValueNamer& brain) const override;
    [[nodiscard]] ValueType GetReturnType(const ValueNamer& /*brain*/) const override { return ValueType::Boolean; }
};

// Some cover collider within Radius of Position belongs to a cover.
class AnyCoverAt final : public BaseExpression {
public:
    ai::Value Position = ai::Value(glm::vec3(0.0f), ValueType::Vector3);
    ai::Value Radius{2.0f};

    AnyCoverAt() : BaseExpression(StaticClass()) {}
    [[nodiscard]] static const ClassDescriptor& StaticClass() noexcept;
    [[nodiscard]] ai::Value Evaluate(std::int32_t id, State& state) const override;
    [[nodiscard]] std::string GetText(const ValueNamer& brain) const override;
    [[nodiscard]] ValueType GetReturnType(const ValueNamer& /*brain*/) const override { return ValueType::Boolean; }
};

// Some live grenade lies strictly closer to Position than its own explosion radius.
class AnyGrenadesAt final : public BaseExpression {
public:
    ai::Value Position = ai::Value(glm::vec3(0.0f), ValueType::Vector3);

    AnyGrenadesAt() : BaseExpression(StaticClass()) {}
    [[nodiscard]] static const ClassDescriptor& StaticClass() noexcept;
    [[nodiscard]] ai::Value Evaluate(std::int32_t id, State& state) const override;
    [[nodiscard]] std::string GetText(const ValueNamer& brain) const override;
    [[nodiscard]] ValueType GetReturnType(const ValueNamer& /*brain*/) const override { return ValueType::Boolean; }
};

// Some cover collider within Radius of Position belongs to a cover that the own character does not
// stand in front of.
class AnyInvisibleCoverAt final : public BaseExpression {
public:
    ai::Value Position = ai::Value(glm::vec3(0.0f), ValueType::Vector3);
    ai::Value Radius{2.0f};

    AnyInvisibleCoverAt() : BaseExpression(StaticClass()) {}
    [[nodiscard]] static const ClassDescriptor& StaticClass() noexcept;
    [[nodiscard]] ai::Value Evaluate(std::int32_t id, State& state) const override;
    [[nodiscard]] std::string GetText(const ValueNamer& brain) const override;
    [[nodiscard]] ValueType GetReturnType(const ValueNamer& /*brain*/) const override { return ValueType::Boolean; }
};

} // namespace kestrel::ai
