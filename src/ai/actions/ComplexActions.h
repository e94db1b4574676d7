#pragma once
// The "Complex" folder (this library's part of it): patrolling the character's waypoint route.

#include "ai/model/BaseAction.h"
#include "ai/model/ClassDescriptor.h"
#include "ai/model/Value.h"

namespace kestrel::ai {

// Walks the character's route point by point, waiting at points with a pause, round and round;
// fails without a route, never succeeds. Scratch: Index (current point, -1 before the first
// choice), IsWaiting and Time (seconds waited). The route is read from the character on every
// update (a view of its waypoint list; nothing is kept).
class FollowWaypoints final : public BaseAction {
public:
    Value Facing{CharacterFacing::None};

    FollowWaypoints() : BaseAction(StaticClass()) {}
    static const ClassDescriptor& StaticClass();
    void Enter(State& state, std::int32_t layer, ActionState& values) const override;
    [[nodiscard]] AIResult Update(State& state, std::int32_t layer, ActionState& values) const override;
};

} // namespace kestrel::ai
