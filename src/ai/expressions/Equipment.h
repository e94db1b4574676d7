#pragma once
// The expressions that read the own character's equipment and animation: CanEquip, CanThrowAt,
// GetAnimatorBool and GetAnimatorFloat.

#include "ai/expressions/ExpressionSupport.h"

namespace kestrel::ai {

// The own character holds a gun of type Weapon, selected or in its inventory (other weapons do not
// count); false without a character.
class CanEquip final : public BaseExpression {
public:
    ai::Value Weapon{WeaponType::Rifle};

    CanEquip() : BaseExpression(StaticClass()) {}
    [[nodiscard]] static const ClassDescriptor& StaticClass() noexcept;
    [[nodiscard]] ai::Value Evaluate(std::int32_t id, State& state) const override;
    [[nodiscard]] std::string GetText(const ValueNamer& brain) const override;
    [[nodiscard]] ValueType GetReturnType(const ValueNamer& /*brain*/) const override { return ValueType::Boolean; }
};

// The own character holds a grenade whose throw toward Target ends strictly within ExplosionRadius
// of it.
class CanThrowAt final : public BaseExpression {
public:
    ai::Value Target = ai::Value(glm::vec3(0.0f), ValueType::Vector3);
    ai::Value ExplosionRadius{2.0f};

    CanThrowAt() : BaseExpression(StaticClass()) {}
    [[nodiscard]] static const ClassDescriptor& StaticClass() noexcept;
    [[nodiscard]] ai::Value Evaluate(std::int32_t id, State& state) const override;
    [[nodiscard]] std::string GetText(const ValueNamer& brain) const override;
    [[nodiscard]] ValueType GetReturnType(const ValueNamer& /*brain*/) const override { return ValueType::Boolean; }
};

// The own character's animator parameter Name as a Boolean; false without an animator.
class GetAnimatorBool final : public BaseExpression {
public:
    ai::Value Name{TextRef{}};

    GetAnimatorBool() : BaseExpression(StaticClass()) {}
    [[nodiscard]] static const ClassDescriptor& StaticClass() noexcept;
    [[nodiscard]] ai::Value Evaluate(std::int32_t id, State& state) const override;
    [[nodiscard]] std::string GetText(const ValueNamer& brain) const override;
    [[nodiscard]] ValueType GetReturnType(const ValueNamer& /*brain*/) const override { return ValueType::Boolean; }
};

// The own character's animator parameter Name as a Float; 0 without an animator.
class GetAnimatorFloat final : public BaseExpression {
public:
    ai::Value Name{TextRef{}};

    GetAnimatorFloat() : BaseExpression(StaticClass()) {}
    [[nodiscard]] static const ClassDescriptor& StaticClass() noexcept;
    [[nodiscard]] ai::Value Evaluate(std::int32_t id, State& state) const override;
    [[nodiscard]] std::string GetText(const ValueNamer& brain) const override;
    [[nodiscard]] ValueType GetReturnType(const ValueNamer& /*brain*/) const override { return ValueType::Float; }
};

} // namespace kestrel::ai
