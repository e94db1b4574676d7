/*
 * Resolves the fields anew on every update, applies the facing and then gives at most one movement
 * input, chosen by the distance to the position. That choice sits in the static Keep, which holds
 * no state, so MaintainDistanceExtension can run it with its own fields. Update answers with a
 * hold each time, so the action goes on until something else moves the layer.
 */
#include "ai/actions/MaintainDistance.h"

#include "ai/actions/MoveInputs.h"
#include "ai/runtime/State.h"

#include <glm/geometric.hpp>

namespace kestrel::ai {

const ClassDescriptor& MaintainDistance::StaticClass() {
    static constexpr FieldDescriptor kFields[] = {
        ValueField("Position", &MaintainDistance::Position, {.Types = actions::kVectorOrObject}),
        ValueField("MinDistance", &MaintainDistance::MinDistance, {.Types = actions::kFloatType}),
        ValueField("MaxDistance", &MaintainDistance::MaxDistance, {.Types = actions::kFloatType}),
        ValueField("ChargeDistance", &MaintainDistance::ChargeDistance, {.Types = actions::kFloatType}),
        ValueField("AvoidSpeed", &MaintainDistance::AvoidSpeed, {.Types = actions::kSpeedType}),
        ValueField("FollowSpeed", &MaintainDistance::FollowSpeed, {.Types = actions::kSpeedType}),
        ValueField("ChargeSpeed", &MaintainDistance::ChargeSpeed, {.Types = actions::kSpeedType}),
        ValueField("Facing", &MaintainDistance::Facing, {.Types = actions::kFacingTypes}),
    };
    // No outcome of its own: the node's triggers move on.
    static constexpr ClassDescriptor kClass{.Name = "MaintainDistance",
                                            .Kind = AttachmentKind::Action,
                                            .Create = &CreateAttachment<MaintainDistance>,
                                            .Fields = kFields,
                                            .Allows = actions::kAllowAFC,
                                            .Folder = FolderAttribute{"Move"}};
    return kClass;
}

AIResult MaintainDistance::Update(State& state, std::int32_t /*layer*/, ActionState& /*values*/) const {
    Actor& actor = *state.Actor();
    const glm::vec3 position = state.GetPosition(Position);
    // The move direction is read before Keep gives this update's input, so the order of the two
    // calls matters.
    actions::ApplyFacing(state, actor, Facing, actor.MoveDirection());
    Keep(state, actor, position, state.Dereference(MinDistance).Float(), state.Dereference(MaxDistance).Float(),
         state.Dereference(ChargeDistance).Float(), AvoidSpeed, FollowSpeed, ChargeSpeed);
    return AIResult::Hold(0.0f);
}

// Distances arrive as numbers, but speeds as unresolved Values, so only the speed of the branch
// taken is looked up.
void MaintainDistance::Keep(State& state, Actor& actor, glm::vec3 position, float minDistance, float maxDistance,
                            float chargeDistance, const Value& avoidSpeed, const Value& followSpeed,
                            const Value& chargeSpeed) {
    const float distance = glm::distance(actor.Position(), position);
    // The farthest limit is tested first. With 1, 2.5 and 6 as limits, a distance of 7 charges, 4
    // follows, 2 gives no input and 0.5 backs off; exactly 2.5 still stands. A ChargeDistance
    // below MaxDistance leaves the follow branch unreachable.
    if (distance > chargeDistance) {
        actor.InputMoveTo(position, actions::SpeedOf(state, chargeSpeed));
    } else if (distance > maxDistance) {
        actor.InputMoveTo(position, actions::SpeedOf(state, followSpeed));
    } else if (distance < minDistance) {
        // Backing off has no destination, so it gives a direction, from the position towards the
        // actor, where the branches above give a target point.
        actor.InputMovement({.Direction = actions::DirectionOf(actor.Position() - position),
                             .Magnitude = actions::SpeedOf(state, avoidSpeed)});
    }
}

} // namespace kestrel::ai
