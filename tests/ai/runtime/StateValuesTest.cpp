// State values: defaults, identifier resolution, saving, scratch arrays, built-ins and the geometry
// of authored values.

#include "ai/model/SaveValue.h"
#include "ai/runtime/RuntimeFixtures.h"
#include "ai/runtime/State.h"
#include "support/CaseNames.h"
#include "support/ai/TestActor.h"
#include "support/ai/TestCover.h"
#include "support/ai/TestUtil.h"

#include <cmath>
#include <glm/geometric.hpp>
#include <gtest/gtest.h>

namespace kestrel::ai::test {
namespace {

using kestrel::testing::PrintTo;
using testing::TestActor;
using testing::TestCover;
using testing::TestGun;
using testing::TestSceneObject;
using testing::TestUtil;

// Each component is compared with a tolerance because directions are computed by normalising and
// turning vectors, which does not give exact values.
void ExpectNear(glm::vec3 actual, glm::vec3 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f);
    EXPECT_NEAR(actual.y, expected.y, 1e-4f);
    EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}

// A state set up on a one-layer brain with a character at (1, 0, 2) facing world forward.
class StateValuesTest : public ::testing::Test {
protected:
    // The scene and the layer are put in place before Setup, so the state starts with both of them
    // available.
    StateValuesTest() : actor(glm::vec3(1.0f, 0.0f, 2.0f)) {
        actor.Surroundings.Scene = &util;
        brain.AddLayer();
        state.Setup(brain.Graph, actor.Ref());
    }

