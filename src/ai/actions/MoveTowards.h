#pragma once
// MoveTowards: moves the character straight toward Position (the direction recomputed every update)
// until it has covered Distance; finishes ("Done").

#include "ai/model/BaseAction.h"
#include "ai/model/ClassDescriptor.h"
#include "ai/model/Value.h"

namespace kestrel::ai {

class MoveTowards final : public BaseAction {
public:
    Value Position{glm::vec3(0.0f), ValueType::Vector3};
    Value Speed{CharacterSpeed::Walk};
    Value Distance{1.0f};
    Value Facing{CharacterFacing::None};

    MoveTowards() : BaseAction(StaticClass()) {}

    static const ClassDescriptor& StaticClass();

    void Enter(State& state, std::int32_t layer, ActionState& values) const override;
    [[nodiscard]] AIResult Update(State& state, std::int32_t layer, ActionState& values) const override;
};

} // namespace kestrel::ai
