#pragma once
// Move: moves the character straight along Direction at Speed until it has covered Distance along
// it; finishes ("Done").

#include "ai/model/BaseAction.h"
#include "ai/model/ClassDescriptor.h"
#include "ai/model/Value.h"

namespace kestrel::ai {

class Move final : public BaseAction {
public:
    Value Direction{ai::Direction::Forward};
    Value Speed{CharacterSpeed::Walk};
    Value Distance{1.0f};
    Value Facing{CharacterFacing::None};

    Move() : BaseAction(StaticClass()) {}

    static const ClassDescriptor& StaticClass();

    void Enter(State& state, std::int32_t layer, ActionState& values) const override;
    [[nodiscard]] AIResult Update(State& state, std::int32_t layer, ActionState& values) const override;
};

} // namespace kestrel::ai
