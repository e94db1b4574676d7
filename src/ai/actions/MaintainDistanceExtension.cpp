#include "ai/actions/MaintainDistanceExtension.h"

#include "ai/actions/ActionFieldTypes.h"
#include "ai/actions/MaintainDistance.h"
#include "ai/runtime/State.h"

namespace kestrel::ai {

const ClassDescriptor& MaintainDistanceExtension::StaticClass() {
    static constexpr FieldDescriptor kFields[] = {
        ValueField("Position", &MaintainDistanceExtension::Position, {.Types = fieldtypes::kPosition}),
        ValueField("MinDistance", &MaintainDistanceExtension::MinDistance, {.Types = fieldtypes::kFloat}),
        ValueField("MaxDistance", &MaintainDistanceExtension::MaxDistance, {.Types = fieldtypes::kFloat}),
        ValueField("ChargeDistance", &MaintainDistanceExtension::ChargeDistance, {.Types = fieldtypes::kFloat}),
        ValueField("AvoidSpeed", &MaintainDistanceExtension::AvoidSpeed, {.Types = fieldtypes::kSpeed}),
        ValueField("FollowSpeed", &MaintainDistanceExtension::FollowSpeed, {.Types = fieldtypes::kSpeed}),
        ValueField("ChargeSpeed", &MaintainDistanceExtension::ChargeSpeed, {.Types = fieldtypes::kSpeed}),
    };
    static constexpr ClassDescriptor kClass{.Name = "MaintainDistanceExtension",
                                            .Kind = AttachmentKind::Extension,
                                            .Create = &CreateAttachment<MaintainDistanceExtension>,
                                            .Fields = kFields,
                                            .Extension = ExtensionAttribute{ExtensionClass::Move}};
    return kClass;
}

void MaintainDistanceExtension::Update(State& state, std::int32_t /*layer*/, ExtensionState& /*values*/) const {
    MaintainDistance::Keep(state, *state.Actor(), state.GetPosition(Position), state.Dereference(MinDistance).Float(),
                           state.Dereference(MaxDistance).Float(), state.Dereference(ChargeDistance).Float(),
                           AvoidSpeed, FollowSpeed, ChargeSpeed);
}

} // namespace kestrel::ai
