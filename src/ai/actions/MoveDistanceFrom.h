#pragma once
// MoveDistanceFrom: steps straight away from Position until the character has moved Distance away
// from it; movement to the side does not count, movement back counts against. Finishes ("Done").

#include "ai/model/BaseAction.h"
#include "ai/model/ClassDescriptor.h"
#include "ai/model/Value.h"

namespace kestrel::ai {

class MoveDistanceFrom final : public BaseAction {
public:
    Value Position{glm::vec3(0.0f), ValueType::Vector3};
    Value Speed{CharacterSpeed::Walk};
    Value Distance{1.0f};
    Value Facing{CharacterFacing::None};

    MoveDistanceFrom() : BaseAction(StaticClass()) {}

    static const ClassDescriptor& StaticClass();

    void Enter(State& state, std::int32_t layer, ActionState& values) const override;
    [[nodiscard]] AIResult Update(State& state, std::int32_t layer, ActionState& values) const override;
};

} // namespace kestrel::ai
