#pragma once
// MoveFrom: moves the character straight away from Position at Speed; never ends by itself.

#include "ai/model/BaseAction.h"
#include "ai/model/ClassDescriptor.h"
#include "ai/model/Value.h"

namespace kestrel::ai {

class MoveFrom final : public BaseAction {
public:
    Value Position{glm::vec3(0.0f), ValueType::Vector3};
    Value Speed{CharacterSpeed::Walk};
    Value Facing{CharacterFacing::None};

    MoveFrom() : BaseAction(StaticClass()) {}

    static const ClassDescriptor& StaticClass();

    [[nodiscard]] AIResult Update(State& state, std::int32_t layer, ActionState& values) const override;
};

} // namespace kestrel::ai
