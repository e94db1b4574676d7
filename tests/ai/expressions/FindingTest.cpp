// The expressions that find characters, grenades and covers around a point.

#include "ai/expressions/Finding.h"

#include "ai/expressions/ExpressionFixtures.h"

namespace kestrel::ai::test {
namespace {

using FindingTest = ExpressionTest;

// Places characters, grenades and covers around a character at the origin and checks which of them
// the expressions find, in which order and at which distance. Some expressions answer an array of
// scene objects, others a plain yes or no about a point. This helper sets team and radius and
// leaves the other fields of FindActors at their defaults, which search around the own position
// and leave out the own character and the dead.
std::unique_ptr<FindActors> FindAround(ActorTeam team, float radius) {
    auto find = std::make_unique<FindActors>();
    find->Team = Value(team);
    find->Radius = Value(radius);
    return find;
}

TEST_F(FindingTest, FindActorsByTeamInFoundOrder) {
    // Sides 1 and 2 both count as enemies of the own character, so a team is judged by being
    // different, not by one fixed side.
    auto& enemyA = AddCharacter({1, 0, 0}, 1);
    AddCharacter({2, 0, 0}, 0); // a friend
    auto& enemyB = AddCharacter({3, 0, 0}, 2);
    AddCharacter({50, 0, 0}, 1); // out of reach
    const Value enemies = Evaluate(FindAround(ActorTeam::Enemy, 10.0f));
    ASSERT_EQ(enemies.Type, ValueType::Array);
    EXPECT_EQ(enemies.SubType, ValueType::SceneObject);
    ASSERT_EQ(enemies.Count(), 2);
    EXPECT_EQ(enemies.Elements()[0].SceneObject(), enemyA.SceneObject());
    EXPECT_EQ(enemies.Elements()[1].SceneObject(), enemyB.SceneObject());
    EXPECT_EQ(Evaluate(FindAround(ActorTeam::Friendly, 10.0f)).Count(), 1); // self is left out
    // Two enemies and the friend; the character at 50 is beyond the radius of 10.
    EXPECT_EQ(Evaluate(FindAround(ActorTeam::All, 10.0f)).Count(), 3);
}

TEST_F(FindingTest, FindActorsIncludesSelfAndTheDeadOnlyWhenAsked) {
    auto& dead = AddCharacter({1, 0, 0}, 1);
    dead.Alive = false;
    auto find = FindAround(ActorTeam::All, 10.0f);
    find->IncludeSelf = Constant(Value(true));
    FindActors& expression = *find;
    const Value node = Node(std::move(find));
    // Self alone: the dead character is within reach but not asked for.
    EXPECT_EQ(Evaluate(node).Count(), 1);
    // The brain owns the expression by now, but the reference still reaches it, and the next
    // evaluation reads the changed field.
    expression.IncludeDead = Value(true);
    EXPECT_EQ(Evaluate(node).Count(), 2);
}

TEST_F(FindingTest, FindActorsReusesItsScratchArrayAndBoundsItByCount) {
    auto& near = AddCharacter({1, 0, 0}, 1);
    auto& far = AddCharacter({8, 0, 0}, 1);
    auto find = FindAround(ActorTeam::Enemy, 10.0f);
    FindActors& expression = *find;
    const Value node = Node(std::move(find));
    const Value both = Evaluate(node);
    ASSERT_EQ(both.Count(), 2);
    // Leaves out the character at 8 and keeps the one at 1.
    expression.Radius = Value(5.0f);
    const Value one = Evaluate(node);
    EXPECT_EQ(one.Array, both.Array);
    ASSERT_EQ(one.Count(), 1);
    // The character that left is still in the element vector, but no longer in the answer.
    EXPECT_EQ(one.Elements().size(), 1u);
    EXPECT_EQ(one.Elements()[0].SceneObject(), near.SceneObject());
    // Elements is cut to Count, while the raw vector keeps what the longer answer wrote. Reading
    // Array directly would bring back a character that is out of range.
    EXPECT_EQ((*one.Array)[1].SceneObject(), far.SceneObject());
}

TEST_F(FindingTest, FindGrenadesWithinTheRadiusInListOrder) {
    // At exactly the search radius of 3, which still counts as inside.
    TestGrenade inside({0, 0, 3});
    TestGrenade outside({0, 0, 3.5f});
    TestGrenade alsoInside({1, 0, 0});
    // The grenade out of range sits between the other two, so the answer must close the gap and
    // keep the list order.
    Grenades.Live = {&inside, &outside, &alsoInside};
    auto find = std::make_unique<FindGrenades>();
    find->Radius = Constant(Value(3.0f));
    const Value found = Evaluate(std::move(find));
    EXPECT_EQ(found.SubType, ValueType::SceneObject);
    ASSERT_EQ(found.Count(), 2);
    EXPECT_EQ(found.Elements()[0].SceneObject(), inside.SceneObject());
    EXPECT_EQ(found.Elements()[1].SceneObject(), alsoInside.SceneObject());
}

TEST_F(FindingTest, AnyActorsAtComparesTeamsWithTheOwnCharacter) {
    AddCharacter({1, 0, 0}, 0);
    auto any = [&](ActorTeam team, bool includeSelf, glm::vec3 at) {
        auto expression = std::make_unique<AnyActorsAt>();
        expression->Position = V3(at.x, at.y, at.z);
        expression->Team = Value(team);
        expression->IncludeSelf = Value(includeSelf);
        return Evaluate(std::move(expression)).Bool();
    };
    // Self is also within reach of this point but left out, so the friend standing there makes it
    // true.
    EXPECT_TRUE(any(ActorTeam::Friendly, false, {1, 0, 0}));
    EXPECT_FALSE(any(ActorTeam::Enemy, false, {1, 0, 0}));
    // Self is 1.5 from this point and the other character 2.5, so the answer depends on
    // IncludeSelf alone.
    EXPECT_FALSE(any(ActorTeam::All, false, {-1.5f, 0, 0})); // only self within 2
    EXPECT_TRUE(any(ActorTeam::All, true, {-1.5f, 0, 0}));
}

TEST_F(FindingTest, CoverAndGrenadeQueriesAtAPoint) {
    // All three objects stand at the same place and differ in their cover: plain has none, faced
    // has one in front, hidden has one that is not.
    auto& plain = AddObject({});
    auto& faced = AddObject({});
    auto& hidden = AddObject({});
    testing::TestCover seen;
    testing::TestCover unseen;
    unseen.InFront = false;
    Covers.Covers = {{Object(faced).SceneObject(), &seen}, {Object(hidden).SceneObject(), &unseen}};
    // T appears in no parameter and cannot be deduced, so the calls name it through operator().
    const auto ask = [&]<class T>(std::vector<ObjectRef> colliders) {
        Scene.CoverColliders = std::move(colliders);
        return Evaluate(std::make_unique<T>()).Bool();
    };
    const ObjectRef none = Object(plain).SceneObject();
    EXPECT_FALSE(ask.operator()<AnyCoverAt>({none}));
    EXPECT_TRUE(ask.operator()<AnyCoverAt>({none, Object(faced).SceneObject()}));
    EXPECT_FALSE(ask.operator()<AnyInvisibleCoverAt>({none, Object(faced).SceneObject()}));
    // One hidden cover among the colliders is enough, even when a visible one comes first.
    EXPECT_TRUE(ask.operator()<AnyInvisibleCoverAt>({Object(faced).SceneObject(), Object(hidden).SceneObject()}));

    TestGrenade grenade({0, 0, 2}, 2.0f);
    Grenades.Live = {&grenade};
    EXPECT_FALSE(Evaluate(std::make_unique<AnyGrenadesAt>()).Bool()); // at its radius exactly
    // Now 1.9 from the asked point, just under the grenade's own explosion radius of 2.
    grenade.Body.Position = {0, 0, 1.9f};
    EXPECT_TRUE(Evaluate(std::make_unique<AnyGrenadesAt>()).Bool());
}

} // namespace
} // namespace kestrel::ai::test
