/*
 * Computes points, unit directions, distances and a range test from operand values and the world
 * behind a State. Evaluate reads its operands through the State, does the geometry or asks the
 * world, and wraps the result in a Value of the type that GetReturnType announces. Operands are
 * read in two ways: the GetPosition, GetTopPosition and GetStandingTopPosition expressions
 * dereference to a scene object, while those that accept any position go through
 * state.GetPosition. Expressions with a single position operand that measure or point start from
 * OwnPosition, the place of the character being evaluated.
 */
#include "ai/expressions/Positions.h"

#include "ai/world/World.h"

#include <array>
#include <glm/geometric.hpp>

namespace kestrel::ai {

// The descriptor names the field and ties it to its member pointer, so a renamed or added operand
// has to be changed here as well as in the class.
const ClassDescriptor& GetPosition::StaticClass() noexcept {
    static constexpr std::array<FieldDescriptor, 1> kFields{
        ValueField("Object", &GetPosition::Object),
    };
    static constexpr ClassDescriptor kClass = ExpressionClass<GetPosition>("GetPosition", kFields, "Position");
    return kClass;
}

// Goes through SceneObject instead of state.GetPosition because the two differ when there is no
// object: here the result is the origin, there it is the own character's position.
ai::Value GetPosition::Evaluate(std::int32_t /*id*/, State& state) const {
    return {PositionOfObject(state, state.Dereference(Object).SceneObject()), ValueType::Vector3};
}

std::string GetPosition::GetText(const ValueNamer& brain) const {
    return CallText("GetPosition", Object, brain);
}

const ClassDescriptor& GetTopPosition::StaticClass() noexcept {
    static constexpr std::array<FieldDescriptor, 1> kFields{
        ValueField("Object", &GetTopPosition::Object),
    };
    static constexpr ClassDescriptor kClass = ExpressionClass<GetTopPosition>("GetTopPosition", kFields, "BaseActor");
    return kClass;
}

// Shares TopPositionOfObject with GetStandingTopPosition; the final argument is the whole
// difference, false here and true there.
ai::Value GetTopPosition::Evaluate(std::int32_t /*id*/, State& state) const {
    return {TopPositionOfObject(state, state.Dereference(Object).SceneObject(), false), ValueType::Vector3};
}

std::string GetTopPosition::GetText(const ValueNamer& brain) const {
    return CallText("GetTopPosition", Object, brain);
}

const ClassDescriptor& GetStandingTopPosition::StaticClass() noexcept {
    static constexpr std::array<FieldDescriptor, 1> kFields{
        ValueField("Object", &GetStandingTopPosition::Object),
    };
    static constexpr ClassDescriptor kClass =
        ExpressionClass<GetStandingTopPosition>("GetStandingTopPosition", kFields, "BaseActor");
    return kClass;
}

// Passing true asks TopPositionOfObject for the standing head point; the handling of other objects
// and of none stays in that shared helper.
ai::Value GetStandingTopPosition::Evaluate(std::int32_t /*id*/, State& state) const {
    return {TopPositionOfObject(state, state.Dereference(Object).SceneObject(), true), ValueType::Vector3};
}

std::string GetStandingTopPosition::GetText(const ValueNamer& brain) const {
    return CallText("GetStandingTopPosition", Object, brain);
}

const ClassDescriptor& GroundPositionAt::StaticClass() noexcept {
    static constexpr std::array<FieldDescriptor, 1> kFields{
        ValueField("Position", &GroundPositionAt::Position),
    };
    static constexpr ClassDescriptor kClass =
        ExpressionClass<GroundPositionAt>("GroundPositionAt", kFields, "Position");
    return kClass;
}

ai::Value GroundPositionAt::Evaluate(std::int32_t /*id*/, State& state) const {
    glm::vec3 point = state.GetPosition(Position);
    // The query moves point in place. Its result is dropped on purpose: when no standable point is
    // near, point still holds the position read above and is returned as it is. The cast marks the
    // result as deliberately ignored.
    static_cast<void>(state.World().Queries->GetClosestStandablePosition(point));
    return {point, ValueType::Vector3};
}

std::string GroundPositionAt::GetText(const ValueNamer& brain) const {
    return CallText("GroundPositionAt", Position, brain);
}

// Raycast defines no GetText of its own, unlike the other expressions here, so it shows the
// inherited text and none of its three operands.
const ClassDescriptor& Raycast::StaticClass() noexcept {
    static constexpr std::array<FieldDescriptor, 3> kFields{
        ValueField("Origin", &Raycast::Origin),
        ValueField("Target", &Raycast::Target),
        ValueField("MinDistance", &Raycast::MinDistance),
    };
    static constexpr ClassDescriptor kClass = ExpressionClass<Raycast>("Raycast", kFields, "Raycasting");
    return kClass;
}

ai::Value Raycast::Evaluate(std::int32_t /*id*/, State& state) const {
    // Reading the operands into locals fixes their order as Origin, Target, MinDistance; written
    // as arguments of one call, their order would be left to the compiler.
    const glm::vec3 origin = state.GetPosition(Origin);
    const glm::vec3 target = state.GetPosition(Target);
    const float minDistance = FloatOf(state, MinDistance);
    // The own object is passed along so that the ray can ignore it. Because a miss gives Target,
    // the result alone does not tell a miss from a hit exactly at Target.
    return {state.World().Scene->GetClosestStaticHit(origin, target, minDistance, state.Object()), ValueType::Vector3};
}

const ClassDescriptor& DirectionTo::StaticClass() noexcept {
    static constexpr std::array<FieldDescriptor, 1> kFields{
        ValueField("Target", &DirectionTo::Target),
    };
    static constexpr ClassDescriptor kClass = ExpressionClass<DirectionTo>("DirectionTo", kFields, "Direction");
    return kClass;
}

// Subtracting the own position from Target makes the vector point at Target. From (1, 0, 0) to (4,
// 0, 4) the difference is (3, 0, 4) with length 5, which gives (0.6, 0, 0.8).
ai::Value DirectionTo::Evaluate(std::int32_t /*id*/, State& state) const {
    return {State::Normalize(state.GetPosition(Target) - OwnPosition(state)), ValueType::Vector3};
}

std::string DirectionTo::GetText(const ValueNamer& brain) const {
    return CallText("DirectionTo", Target, brain);
}

const ClassDescriptor& DirectionFrom::StaticClass() noexcept {
    static constexpr std::array<FieldDescriptor, 1> kFields{
        ValueField("Target", &DirectionFrom::Target),
    };
    static constexpr ClassDescriptor kClass = ExpressionClass<DirectionFrom>("DirectionFrom", kFields, "Direction");
    return kClass;
}

// The operands of the subtraction are swapped against DirectionTo, so the result points away from
// Target: the same two points give (-0.6, 0, -0.8).
ai::Value DirectionFrom::Evaluate(std::int32_t /*id*/, State& state) const {
    return {State::Normalize(OwnPosition(state) - state.GetPosition(Target)), ValueType::Vector3};
}

std::string DirectionFrom::GetText(const ValueNamer& brain) const {
    return CallText("DirectionFrom", Target, brain);
}

const ClassDescriptor& RelativeDirection::StaticClass() noexcept {
    static constexpr std::array<FieldDescriptor, 1> kFields{
        ValueField("Direction", &RelativeDirection::Direction),
    };
    static constexpr ClassDescriptor kClass =
        ExpressionClass<RelativeDirection>("RelativeDirection", kFields, "Direction");
    return kClass;
}

ai::Value RelativeDirection::Evaluate(std::int32_t /*id*/, State& state) const {
    // World forward is +Z; it stays in use when the State has no actor.
    glm::vec3 forward(0.0f, 0.0f, 1.0f);
    if (const Actor* actor = state.Actor()) {
        // BodyLookTarget is used as a point, not a direction, so the actor's position is
        // subtracted before normalizing. No component is dropped here, so a height difference
        // between the two points stays in forward.
        forward = State::Normalize(actor->BodyLookTarget() - actor->Position());
    }
    // The operand is read as an integer that selects the direction, and forward is the reference
    // it is taken against.
    return {State::RelativeDirectionOf(state.Dereference(Direction).Int(), forward), ValueType::Vector3};
}

std::string RelativeDirection::GetText(const ValueNamer& brain) const {
    return CallText("RelativeDirection", Direction, brain);
}

const ClassDescriptor& Distance::StaticClass() noexcept {
    static constexpr std::array<FieldDescriptor, 2> kFields{
        ValueField("A", &Distance::A),
        ValueField("B", &Distance::B),
    };
    static constexpr ClassDescriptor kClass = ExpressionClass<Distance>("Distance", kFields, "Distance");
    return kClass;
}

// Both operands follow state.GetPosition, so points and scene objects can be mixed. For (1, 2, 2)
// and (0, 0, 0) the result is 3.
ai::Value Distance::Evaluate(std::int32_t /*id*/, State& state) const {
    return ai::Value(glm::distance(state.GetPosition(A), state.GetPosition(B)));
}

// Built by hand because the CallText calls used elsewhere take one operand, and this text shows
// two.
std::string Distance::GetText(const ValueNamer& brain) const {
    return "Distance(" + A.GetText(brain) + ", " + B.GetText(brain) + ")";
}

const ClassDescriptor& DistanceTo::StaticClass() noexcept {
    static constexpr std::array<FieldDescriptor, 1> kFields{
        ValueField("Target", &DistanceTo::Target),
    };
    static constexpr ClassDescriptor kClass = ExpressionClass<DistanceTo>("DistanceTo", kFields, "Distance");
    return kClass;
}

// The same measure as Distance with the own position in place of A, so it is never negative.
ai::Value DistanceTo::Evaluate(std::int32_t /*id*/, State& state) const {
    return ai::Value(glm::distance(OwnPosition(state), state.GetPosition(Target)));
}

std::string DistanceTo::GetText(const ValueNamer& brain) const {
    return CallText("DistanceTo", Target, brain);
}

const ClassDescriptor& IsWithinRange::StaticClass() noexcept {
    static constexpr std::array<FieldDescriptor, 3> kFields{
        ValueField("Position", &IsWithinRange::Position),
        ValueField("Min", &IsWithinRange::Min),
        ValueField("Max", &IsWithinRange::Max),
    };
    static constexpr ClassDescriptor kClass = ExpressionClass<IsWithinRange>("IsWithinRange", kFields, "Distance");
    return kClass;
}

ai::Value IsWithinRange::Evaluate(std::int32_t /*id*/, State& state) const {
    // The distance is taken once and kept, so both bounds are tested against the same number.
    const float distance = glm::distance(OwnPosition(state), state.GetPosition(Position));
    // Max is read only when the Min test has passed. With bounds 0 and 10 a distance of 10 is
    // inside and 10.5 is not; when Min is greater than Max no distance fits and the answer is
    // false.
    return ai::Value(FloatOf(state, Min) <= distance && distance <= FloatOf(state, Max));
}

// Shows Position only; the two bounds do not appear in the text.
std::string IsWithinRange::GetText(const ValueNamer& brain) const {
    return CallText("IsWithinRange", Position, brain);
}

} // namespace kestrel::ai
