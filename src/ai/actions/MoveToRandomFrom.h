#pragma once
// MoveToRandomFrom: runs to a random reachable point MinDistance to MaxDistance away along a path
// that keeps away from Target (at least MinDistance, or the present distance when closer); the
// point is drawn on the first update from the engine's seeded random numbers (32 tries). Finishes
// ("Done") there; fails ("Failure") when no point is found.

#include "ai/model/BaseAction.h"
#include "ai/model/ClassDescriptor.h"
#include "ai/model/Value.h"

namespace kestrel::ai {

class MoveToRandomFrom final : public BaseAction {
public:
    Value Target{glm::vec3(0.0f), ValueType::Vector3};
    Value MinDistance{2.0f};
    Value MaxDistance{10.0f};
    Value Speed{CharacterSpeed::Run};
    Value Facing{CharacterFacing::None};

    MoveToRandomFrom() : BaseAction(StaticClass()) {}

    static const ClassDescriptor& StaticClass();

    [[nodiscard]] AIResult Update(State& state, std::int32_t layer, ActionState& values) const override;

    // Draws the point into values.Position (the character's own position when none is accepted);
    // true when one was accepted.
    bool FindNew(State& state, ActionState& values) const;
};

} // namespace kestrel::ai
