/*
 * Gives the character a look or aim command on each update, as a companion to whatever action the
 * node runs. The updates return nothing, so an extension has no way to end the node and does not
 * test whether the turn is complete. The descriptors are all built by AimClass, which puts them in
 * the aim extension class that an action's allow list must admit.
 */
#include "ai/actions/AimExtensions.h"

#include "ai/actions/ActionSupport.h"
#include "ai/runtime/State.h"

namespace kestrel::ai {

using namespace actions;

namespace {

// Being constexpr, it lets each descriptor below be a compile-time constant. The fields come as a
// span over the caller's array, so that array has to be static.
constexpr ClassDescriptor AimClass(std::string_view name, AttachmentFactory create,
                                   std::span<const FieldDescriptor> fields) {
    return {.Name = name,
            .Kind = AttachmentKind::Extension,
            .Create = create,
            .Fields = fields,
            .Extension = ExtensionAttribute{ExtensionClass::Aim}};
}

} // namespace

const ClassDescriptor& AimExtension::StaticClass() {
    static constexpr std::array kFields{ValueField("Target", &AimExtension::Target, {.Types = kVectorOrObject})};
    static constexpr ClassDescriptor kClass = AimClass("AimExtension", &CreateAttachment<AimExtension>, kFields);
    return kClass;
}

void AimExtension::Update(State& state, std::int32_t /*layer*/, ExtensionState& /*values*/) const {
    state.Actor()->InputAim(state.GetPosition(Target));
}

const ClassDescriptor& TurnExtension::StaticClass() {
    static constexpr std::array kFields{ValueField("Direction", &TurnExtension::Direction, {.Types = kDirectionTypes})};
    static constexpr ClassDescriptor kClass = AimClass("TurnExtension", &CreateAttachment<TurnExtension>, kFields);
    return kClass;
}

void TurnExtension::Update(State& state, std::int32_t /*layer*/, ExtensionState& /*values*/) const {
    Actor& actor = *state.Actor();
    // The direction is not made unit here because only the line matters: a length of 2 would put
    // the look point 200 away instead of 100, along the same line.
    actor.InputLook(actor.Position() + state.GetDirection(Direction) * kFacingReach);
}

const ClassDescriptor& TurnFromExtension::StaticClass() {
    static constexpr std::array kFields{
        ValueField("Position", &TurnFromExtension::Position, {.Types = kVectorOrObject})};
    static constexpr ClassDescriptor kClass =
        AimClass("TurnFromExtension", &CreateAttachment<TurnFromExtension>, kFields);
    return kClass;
}

void TurnFromExtension::Update(State& state, std::int32_t /*layer*/, ExtensionState& /*values*/) const {
    Actor& actor = *state.Actor();
    const glm::vec3 self = actor.Position();
    // Here the offset is made unit, so the look point does not depend on how far away the position
    // is. When the two points coincide the direction is zero and the look point is the actor's own
    // position.
    actor.InputLook(self + DirectionOf(self - state.GetPosition(Position)) * kFacingReach);
}

const ClassDescriptor& TurnTowardsExtension::StaticClass() {
    static constexpr std::array kFields{
        ValueField("Position", &TurnTowardsExtension::Position, {.Types = kVectorOrObject})};
    static constexpr ClassDescriptor kClass =
        AimClass("TurnTowardsExtension", &CreateAttachment<TurnTowardsExtension>, kFields);
    return kClass;
}

void TurnTowardsExtension::Update(State& state, std::int32_t /*layer*/, ExtensionState& /*values*/) const {
    Actor& actor = *state.Actor();
    const glm::vec3 self = actor.Position();
    // With the actor at the origin and Position at (0, 0, 4), the look point is (0, 0, 100),
    // beyond the position but on the same line.
    actor.InputLook(self + DirectionOf(state.GetPosition(Position) - self) * kFacingReach);
}

} // namespace kestrel::ai
