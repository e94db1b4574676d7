/*
 * Four extensions that give the character one movement input per update and differ in how they
 * find the way: a direction as given, a direction away from or towards a point, or the point
 * itself as a target. None of them tests for arrival or keeps scratch values, so the input is
 * repeated for as long as the extension is updated.
 */
#include "ai/actions/MoveExtensions.h"

#include "ai/actions/ActionSupport.h"
#include "ai/runtime/State.h"

namespace kestrel::ai {

using namespace actions;

namespace {

// Constexpr so that each class can build its descriptor at compile time. The descriptor keeps only
// a span of the fields, which is why every kFields array is static.
constexpr ClassDescriptor MoveClass(std::string_view name, AttachmentFactory create,
                                    std::span<const FieldDescriptor> fields) {
    return {.Name = name,
            .Kind = AttachmentKind::Extension,
            .Create = create,
            .Fields = fields,
            .Extension = ExtensionAttribute{ExtensionClass::Move}};
}

void MoveAlong(State& state, glm::vec3 direction, const Value& speed) {
    state.Actor()->InputMovement({.Direction = direction, .Magnitude = SpeedOf(state, speed)});
}

} // namespace

const ClassDescriptor& MoveExtension::StaticClass() {
    static constexpr std::array kFields{
        ValueField("Direction", &MoveExtension::Direction, {.Types = kVectorOrDirection}),
        ValueField("Speed", &MoveExtension::Speed, {.Types = kSpeedType})};
    static constexpr ClassDescriptor kClass = MoveClass("MoveExtension", &CreateAttachment<MoveExtension>, kFields);
    return kClass;
}

void MoveExtension::Update(State& state, std::int32_t /*layer*/, ExtensionState& /*values*/) const {
    MoveAlong(state, state.GetDirection(Direction), Speed);
}

const ClassDescriptor& MoveFromExtension::StaticClass() {
    static constexpr std::array kFields{
        ValueField("Position", &MoveFromExtension::Position, {.Types = kVectorOrObject}),
        ValueField("Speed", &MoveFromExtension::Speed, {.Types = kSpeedType})};
    static constexpr ClassDescriptor kClass =
        MoveClass("MoveFromExtension", &CreateAttachment<MoveFromExtension>, kFields);
    return kClass;
}

void MoveFromExtension::Update(State& state, std::int32_t /*layer*/, ExtensionState& /*values*/) const {
    // Actor minus position points away: with the actor at x = 5 and the position at x = 2 the
    // difference is +3. MoveTowardsExtension subtracts the other way round and gets -3.
    MoveAlong(state, DirectionOf(state.Actor()->Position() - state.GetPosition(Position)), Speed);
}

const ClassDescriptor& MoveToExtension::StaticClass() {
    static constexpr std::array kFields{ValueField("Position", &MoveToExtension::Position, {.Types = kObjectOrVector}),
                                        ValueField("Speed", &MoveToExtension::Speed, {.Types = kSpeedType})};
    static constexpr ClassDescriptor kClass = MoveClass("MoveToExtension", &CreateAttachment<MoveToExtension>, kFields);
    return kClass;
}

void MoveToExtension::Update(State& state, std::int32_t /*layer*/, ExtensionState& /*values*/) const {
    // Hands over the target point itself, so the way there is left to the actor, unlike the
    // straight direction that MoveTowardsExtension gives.
    state.Actor()->InputMoveTo(state.GetPosition(Position), SpeedOf(state, Speed));
}

const ClassDescriptor& MoveTowardsExtension::StaticClass() {
    // Accepts a vector only, whereas the other two extensions with a Position also take an object.
    static constexpr std::array kFields{
        ValueField("Position", &MoveTowardsExtension::Position, {.Types = kVector3Type}),
        ValueField("Speed", &MoveTowardsExtension::Speed, {.Types = kSpeedType})};
    static constexpr ClassDescriptor kClass =
        MoveClass("MoveTowardsExtension", &CreateAttachment<MoveTowardsExtension>, kFields);
    return kClass;
}

void MoveTowardsExtension::Update(State& state, std::int32_t /*layer*/, ExtensionState& /*values*/) const {
    // The direction is worked out again on each update, so after passing the point the character
    // is sent back towards it.
    MoveAlong(state, DirectionOf(state.GetPosition(Position) - state.Actor()->Position()), Speed);
}

} // namespace kestrel::ai
