#pragma once
// The "Weapon" folder: arming a gun (of a type, or any) or a melee weapon, and disarming.

#include "ai/model/BaseAction.h"
#include "ai/model/ClassDescriptor.h"
#include "ai/model/Value.h"

namespace kestrel::ai {

// Arms a gun of type Weapon: the selected weapon, else the first of the inventory; without
// GivenTypeOnly any gun will do. Finishes once armed.
class ArmGun final : public BaseAction {
public:
    Value Weapon{WeaponType::Rifle};
    Value GivenTypeOnly{false};

    ArmGun() : BaseAction(StaticClass()) {}
    static const ClassDescriptor& StaticClass();
    [[nodiscard]] AIResult Update(State& state, std::int32_t layer, ActionState& values) const override;
};

// The same with melee weapons: a weapon matches when its left or right melee part is of the type.
class ArmMelee final : public BaseAction {
public:
    Value Weapon{WeaponType::Fist};
    Value GivenTypeOnly{false};

    ArmMelee() : BaseAction(StaticClass()) {}
    static const ClassDescriptor& StaticClass();
    [[nodiscard]] AIResult Update(State& state, std::int32_t layer, ActionState& values) const override;
};

// Arms the selected weapon when it is a gun, else the first gun of the inventory.
class ArmAnyGun final : public BaseAction {
public:
    ArmAnyGun() : BaseAction(StaticClass()) {}
    static const ClassDescriptor& StaticClass();
    [[nodiscard]] AIResult Update(State& state, std::int32_t layer, ActionState& values) const override;
};

// Puts the weapon away; finishes once unarmed.
class Disarm final : public BaseAction {
public:
    Disarm() : BaseAction(StaticClass()) {}
    static const ClassDescriptor& StaticClass();
    [[nodiscard]] AIResult Update(State& state, std::int32_t layer, ActionState& values) const override;
};

} // namespace kestrel::ai
