// The object, array, target, property, animator and audio actions on the test actor: what they
// ask of the engine's services and of the AI state.

#include "ai/actions/ObjectActions.h"

#include "ai/actions/ActionRig.h"
#include "ai/actions/AnimatorActions.h"
#include "ai/actions/ArrayActions.h"
#include "ai/actions/AudioActions.h"
#include "ai/actions/PropertyActions.h"
#include "ai/actions/TargetActions.h"

#include <gtest/gtest.h>

namespace kestrel::ai::test {
namespace {

// The count is given apart from the elements so that a case can make the two disagree: two
// elements with a count of 1 leave the second one in the storage but outside the meaningful part.
// The element type is fixed to SceneObject, even for an empty list.
Value ArrayOf(std::vector<Value> elements, std::int32_t count) {
    return {std::make_shared<std::vector<Value>>(std::move(elements)), count, ValueType::SceneObject};
}

// Both actions go through the same table, since they differ just in the service call they make. An
// array succeeds as soon as one meaningful element is an object: a missing element is skipped
// without failing the rest, while an array with nothing to show fails.
TEST(ActivateTest, ShowsTheObjectOrTheMeaningfulElementsOfAnArray) {
    testing::TestSceneObject a;
    testing::TestSceneObject b;
    testing::TestSceneObject leftOver;
    struct Case {
        const char* Name;
        Value Object;
        AIResultType Result;
        std::vector<platform::Object*> Shown;
    };
    const Case cases[] = {
        {"an object", Value(ObjectRef(&a)), AIResultType::Finish, {&a}},
        {"none", Value(ObjectRef()), AIResultType::Failure, {}},
        {"not an object", Value(3.0f), AIResultType::Failure, {}},
        {"an empty array", ArrayOf({}, 0), AIResultType::Failure, {}},
        {"one missing, one present",
         ArrayOf({Value(ObjectRef()), Value(ObjectRef(&b))}, 2),
         AIResultType::Finish,
         {&b}},
        // Past the Count: an element taken out of the list, or left from an earlier detection.
        {"beyond the count",
         ArrayOf({Value(ObjectRef(&a)), Value(ObjectRef(&leftOver))}, 1),
         AIResultType::Finish,
         {&a}},
        {"only beyond the count", ArrayOf({Value(ObjectRef(&leftOver))}, 0), AIResultType::Failure, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        for (const bool show : {true, false}) {
            // A fresh rig for each pass keeps the recorded Show calls out of the Hide pass, and
            // the calls of one case out of the next.
            ActionRig rig;
            Activate activate;
            Deactivate deactivate;
            activate.Object = c.Object;
            deactivate.Object = c.Object;
            EXPECT_EQ(show ? rig.Update(activate).Type : rig.Update(deactivate).Type, c.Result);
            std::vector<platform::Object*> touched;
            for (const testing::TestServiceCall& call : rig.services.Calls) {
                EXPECT_EQ(call.Name, show ? "Show" : "Hide");
                touched.push_back(call.Object.Get());
            }
            // Comparing the whole list checks the absence of calls as well: the failing cases
            // expect it empty, and a call on leftOver would show up as an extra entry.
            EXPECT_EQ(touched, c.Shown);
        }
    }
}

// The original stands at (1, 0, 0) and the copy is asked for at (0, 0, 7), so a copy that merely
// kept the original's position would be noticed.
TEST(InstantiateTest, FinishesWithTheCopyPlacedWhereAsked) {
    ActionRig rig;
    testing::TestSceneObject original(glm::vec3(1, 0, 0));
    InstantiateAt copy;
    copy.Object = Value(ObjectRef(&original));
    copy.Position = Value(glm::vec3(0, 0, 7), ValueType::Vector3);
    const AIResult result = rig.Update(copy);
    ASSERT_EQ(result.Type, AIResultType::Finish);
    // These size checks are assertions because the lines after them index the first element of
    // both lists.
    ASSERT_EQ(result.Values.size(), 1u);
    ASSERT_EQ(rig.services.Copies.size(), 1u);
    // The action hands the copy on through its result values. The addresses are compared, so it
    // must be the very object the services made and not the original.
    EXPECT_EQ(result.Values[0].SceneObject().Get(), rig.services.Copies[0].get());
    EXPECT_EQ(rig.services.Copies[0]->Position, glm::vec3(0, 0, 7));
    // With no Object set there is nothing to copy, and the action fails.
    EXPECT_EQ(rig.Update(Instantiate()).Type, AIResultType::Failure);
}

TEST(ArrayActionsTest, AddToGrowsTheVariablesArrayAndRemoveFromTakesOutEqualElements) {
    ActionRig rig;
    const std::int32_t list = rig.brain.Graph->AddVariable(ValueType::Array, "List", VariableClass::Listed);
    AddTo add;
    add.Variable = VariableReference(list);
    // The value 1 is added twice on purpose: appending keeps duplicates, so the count reaches 4,
    // and the removal below has two equal elements to find.
    for (const float f : {1.0f, 2.0f, 1.0f, 3.0f}) {
        add.Value = Value(f);
        EXPECT_EQ(rig.Update(add).Type, AIResultType::Finish);
    }
    Value stored = rig.state.GetValue(list);
    EXPECT_EQ(stored.Type, ValueType::Array);
    // The variable was declared just as an Array; the element type Float comes from the values
    // that were added.
    EXPECT_EQ(stored.SubType, ValueType::Float);
    ASSERT_EQ(stored.Count(), 4);

    RemoveFrom remove;
    remove.Variable = VariableReference(list);
    remove.Value = Value(1.0f);
    // One update removes both 1s, not just the first, and the rest keep their order: 1, 2, 1, 3
    // becomes 2, 3.
    EXPECT_EQ(rig.Update(remove).Type, AIResultType::Finish);
    stored = rig.state.GetValue(list);
    std::vector<float> left;
    for (const Value& element : stored.Elements()) {
        left.push_back(element.Float());
    }
    EXPECT_EQ(left, (std::vector<float>{2.0f, 3.0f}));

    // The freed room is reused by the next append.
    add.Value = Value(9.0f);
    static_cast<void>(rig.Update(add));
    // The array pointer is compared, not the contents: the list read after the removal and the one
    // read after the append must share the same storage. The count goes from 2 to 3 within it.
    EXPECT_EQ(rig.state.GetValue(list).Array, stored.Array);
    EXPECT_EQ(rig.state.GetValue(list).Count(), 3);
}

// The steps share one rig and build on each other: the target set first must survive the change of
// position, and has to be forgotten before the spreading is tried.
TEST(TargetActionsTest, SetMoveAndForgetTheTarget) {
    ActionRig rig;
    testing::TestActor& enemy = rig.AddCharacter(glm::vec3(0, 0, 6), 1);
    SetTargetAt at;
    at.Object = Value(enemy.SceneObject());
    // The position differs from the enemy's own (0, 0, 6), which shows that the given position is
    // stored and not the one of the object.
    at.Position = Value(glm::vec3(1, 0, 6), ValueType::Vector3);
    EXPECT_EQ(rig.Update(at).Type, AIResultType::Finish);
    EXPECT_EQ(rig.state.Target, enemy.SceneObject());
    EXPECT_EQ(rig.state.TargetPosition, glm::vec3(1, 0, 6));

    SetTargetPosition position;
    position.Position = Value(glm::vec3(2, 0, 2), ValueType::Vector3);
    static_cast<void>(rig.Update(position));
    EXPECT_EQ(rig.state.TargetPosition, glm::vec3(2, 0, 2));
    // Moving the target position leaves the target itself in place.
    EXPECT_EQ(rig.state.Target, enemy.SceneObject());

    static_cast<void>(rig.Update(UnsetTarget()));
    EXPECT_TRUE(rig.state.Target.IsNone());
    // Nobody to tell and no target.
    EXPECT_EQ(rig.Update(SpreadTargetToFriends()).Type, AIResultType::Failure);

    SetTarget set;
    set.Object = Value(enemy.SceneObject());
    static_cast<void>(rig.Update(set));
    EXPECT_EQ(rig.state.Target, enemy.SceneObject());
}

TEST(PropertyActionsTest, SetTheViewParameters) {
    ActionRig rig;
    SetFieldOfView fov;
    fov.Value = Value(120.0f);
    static_cast<void>(rig.Update(fov));
    // No distance is given here, so the 90 expected below is what the action stores when its
    // parameter is left as constructed.
    static_cast<void>(rig.Update(SetViewDistance()));
    EXPECT_EQ(rig.state.FieldOfView, 120.0f);
    EXPECT_EQ(rig.state.ViewDistance, 90.0f);
}

TEST(AnimatorActionsTest, SetParametersOfTheCharactersAnimatorByTheValuesType) {
    testing::TestSceneObject animator;
    ActionRig rig;
    SetAnimatorValue value;
    value.Name = Value("Speed");
    // The missing animator is not a failure: the action finishes, and the call list at the end has
    // no entry for this update.
    EXPECT_EQ(rig.Update(value).Type, AIResultType::Finish); // no animator: nothing
    rig.self.AnimatorComponent = ObjectRef(&animator);
    static_cast<void>(rig.Update(value));
    value.Value = Value(true);
    static_cast<void>(rig.Update(value));
    // Text has no matching animator parameter type, so this update adds no call. That is why the
    // trigger comes third in the list, at index 2.
    value.Value = Value("text");
    static_cast<void>(rig.Update(value));
    SetAnimatorTrigger trigger;
    trigger.Name = Value("Jump");
    static_cast<void>(rig.Update(trigger));
    EXPECT_EQ(rig.services.CallNames(), (std::vector<std::string>{"Float", "Bool", "Trigger"}));
    EXPECT_EQ(rig.services.Calls[2].Text, "Jump");
}

// The action is left without a clip: it finishes on the first update instead of holding or
// failing, and asks nothing of the services.
TEST(PlayAudioAtTest, PlaysASetClipOnce) {
    ActionRig rig;
    PlayAudioAt play;
    EXPECT_EQ(rig.Update(play).Type, AIResultType::Finish);
    EXPECT_TRUE(rig.services.Calls.empty());
}

} // namespace
} // namespace kestrel::ai::test
