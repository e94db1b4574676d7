#pragma once
// The "Melee" folder: blocking and striking with the melee part of the selected weapon.

#include "ai/model/BaseAction.h"
#include "ai/model/ClassDescriptor.h"

namespace kestrel::ai {

// Blocks every update while the weapon has a melee part; fails without one.
class Block final : public BaseAction {
public:
    Block() : BaseAction(StaticClass()) {}
    static const ClassDescriptor& StaticClass();
    [[nodiscard]] AIResult Update(State& state, std::int32_t layer, ActionState& values) const override;
};

// Strikes every update while the weapon has a melee part; fails without one.
class Hit final : public BaseAction {
public:
    Hit() : BaseAction(StaticClass()) {}
    static const ClassDescriptor& StaticClass();
    [[nodiscard]] AIResult Update(State& state, std::int32_t layer, ActionState& values) const override;
};

} // namespace kestrel::ai