    // Members are destroyed in reverse order of declaration. The state comes last so that it goes
    // first, while the brain, actor and scene it was set up with still exist.
    TestBrain brain;
    TestActor actor;
    TestUtil util;
    State state;
};

// Without Setup there is no character to ask, so the built-ins must answer with neutral values
// instead of reading through an empty reference: no object, a zero position, bare fists. The state
// also counts as dead from the start.
TEST(StateDefaultsTest, NewStateWithoutActorReadsAsAbsentCharacter) {
    State state;
    EXPECT_EQ(state.FieldOfView, 200.0f);
    EXPECT_EQ(state.ViewDistance, 40.0f);
    EXPECT_TRUE(state._isDead);
    EXPECT_EQ(state.Brain(), nullptr);
    EXPECT_EQ(state.GetCurrentNode(0), 0);
    EXPECT_FALSE(state.GetBuiltin(BuiltinValue::IsAlive).Bool());
    EXPECT_FALSE(state.GetBuiltin(BuiltinValue::HasMelee).Bool());
    EXPECT_FALSE(state.GetBuiltin(BuiltinValue::IsInCover).Bool());
    EXPECT_TRUE(state.GetBuiltin(BuiltinValue::Self).SceneObject().IsNone());
    EXPECT_EQ(state.GetBuiltin(BuiltinValue::EquipppedWeaponType).Weapon(), WeaponType::Fist);
    EXPECT_EQ(state.GetBuiltin(BuiltinValue::SelfPosition).Vector3(), glm::vec3(0.0f));
    // Updating layers without a brain does nothing.
    state.UpdateLayers(0.1f);
    EXPECT_TRUE(state.Layers.empty());
}

// Two places can hold the value of a variable. GetValue reads what was saved in this state, and
// Evaluate falls back to the authored value in the graph. Before a save the first therefore gives
// Unknown and the second 3.
TEST_F(StateValuesTest, VariableReadsItsAuthoredValueUntilSaved) {
    const std::int32_t variable = brain.Graph->AddVariable(ValueType::Float, "Courage", VariableClass::Listed);
    brain.Graph->GetVariable(variable)->Value.SetFloat(3.0f);

    EXPECT_EQ(state.Evaluate(variable).Float(), 3.0f);
    EXPECT_EQ(state.GetValue(variable).Type, ValueType::Unknown);

    // A saved value hides the authored one, so 3 becomes 7. Dereference follows a value that names
    // the variable and ends at the same 7.
    state.Values[variable] = Value(7.0f);
    EXPECT_EQ(state.Evaluate(variable).Float(), 7.0f);
    EXPECT_EQ(state.Dereference(Value::Variable(ValueType::Float, variable)).Float(), 7.0f);
    // An identifier naming nothing reads as the default value.
    EXPECT_EQ(state.Evaluate(9999).Type, ValueType::Unknown);
}

// The expression returns a reference to the variable, not a number. Evaluate has to follow that
// reference, otherwise the caller would get the variable's identifier instead of the saved 12.
TEST_F(StateValuesTest, ExpressionResultIsResolvedOnceMore) {
    const std::int32_t variable = brain.Graph->AddVariable(ValueType::Float, "Range", VariableClass::Listed);
    state.Values[variable] = Value(12.0f);
    const std::int32_t expression = brain.Expression(0, Value::Variable(ValueType::Float, variable));
    EXPECT_EQ(state.Evaluate(expression).Float(), 12.0f);
    // An expression node id takes precedence over a value saved under the same id.
    state.Values[expression] = Value(1.0f);
    EXPECT_EQ(state.Evaluate(expression).Float(), 12.0f);
}

// The first expression leads to the second and the second back to the first. Without a limit the
// evaluation would recurse until the stack ran out; here both ends read as Unknown.
TEST_F(StateValuesTest, ExpressionsReferringToEachOtherReadDefaultInsteadOfOverflowing) {
    // Created with an empty result because the identifier of the other expression is not known
    // yet. The result is filled in below, once both exist.
    const std::int32_t a = brain.Expression(0, {});
    const std::int32_t b = brain.Expression(0, Value::Variable(ValueType::Float, a));
    dynamic_cast<ConstantExpression*>(brain.Graph->GetExpression(a)->GetAttachment())->Result =
        Value::Variable(ValueType::Float, b);
    EXPECT_EQ(state.Evaluate(a).Type, ValueType::Unknown);
    EXPECT_EQ(state.Evaluate(b).Type, ValueType::Unknown);
}

// Covers what reaches the variable: the dereferenced value of a typed result, and nothing for an
// untyped result or a missing variable. The steps build on each other, with the saved value going
// from 5 to 6 and then staying there.
TEST_F(StateValuesTest, SaveValueSavesTypedResultsIntoItsVariable) {
    const std::int32_t target = brain.Graph->AddVariable(ValueType::Float, "Saved", VariableClass::Listed);
    const std::int32_t source = brain.Graph->AddVariable(ValueType::Float, "Source", VariableClass::Listed);
    brain.Graph->GetVariable(source)->Value.SetFloat(5.0f);
    auto save = std::make_unique<SaveValue>(VariableReference(target), nullptr);
    save->Value = Value::Variable(ValueType::Float, source);
    // Ownership moves to the graph on the next line. This plain pointer stays valid as long as the
    // graph keeps the node, and it lets the later steps change what the node saves.
    SaveValue* saveValue = save.get();
    const std::int32_t node = brain.Graph->AddExpression(0, 0, std::move(save), {});

    // Evaluating the node saves the dereferenced value and returns it.
    EXPECT_EQ(state.Evaluate(node).Float(), 5.0f);
    EXPECT_EQ(state.GetValue(target).Float(), 5.0f);
    EXPECT_EQ(state.GetValue(target).Type, ValueType::Float);

    // EvaluateSave saves as well and drops the result.
    state.Values[source] = Value(6.0f);
    // Evaluating for the save alone must read the source again: it now holds 6, so the variable
    // follows from 5 to 6.
    state.EvaluateSave(node);
    EXPECT_EQ(state.GetValue(target).Float(), 6.0f);

    // An untyped result is returned but not saved.
    saveValue->Value = Value();
    EXPECT_EQ(state.Evaluate(node).Type, ValueType::Unknown);
    // Still 6: an untyped result must not wipe out what was saved earlier.
    EXPECT_EQ(state.GetValue(target).Float(), 6.0f);

    // No variable to save into (id 0): nothing is saved.
    saveValue->Value = Value(9.0f);
    saveValue->Variable = VariableReference(0);
    EXPECT_EQ(state.Evaluate(node).Float(), 9.0f);
    EXPECT_EQ(state.GetValue(0).Type, ValueType::Unknown);

    // An identifier that is no expression node is ignored.
    state.EvaluateSave(source);
    // The source is a variable and not an expression, so its saved 6 is untouched.
    EXPECT_EQ(state.GetValue(source).Float(), 6.0f);
}

// Both expressions write the same variable, so the value left at the end shows which ran last: 1
// is written first and then replaced by 2.
TEST_F(StateValuesTest, GlobalSavesRunInListOrder) {
    const std::int32_t variable = brain.Graph->AddVariable(ValueType::Float, "Counter", VariableClass::Listed);
    auto first = std::make_unique<SaveValue>(VariableReference(variable), nullptr);
    first->Value = Value(1.0f);
    auto second = std::make_unique<SaveValue>(VariableReference(variable), nullptr);
    second->Value = Value(2.0f);
    const std::int32_t a = brain.Graph->AddExpression(0, 0, std::move(first), {});
    const std::int32_t b = brain.Graph->AddExpression(0, 0, std::move(second), {});
    brain.Graph->GetLayer(0)->GlobalSaves = {a, b};
    state.EvaluateGlobalSaves(0);
    EXPECT_EQ(state.GetValue(variable).Float(), 2.0f);
    // The brain has one layer, number 0, so 5 lies outside the list and must be ignored.
    state.EvaluateGlobalSaves(5); // no such layer: nothing
}

// Negative identifiers name built-ins: -1 reads the character's object and -2 its position. They
// run from 1 to 21, so -22 is the first one past the end and reads as Unknown.
TEST_F(StateValuesTest, BuiltinIdentifiers) {
    const Value position = state.Evaluate(-2);
    EXPECT_EQ(position.Type, ValueType::Vector3);
    EXPECT_EQ(position.Vector3(), glm::vec3(1.0f, 0.0f, 2.0f));
    EXPECT_EQ(state.Evaluate(-22).Type, ValueType::Unknown);
    // The smallest 32-bit number has no positive counterpart, so simply negating it to get the
    // built-in number would overflow. It must be turned away like other unknown identifiers.
    EXPECT_EQ(state.Evaluate(std::numeric_limits<std::int32_t>::min()).Type, ValueType::Unknown);

    EXPECT_EQ(state.Evaluate(-1).SceneObject(), actor.SceneObject());
    EXPECT_TRUE(state.GetBuiltin(BuiltinValue::IsAlive).Bool());
    EXPECT_TRUE(state.GetBuiltin(BuiltinValue::HasNoTarget).Bool());
    EXPECT_FALSE(state.GetBuiltin(BuiltinValue::IsTargetVisible).Bool());

    TestSceneObject target;
    state.Target = ObjectRef(&target);
    // Visibility is a flag of its own and does not follow from having a target, so the test sets
    // both.
    state.IsTargetVisible = true;
    EXPECT_TRUE(state.GetBuiltin(BuiltinValue::HasTarget).Bool());
    EXPECT_TRUE(state.GetBuiltin(BuiltinValue::IsTargetVisible).Bool());

    TestGun gun(WeaponType::Rifle, 7, 30);
    actor.Arm(&gun);
    EXPECT_TRUE(state.GetBuiltin(BuiltinValue::IsArmed).Bool());
    EXPECT_EQ(state.GetBuiltin(BuiltinValue::EquipppedWeaponType).Weapon(), WeaponType::Rifle);
    EXPECT_EQ(state.GetBuiltin(BuiltinValue::LoadedBulletsLeft).Float(), 7.0f);
    // The total is the gun's own second number, 30, and does not add the 7 loaded bullets.
    EXPECT_EQ(state.GetBuiltin(BuiltinValue::TotalBulletsLeft).Float(), 30.0f);
    // Taking the gun away must show at once: the weapon type falls back to Fist and the count to
    // 0, with no value left over from the gun.
    actor.Arm(nullptr);
    EXPECT_EQ(state.GetBuiltin(BuiltinValue::EquipppedWeaponType).Weapon(), WeaponType::Fist);
    EXPECT_EQ(state.GetBuiltin(BuiltinValue::TotalBulletsLeft).Float(), 0.0f);

    // Each built-in has a declared type, and the value read must carry the same one. This runs
    // with a target set and no gun, so built-ins with nothing to report still have to return their
    // declared type.
    for (int id = 1; id <= 21; ++id) {
        const auto builtin = static_cast<BuiltinValue>(id);
        EXPECT_EQ(state.GetBuiltin(builtin).Type, State::GetBuiltinValueType(builtin)) << "built-in " << id;
    }
    EXPECT_EQ(State::GetBuiltinValueType(static_cast<BuiltinValue>(22)), ValueType::Unknown);
}

// The state does not own its target. Once the object is destroyed the reference reads as empty,
// with no update needed in between, so HasTarget and Target agree.
TEST_F(StateValuesTest, DestroyedTargetReadsAsNone) {
    auto target = std::make_unique<TestSceneObject>();
    state.Target = ObjectRef(target.get());
    EXPECT_TRUE(state.GetBuiltin(BuiltinValue::HasTarget).Bool());
    target.reset();
    EXPECT_FALSE(state.GetBuiltin(BuiltinValue::HasTarget).Bool());
    EXPECT_TRUE(state.GetBuiltin(BuiltinValue::Target).SceneObject().IsNone());
}

// The first argument picks the array and the second is the least size wanted. An array is shared
// between calls until a longer one is asked for.
TEST_F(StateValuesTest, GetArrayKeepsALongEnoughArrayAndReplacesAShorterOne) {
    const ArrayRef first = state.GetArray(5, 8);
    ASSERT_EQ(first->size(), 8u);
    (*first)[0] = Value(1.0f);
    EXPECT_EQ(state.GetArray(5, 8), first);
    // Asking for 4 returns the array of 8, so a caller must not take the size of the array for the
    // size it asked for.
    EXPECT_EQ(state.GetArray(5, 4), first);

    const ArrayRef longer = state.GetArray(5, 16);
    EXPECT_NE(longer, first);
    ASSERT_EQ(longer->size(), 16u);
    // The replacement starts with default values. The 1 written to the shorter array is not
    // carried over, so contents do not survive a request that outgrows the array.
    EXPECT_EQ((*longer)[0].Type, ValueType::Unknown);
    // The longer array is kept from now on, even for the smaller size that was used at first.
    EXPECT_EQ(state.GetArray(5, 8), longer);
    // A negative count is treated as zero instead of being turned into a huge unsigned size.
    EXPECT_TRUE(state.GetArray(6, -3)->empty());
}

struct DirectionCase {
    const char* Name;
    ai::Direction Input;
    glm::vec3 Expected;
};

class RelativeDirectionTest : public StateValuesTest, public ::testing::WithParamInterface<DirectionCase> {};

// The actor faces +z, and the same +z is passed to GetFacing, so both methods have to agree with
// one expected vector.
TEST_P(RelativeDirectionTest, FollowsTheActorsFacing) {
    const DirectionCase& c = GetParam();
    ExpectNear(state.GetDirection(Value(c.Input)), c.Expected);
    // GetFacing uses the forward passed in instead of the actor's.
    glm::vec3 facing;
    EXPECT_TRUE(state.GetFacing(Value(c.Input), glm::vec3(0.0f, 0.0f, 1.0f), facing));
    ExpectNear(facing, c.Expected);
}

// The component of a unit vector at 45 degrees: 0.7071 squared, taken twice, gives 1.
constexpr float kDiagonal = 0.70710678f;
INSTANTIATE_TEST_SUITE_P(
    Table, RelativeDirectionTest,
    ::testing::Values(DirectionCase{"Forward", Direction::Forward, {0, 0, 1}},
                      DirectionCase{"ForwardRight", Direction::ForwardRight, {kDiagonal, 0, kDiagonal}},
                      DirectionCase{"Right", Direction::Right, {1, 0, 0}},
                      DirectionCase{"BackwardRight", Direction::BackwardRight, {kDiagonal, 0, -kDiagonal}},
                      DirectionCase{"Backward", Direction::Backward, {0, 0, -1}},
                      DirectionCase{"BackwardLeft", Direction::BackwardLeft, {-kDiagonal, 0, -kDiagonal}},
                      DirectionCase{"Left", Direction::Left, {-1, 0, 0}},
                      DirectionCase{"ForwardLeft", Direction::ForwardLeft, {-kDiagonal, 0, kDiagonal}}),
    ::testing::PrintToStringParamName());

// GetDirection accepts more than the named directions. An object gives the unit vector towards it,
// and other values are passed through, so the result need not have length 1.
TEST_F(StateValuesTest, DirectionsOfOtherValues) {
    // Turned to face +x, Right points to -z.
    actor.FacingDirection = {1.0f, 0.0f, 0.0f};
    ExpectNear(state.GetDirection(Value(Direction::Right)), {0, 0, -1});
    // A number outside the table reads as forward.
    Value odd(Direction::Forward);
    // Replaces the number and leaves the type as a direction. GetDirection then falls back to
    // forward, here +x, whereas GetFacing refuses such a number, as the facing table shows.
    odd.SetInt(11);
    ExpectNear(state.GetDirection(odd), {1, 0, 0});

    TestSceneObject ahead(glm::vec3(1.0f, 0.0f, 7.0f));
    // From z 2 to z 7 the offset is 5, which comes back as length 1.
    ExpectNear(state.GetDirection(Value(ObjectRef(&ahead))), {0, 0, 1});
    TestSceneObject here(actor.Position());
    // The object stands exactly on the actor, so there is no offset to normalise. The result must
    // be zero and not the NaN that dividing by a zero length would give.
    ExpectNear(state.GetDirection(Value(ObjectRef(&here))), {0, 0, 0});
    // A scene-object value holding no object stands for the actor itself.
    ExpectNear(state.GetPosition(Value(ObjectRef())), actor.Position());
    // Any other value: its vector unchanged.
    ExpectNear(state.GetDirection(Value(glm::vec3(0, 2, 0), ValueType::Vector3)), {0, 2, 0});
    ExpectNear(state.GetPosition(Value(glm::vec3(4, 5, 6), ValueType::Vector3)), {4, 5, 6});
}

// Named directions still work without a character, measured from world forward. Facing a point or
// an object needs a position to look from, so GetFacing refuses both.
TEST(StateGeometryWithoutActorTest, ReadsWorldForwardAndFacesNothing) {
    State state;
    ExpectNear(state.GetDirection(Value(Direction::Right)), {1, 0, 0});
    glm::vec3 facing{9.0f};
    EXPECT_FALSE(state.GetFacing(Value(glm::vec3(3, 0, 0), ValueType::Vector3), {0, 0, 1}, facing));
    // The vector held 9 before the call, so a zero here shows that a refusal still writes the
    // output.
    EXPECT_EQ(facing, glm::vec3(0.0f));
    TestSceneObject object;
    EXPECT_FALSE(state.GetFacing(Value(ObjectRef(&object)), {0, 0, 1}, facing));
}

// Wanted is the returned answer and Expected the vector written, which is zero in the cases that
// are refused.
struct FacingCase {
    const char* Name;
    Value Input;
    bool Wanted;
    glm::vec3 Expected;
};

class FacingTest : public StateValuesTest, public ::testing::WithParamInterface<FacingCase> {};

TEST_P(FacingTest, Table) {
    const FacingCase& c = GetParam();
    // Filled with a value no case expects, so a call that left the output alone would be noticed.
    glm::vec3 result{9.0f};
    EXPECT_EQ(state.GetFacing(c.Input, glm::vec3(0.0f, 0.0f, 1.0f), result), c.Wanted);
    ExpectNear(result, c.Expected);
}

// Keeps the direction type while storing a number of the caller's choice, which the named values
// cannot express.
Value OutOfRangeDirection(std::int32_t number) {
    Value value(Direction::Forward);
    value.SetInt(number);
    return value;
}

// Left gives +x because it names the side shown towards forward, not the way to turn. A character
// facing +x has its right at -z, as tested above, so its left side points to +z, the forward
// passed in. PointAtTheActor is accepted although its vector is zero, so a true answer does not
// promise a usable direction.
INSTANTIATE_TEST_SUITE_P(
    Table, FacingTest,
    ::testing::Values(FacingCase{"Front", Value(CharacterFacing::Front), true, {0, 0, 1}},
                      FacingCase{"Back", Value(CharacterFacing::Back), true, {0, 0, -1}},
                      FacingCase{"Left", Value(CharacterFacing::Left), true, {1, 0, 0}},
                      FacingCase{"Right", Value(CharacterFacing::Right), true, {-1, 0, 0}},
                      FacingCase{"None", Value(CharacterFacing::None), false, {0, 0, 0}},
                      FacingCase{"NumberAboveTheTable", OutOfRangeDirection(8), false, {0, 0, 0}},
                      FacingCase{"NegativeNumber", OutOfRangeDirection(-1), false, {0, 0, 0}},
                      // A point: the direction from the actor at (1, 0, 2) to it.
                      FacingCase{"PointAhead", Value(glm::vec3(1, 0, 5), ValueType::Vector3), true, {0, 0, 1}},
                      FacingCase{"PointAtTheActor", Value(glm::vec3(1, 0, 2), ValueType::Vector3), true, {0, 0, 0}},
                      FacingCase{"Float", Value(2.0f), false, {0, 0, 0}}),
    ::testing::PrintToStringParamName());

// The aim point is built from the target position, a forward shift while the target is out of
// sight, and a height that depends on the target, the weapon and the cover. The steps change one
// of these at a time.
TEST_F(StateValuesTest, AimTarget) {
    state.TargetPosition = {10.0f, 0.0f, 10.0f};
    // A plain scene object as target, out of sight and not near cover: 4 m ahead of the actor's
    // facing, plus 1.5 up.
    ExpectNear(state.GetBuiltin(BuiltinValue::AimTarget).Vector3(), {10.0f, 1.5f, 14.0f});
    // Seeing the target removes the 4 m shift, so z goes from 14 back to 10 while the height stays
    // 1.5.
    state.IsTargetVisible = true;
    ExpectNear(state.GetBuiltin(BuiltinValue::AimTarget).Vector3(), {10.0f, 1.5f, 10.0f});

    // A visible target actor without cover, the aiming character holding a gun: 0.75 x its top.
    TestActor enemy(state.TargetPosition);
    // The two heights differ so that the result tells which was used: 0.75 x 1.2 is 0.9, and 0.75
    // x 2.0 is 1.5.
    enemy.Height = 1.2f;
    enemy.StandingHeight = 2.0f;
    state.TargetActor = enemy.BaseRef();
    TestGun gun;
    actor.Arm(&gun);
    ExpectNear(state.GetBuiltin(BuiltinValue::AimTarget).Vector3(), {10.0f, 0.9f, 10.0f});
    // Without a gun: 0.5 x.
    actor.Arm(nullptr);
    // Half of the current height of 1.2.
    ExpectNear(state.GetBuiltin(BuiltinValue::AimTarget).Vector3(), {10.0f, 0.6f, 10.0f});

    // In a cover the aiming character is not in front of: aim at the standing head instead.
    actor.Arm(&gun);
    TestCover cover;
    enemy.CurrentCover = cover.Ref();
    // The cover now answers that the aiming character is not in front of it. The height switches
    // to the standing one, 2.0, and the aim rises from 0.9 to 1.5.
    cover.InFront = false;
    ExpectNear(state.GetBuiltin(BuiltinValue::AimTarget).Vector3(), {10.0f, 1.5f, 10.0f});
    cover.InFront = true;
    ExpectNear(state.GetBuiltin(BuiltinValue::AimTarget).Vector3(), {10.0f, 0.9f, 10.0f});
}

// No character means no gun to ask about, yet the armed factor applies: 0.75 x 2.0 is 1.5, where
// the unarmed 0.5 would give 1. The target is not marked visible, so the 4 m shift is added, along
// world forward.
TEST(StateAimWithoutActorTest, UsesWorldForwardAndTheFullHeadHeight) {
    State state;
    TestActor enemy;
    enemy.Height = 2.0f;
    state.TargetActor = enemy.BaseRef();
    ExpectNear(state.GetBuiltin(BuiltinValue::AimTarget).Vector3(), {0.0f, 1.5f, 4.0f});
}

} // namespace
} // namespace kestrel::ai::test
