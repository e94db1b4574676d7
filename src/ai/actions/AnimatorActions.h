#pragma once
// The "Animator" folder: setting a parameter of the character's animator.

#include "ai/model/BaseAction.h"
#include "ai/model/ClassDescriptor.h"
#include "ai/model/Value.h"

namespace kestrel::ai {

// Sets the trigger parameter Name; finishes whether or not the character has an animator.
class SetAnimatorTrigger final : public BaseAction {
public:
    ai::Value Name{std::string()};

    SetAnimatorTrigger() : BaseAction(StaticClass()) {}
    static const ClassDescriptor& StaticClass();
    [[nodiscard]] AIResult Update(State& state, std::int32_t layer, ActionState& values) const override;
};

// Sets the bool (for a Boolean Value) or float (for a Float Value) parameter Name; finishes.
class SetAnimatorValue final : public BaseAction {
public:
    ai::Value Name{std::string()};
    ai::Value Value{0.0f};

    SetAnimatorValue() : BaseAction(StaticClass()) {}
    static const ClassDescriptor& StaticClass();
    [[nodiscard]] AIResult Update(State& state, std::int32_t layer, ActionState& values) const override;
};

} // namespace kestrel::ai
