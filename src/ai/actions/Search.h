#pragma once
// Search: sweeps the area around InitialPosition for a lost enemy, point by point — block after
// block of the level's search points, walking (running when the way is long) to each, aiming at it
// once within verify distance until it has been in view for a moment, and glancing at the other
// points it sees on the way. Finishes ("Done") when no block and no point is left. The character's
// AISearchState holds the search; the scratch record keeps a handle to it.

#include "ai/model/BaseAction.h"
#include "ai/model/ClassDescriptor.h"
#include "ai/model/Value.h"

namespace kestrel::ai {

class AISearchState;
class Actor;

class Search final : public BaseAction {
public:
    Value InitialPosition;
    Value VerifyHeight{0.7f};
    Value FieldOfView{90.0f};
    Value WalkDistance{8.0f};

    // How close to a point that must be reached the character walks before it stops.
    static constexpr float kReachStop = 0.25f;

    Search() : BaseAction(StaticClass()) {}

    static const ClassDescriptor& StaticClass();

    void Enter(State& state, std::int32_t layer, ActionState& values) const override;
    [[nodiscard]] AIResult Update(State& state, std::int32_t layer, ActionState& values) const override;

    // The character's search memory, made on first use.
    [[nodiscard]] static AISearchState& SearchStateOf(Actor& actor);
};

} // namespace kestrel::ai
