/*
 * Runs the band keeping of MaintainDistance as an extension: it resolves its own position and
 * distances and hands them to MaintainDistance::Keep, which picks the movement input. A change to
 * the branches in Keep therefore changes both classes, while the field lists are separate and have
 * to be kept in step by hand.
 */
#include "ai/actions/MaintainDistanceExtension.h"

#include "ai/actions/ActionSupport.h"
#include "ai/actions/MaintainDistance.h"
#include "ai/runtime/State.h"

namespace kestrel::ai {

const ClassDescriptor& MaintainDistanceExtension::StaticClass() {
    static constexpr FieldDescriptor kFields[] = {
        ValueField("Position", &MaintainDistanceExtension::Position, {.Types = actions::kVectorOrObject}),
        ValueField("MinDistance", &MaintainDistanceExtension::MinDistance, {.Types = actions::kFloatType}),
        ValueField("MaxDistance", &MaintainDistanceExtension::MaxDistance, {.Types = actions::kFloatType}),
        ValueField("ChargeDistance", &MaintainDistanceExtension::ChargeDistance, {.Types = actions::kFloatType}),
        ValueField("AvoidSpeed", &MaintainDistanceExtension::AvoidSpeed, {.Types = actions::kSpeedType}),
        ValueField("FollowSpeed", &MaintainDistanceExtension::FollowSpeed, {.Types = actions::kSpeedType}),
        ValueField("ChargeSpeed", &MaintainDistanceExtension::ChargeSpeed, {.Types = actions::kSpeedType}),
    };
    // Registered in the Move extension class and without outcomes, as Update returns nothing that
    // could end a node.
    static constexpr ClassDescriptor kClass{.Name = "MaintainDistanceExtension",
                                            .Kind = AttachmentKind::Extension,
                                            .Create = &CreateAttachment<MaintainDistanceExtension>,
                                            .Fields = kFields,
                                            .Extension = ExtensionAttribute{ExtensionClass::Move}};
    return kClass;
}

// Position and distances are looked up on each call, so a changed value or a moving object takes
// effect on the next update. The speeds are passed on unresolved, because Keep looks up only the
// one it needs.
void MaintainDistanceExtension::Update(State& state, std::int32_t /*layer*/, ExtensionState& /*values*/) const {
    MaintainDistance::Keep(state, *state.Actor(), state.GetPosition(Position), state.Dereference(MinDistance).Float(),
                           state.Dereference(MaxDistance).Float(), state.Dereference(ChargeDistance).Float(),
                           AvoidSpeed, FollowSpeed, ChargeSpeed);
}

} // namespace kestrel::ai
