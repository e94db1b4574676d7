#pragma once
// LookAtTarget: turns the character toward its target's last known position every frame while it
// has one; never ends by itself (the node's triggers move on).

#include "ai/model/BaseAction.h"
#include "ai/model/ClassDescriptor.h"

namespace kestrel::ai {

class LookAtTarget final : public BaseAction {
public:
    LookAtTarget() : BaseAction(StaticClass()) {}

    static const ClassDescriptor& StaticClass();

    [[nodiscard]] AIResult Update(State& state, std::int32_t layer, ActionState& values) const override;
};

} // namespace kestrel::ai
