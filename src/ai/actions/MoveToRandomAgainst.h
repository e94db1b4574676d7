#pragma once
// MoveToRandomAgainst: walks to a random free point MinDistance to MaxDistance away that, with
// MaintainSight, keeps SightGround in view within SightDistance; finishes ("Done") there. The point
// is drawn once at entry from the engine's seeded random numbers (32 tries); without one the
// character stays where it is and the node finishes at once.

#include "ai/model/BaseAction.h"
#include "ai/model/ClassDescriptor.h"
#include "ai/model/Value.h"

#include <glm/vec3.hpp>

namespace kestrel::ai {

class Actor;

class MoveToRandomAgainst final : public BaseAction {
public:
    Value SightGround;
    Value MaintainSight{true};
    Value SightDistance = Value::Builtin(BuiltinValue::ViewDistance);
    Value MinDistance{2.0f};
    Value MaxDistance{10.0f};
    Value AvoidRange{2.0f};
    Value Speed{CharacterSpeed::Walk};
    Value Facing{CharacterFacing::None};

    MoveToRandomAgainst() : BaseAction(StaticClass()) {}

    static const ClassDescriptor& StaticClass();

    void Enter(State& state, std::int32_t layer, ActionState& values) const override;
    [[nodiscard]] AIResult Update(State& state, std::int32_t layer, ActionState& values) const override;

    // Draws the point into values.Position (the character's own position when none is accepted);
    // true when one was accepted.
    bool FindNew(State& state, ActionState& values) const;
    // Some other living character stands within avoidRange of position (never for a range of
    // 0.01 or less).
    [[nodiscard]] static bool IsBusy(State& state, const Actor& actor, glm::vec3 position, float avoidRange);
};

} // namespace kestrel::ai
