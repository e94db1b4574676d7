/*
 * Answers yes-or-no questions about scene objects and about what can be seen, each as an
 * expression whose Evaluate reads its operands through the running State and returns a boolean
 * Value. The object questions look only at the reference held, or at the character registry. The
 * visibility questions all pass through Sees, which needs the state's own character, while the
 * raycast questions pass through IsLineObstructed, which needs none. Every StaticClass describes
 * its class's fields, and GetText writes the expression as a call. Nothing is stored between
 * evaluations.
 */
#include "ai/expressions/Sight.h"

#include "ai/world/World.h"

#include <array>

namespace kestrel::ai {
namespace {

// The distance from the line's end at which an obstruction still counts.
constexpr float kObstructionThreshold = 0.4f;
// The sight test reaches this far past the view distance.
constexpr float kViewDistanceMargin = 0.5f;
// Closer than this horizontally, a point is seen even when a raycast says otherwise.
constexpr float kObstacleObstructionDistance = 1.0f;

// The own character sees point with its current view distance and field of view; nothing is seen
// without a character.
bool Sees(State& state, glm::vec3 point) {
    // Without a character the answer is false before any query is made, so the negated expressions
    // below turn that case into true.
    const Actor* actor = state.Actor();
    // The margin widens only the distance handed to the query: with a ViewDistance of 40 the test
    // reaches 40.5, and the state's own value stays 40.
    return actor != nullptr && state.World().Queries->IsInSight(*actor, point, state.ViewDistance + kViewDistanceMargin,
                                                                state.FieldOfView, kObstacleObstructionDistance);
}

// Works from the two points alone: the own character, its view distance and its field of view play
// no part, so this also answers for a state set up without a character.
bool IsLineObstructed(State& state, const Value& origin, const Value& target) {
    const glm::vec3 from = state.GetPosition(origin);
    const glm::vec3 to = state.GetPosition(target);
    return state.World().Queries->IsObstructed(from, to, kObstructionThreshold);
}

} // namespace

// The constructor hands this descriptor to BaseExpression, so it must be ready whenever the first
// instance is made. Being static constexpr, the table and descriptor are built at compile time and
// every call returns the same object; the other classes here follow the same pattern.
const ClassDescriptor& IsActor::StaticClass() noexcept {
    static constexpr std::array<FieldDescriptor, 1> kFields{
        ValueField("Object", &IsActor::Object),
    };
    static constexpr ClassDescriptor kClass = ExpressionClass<IsActor>("IsActor", kFields, "Object");
    return kClass;
}

ai::Value IsActor::Evaluate(std::int32_t /*id*/, State& state) const {
    // Asks the registry instead of the object itself: a reference for which the registry returns
    // an empty result gives false, even if the object exists.
    return ai::Value(static_cast<bool>(state.World().Registry->Get(state.Dereference(Object).SceneObject())));
}

std::string IsActor::GetText(const ValueNamer& brain) const {
    return CallText("IsActor", Object, brain);
}

const ClassDescriptor& IsNull::StaticClass() noexcept {
    static constexpr std::array<FieldDescriptor, 1> kFields{
        ValueField("Object", &IsNull::Object),
    };
    static constexpr ClassDescriptor kClass = ExpressionClass<IsNull>("IsNull", kFields, "Object");
    return kClass;
}

ai::Value IsNull::Evaluate(std::int32_t /*id*/, State& state) const {
    // Dereference comes first, so the test is on the object the operand leads to at this moment,
    // not on the operand as written in the brain.
    return ai::Value(state.Dereference(Object).SceneObject().IsNone());
}

std::string IsNull::GetText(const ValueNamer& brain) const {
    return CallText("IsNull", Object, brain);
}

const ClassDescriptor& IsNotNull::StaticClass() noexcept {
    static constexpr std::array<FieldDescriptor, 1> kFields{
        ValueField("Object", &IsNotNull::Object),
    };
    static constexpr ClassDescriptor kClass = ExpressionClass<IsNotNull>("IsNotNull", kFields, "Object");
    return kClass;
}

ai::Value IsNotNull::Evaluate(std::int32_t /*id*/, State& state) const {
    // The exact negation of the test in IsNull; change both together or the pair stops being
    // opposites.
    return ai::Value(!state.Dereference(Object).SceneObject().IsNone());
}

std::string IsNotNull::GetText(const ValueNamer& brain) const {
    return CallText("IsNotNull", Object, brain);
}

const ClassDescriptor& IsPositionVisible::StaticClass() noexcept {
    static constexpr std::array<FieldDescriptor, 1> kFields{
        ValueField("Target", &IsPositionVisible::Target),
    };
    static constexpr ClassDescriptor kClass =
        ExpressionClass<IsPositionVisible>("IsPositionVisible", kFields, "Raycasting");
    return kClass;
}

ai::Value IsPositionVisible::Evaluate(std::int32_t /*id*/, State& state) const {
    // The operand is reduced to a point first, so only that single point is tested, not the extent
    // of any object there.
    return ai::Value(Sees(state, state.GetPosition(Target)));
}

std::string IsPositionVisible::GetText(const ValueNamer& brain) const {
    return CallText("IsPositionVisible", Target, brain);
}

const ClassDescriptor& IsPositionObstructed::StaticClass() noexcept {
    static constexpr std::array<FieldDescriptor, 1> kFields{
        ValueField("Target", &IsPositionObstructed::Target),
    };
    static constexpr ClassDescriptor kClass =
        ExpressionClass<IsPositionObstructed>("IsPositionObstructed", kFields, "Raycasting");
    return kClass;
}

ai::Value IsPositionObstructed::Evaluate(std::int32_t /*id*/, State& state) const {
    // True for every reason Sees can fail, not just a blocked line: a point beyond the view
    // distance, one outside the field of view, or a state without a character all count as
    // obstructed.
    return ai::Value(!Sees(state, state.GetPosition(Target)));
}

std::string IsPositionObstructed::GetText(const ValueNamer& brain) const {
    return CallText("IsPositionObstructed", Target, brain);
}

const ClassDescriptor& IsObjectVisible::StaticClass() noexcept {
    static constexpr std::array<FieldDescriptor, 1> kFields{
        ValueField("Target", &IsObjectVisible::Target),
    };
    static constexpr ClassDescriptor kClass =
        ExpressionClass<IsObjectVisible>("IsObjectVisible", kFields, "Raycasting");
    return kClass;
}

ai::Value IsObjectVisible::Evaluate(std::int32_t /*id*/, State& state) const {
    // Held in a local so that the check for an object and the position below concern the same one.
    const ObjectRef object = state.Dereference(Target).SceneObject();
    // The order of the operands matters: an empty reference ends the test with false before a
    // position is asked for.
    return ai::Value(object && Sees(state, TopPositionOfObject(state, object, false)));
}

std::string IsObjectVisible::GetText(const ValueNamer& brain) const {
    return CallText("IsObjectVisible", Target, brain);
}

const ClassDescriptor& IsObjectObstructed::StaticClass() noexcept {
    static constexpr std::array<FieldDescriptor, 1> kFields{
        ValueField("Target", &IsObjectObstructed::Target),
    };
    static constexpr ClassDescriptor kClass =
        ExpressionClass<IsObjectObstructed>("IsObjectObstructed", kFields, "Raycasting");
    return kClass;
}

ai::Value IsObjectObstructed::Evaluate(std::int32_t /*id*/, State& state) const {
    const ObjectRef object = state.Dereference(Target).SceneObject();
    // The object check stands outside the negation, so an empty reference gives false here as well
    // as in IsObjectVisible. The two are therefore opposites only while there is an object; with
    // an object but no character, this one is true.
    return ai::Value(object && !Sees(state, TopPositionOfObject(state, object, false)));
}

std::string IsObjectObstructed::GetText(const ValueNamer& brain) const {
    return CallText("IsObjectObstructed", Target, brain);
}

const ClassDescriptor& IsRaycastObstructed::StaticClass() noexcept {
    static constexpr std::array<FieldDescriptor, 2> kFields{
        ValueField("Origin", &IsRaycastObstructed::Origin),
        ValueField("Target", &IsRaycastObstructed::Target),
    };
    static constexpr ClassDescriptor kClass =
        ExpressionClass<IsRaycastObstructed>("IsRaycastObstructed", kFields, "Raycasting");
    return kClass;
}

ai::Value IsRaycastObstructed::Evaluate(std::int32_t /*id*/, State& state) const {
    // Origin and Target are both resolved at each evaluation, so operands that move are followed.
    return ai::Value(IsLineObstructed(state, Origin, Target));
}

std::string IsRaycastObstructed::GetText(const ValueNamer& brain) const {
    // Two operands are joined by hand, where the one-operand classes use CallText; the result has
    // the form IsRaycastObstructed(origin, target), in the order of the field table.
    return "IsRaycastObstructed(" + Origin.GetText(brain) + ", " + Target.GetText(brain) + ")";
}

const ClassDescriptor& IsRaycastNotObstructed::StaticClass() noexcept {
    static constexpr std::array<FieldDescriptor, 2> kFields{
        ValueField("Origin", &IsRaycastNotObstructed::Origin),
        ValueField("Target", &IsRaycastNotObstructed::Target),
    };
    static constexpr ClassDescriptor kClass =
        ExpressionClass<IsRaycastNotObstructed>("IsRaycastNotObstructed", kFields, "Raycasting");
    return kClass;
}

ai::Value IsRaycastNotObstructed::Evaluate(std::int32_t /*id*/, State& state) const {
    // Shares the helper with IsRaycastObstructed, so for the same two points exactly one of the
    // pair is true.
    return ai::Value(!IsLineObstructed(state, Origin, Target));
}

std::string IsRaycastNotObstructed::GetText(const ValueNamer& brain) const {
    return "IsRaycastNotObstructed(" + Origin.GetText(brain) + ", " + Target.GetText(brain) + ")";
}

} // namespace kestrel::ai
