// Positions, directions, distances and the sight and obstruction tests.

#include "ai/expressions/Positions.h"

#include "ai/expressions/ExpressionFixtures.h"
#include "ai/expressions/Sight.h"

#include <glm/geometric.hpp>

namespace kestrel::ai::test {
namespace {

using PositionsTest = ExpressionTest;

// Builds a T with only Target filled in. The value is taken by copy and moved in, so a caller can
// hand over a temporary or use one named Value for several nodes, as the visibility test does with
// its point.
template <class T> std::unique_ptr<T> Toward(Value target) {
    auto expression = std::make_unique<T>();
    expression->Target = std::move(target);
    return expression;
}

TEST_F(PositionsTest, RelativeDirectionsOfACharacterLookingAlongX) {
    Self.LookTarget = {10, 0, 0};
    // Component of a unit diagonal: sqrt(0.5) is about 0.7071, and two squares of 0.5 add up to
    // length 1.
    const float d = glm::sqrt(0.5f);
    // Facing +X, right is -Z and left is +Z. The last row casts 42 to Direction and expects the
    // forward vector.
    const std::vector<std::pair<Direction, glm::vec3>> cases{
        {Direction::Forward, {1, 0, 0}},         {Direction::Right, {0, 0, -1}}, {Direction::ForwardRight, {d, 0, -d}},
        {Direction::Backward, {-1, 0, 0}},       {Direction::Left, {0, 0, 1}},   {Direction::BackwardLeft, {-d, 0, d}},
        {static_cast<Direction>(42), {1, 0, 0}},
    };
    for (const auto& [direction, expected] : cases) {
        auto relative = std::make_unique<RelativeDirection>();
        relative->Direction = Value(direction);
        const glm::vec3 result = Evaluate(std::move(relative)).Vector3();
        EXPECT_NEAR(glm::distance(result, expected), 0.0f, 1e-6f) << static_cast<int>(direction);
    }
}

TEST_F(PositionsTest, DistancesReadPositionsOfObjects) {
    // A 3-4-5 triangle from the origin, which makes the distance exactly 5 and the direction (3/5,
    // 0, 4/5).
    auto& target = AddCharacter({3, 0, 4}, 1);
    auto distance = std::make_unique<Distance>();
    distance->A = Value::Builtin(BuiltinValue::Self);
    // A is a built-in and B comes through a node, so both ways of naming an object have to resolve
    // to a position.
    distance->B = Constant(Object(target));
    EXPECT_FLOAT_EQ(Evaluate(std::move(distance)).Float(), 5.0f);
    EXPECT_FLOAT_EQ(Evaluate(Toward<DistanceTo>(Object(target))).Float(), 5.0f);
    auto range = std::make_unique<IsWithinRange>();
    range->Position = Object(target);
    // Both bounds equal the distance itself, so this holds only while each end of the range is
    // inclusive.
    range->Min = Constant(Value(5.0f));
    range->Max = Value(5.0f);
    EXPECT_TRUE(Evaluate(std::move(range)).Bool());
    const Value to = Evaluate(Toward<DirectionTo>(Object(target)));
    EXPECT_NEAR(glm::distance(to.Vector3(), glm::vec3(0.6f, 0, 0.8f)), 0.0f, 1e-6f);
    EXPECT_NEAR(glm::distance(Evaluate(Toward<DirectionFrom>(Object(target))).Vector3(), -to.Vector3()), 0.0f, 1e-6f);
    EXPECT_EQ(Evaluate(Toward<DirectionTo>(V3(0, 0, 0))).Vector3(), glm::vec3(0.0f)); // too short to normalise
}

TEST_F(PositionsTest, ObjectPositionsAndHeadPoints) {
    auto& character = AddCharacter({1, 0, 0}, 1);
    // Lowers the character below the standing height, so that the current top (y = 1) and the
    // standing top (y = 1.8) can't be mistaken for each other.
    character.Height = 1.0f;
    auto& crate = AddObject({5, 0, 0});
    // T can't be deduced from the argument, which is why the calls below spell out operator() with
    // the type.
    const auto read = [&]<class T>(Value object) {
        auto expression = std::make_unique<T>();
        expression->Object = std::move(object);
        return Evaluate(std::move(expression)).Vector3();
    };
    EXPECT_EQ(read.operator()<GetPosition>(Object(crate)), glm::vec3(5, 0, 0));
    // An operand without an object reads as the origin.
    EXPECT_EQ(read.operator()<GetPosition>(Value()), glm::vec3(0.0f));
    EXPECT_EQ(read.operator()<GetTopPosition>(Object(character)), glm::vec3(1, 1, 0));
    EXPECT_EQ(read.operator()<GetStandingTopPosition>(Object(character)), glm::vec3(1, 1.8f, 0));
    // The crate is no character, so its top is its plain position.
    EXPECT_EQ(read.operator()<GetTopPosition>(Object(crate)), glm::vec3(5, 0, 0));
}

TEST_F(PositionsTest, RaycastAnswersTheStaticHitOrTheTarget) {
    auto raycast = std::make_unique<Raycast>();
    raycast->Target = V3(0, 0, 10);
    // Kept as a node in the graph so that the same raycast can be evaluated again once the scene
    // has a hit.
    const Value node = Node(std::move(raycast));
    EXPECT_EQ(Evaluate(node).Vector3(), glm::vec3(0, 0, 10));
    Scene.HasStaticHit = true;
    Scene.StaticHit = {0, 0, 4};
    EXPECT_EQ(Evaluate(node).Vector3(), glm::vec3(0, 0, 4));
}

TEST_F(PositionsTest, VisibleAndObstructedAlwaysDisagree) {
    AI.ViewDistance = 10.0f;
    // Blocks the half space of negative x, so a point can fail on sight alone while well inside
    // the view distance.
    Queries.Sight = [](glm::vec3, glm::vec3 point) { return point.x >= 0.0f; };
    for (const glm::vec3 target :
         {glm::vec3(1, 0, 0), glm::vec3(-1, 0, 0), glm::vec3(10.4f, 0, 0), glm::vec3(11, 0, 0)}) {
        const Value at = V3(target.x, target.y, target.z);
        const bool visible = Evaluate(Toward<IsPositionVisible>(at)).Bool();
        EXPECT_NE(visible, Evaluate(Toward<IsPositionObstructed>(at)).Bool()) << target.x;
        // The reach goes half a unit past ViewDistance: with 10 set, 10.4 is still visible and 11
        // is not, while -1 fails on sight.
        EXPECT_EQ(visible, target.x >= 0.0f && target.x <= 10.5f) << target.x;
    }
}

TEST_F(PositionsTest, ObjectSightLooksAtTheHeadOfACharacter) {
    auto& character = AddCharacter({3, 0, 0}, 1);
    std::vector<glm::vec3> asked;
    Queries.Sight = [&](glm::vec3, glm::vec3 point) {
        asked.push_back(point);
        // Sight is refused for every point, so the answers below depend on whether there is an
        // object at all.
        return false;
    };
    EXPECT_FALSE(Evaluate(Toward<IsObjectVisible>(Object(character))).Bool());
    EXPECT_TRUE(Evaluate(Toward<IsObjectObstructed>(Object(character))).Bool());
    // The first point asked about comes from IsObjectVisible and must be the head, not the
    // character's position.
    EXPECT_EQ(asked.front(), character.TopPosition());
    // No object: neither visible nor obstructed, and nothing asked.
    asked.clear();
    EXPECT_FALSE(Evaluate(Toward<IsObjectVisible>(Value())).Bool());
    EXPECT_FALSE(Evaluate(Toward<IsObjectObstructed>(Value())).Bool());
    EXPECT_TRUE(asked.empty());
}

TEST_F(PositionsTest, ObjectTests) {
    auto& character = AddCharacter({3, 0, 0}, 1);
    auto& crate = AddObject({});
    const auto ask = [&]<class T>(Value object) {
        auto expression = std::make_unique<T>();
        expression->Object = std::move(object);
        return Evaluate(std::move(expression)).Bool();
    };
    EXPECT_TRUE(ask.operator()<IsActor>(Object(character)));
    EXPECT_FALSE(ask.operator()<IsActor>(Object(crate)));
    EXPECT_TRUE(ask.operator()<IsNull>(Value()));
    // The crate arrives through a node, so IsNull must judge what that node gives.
    EXPECT_FALSE(ask.operator()<IsNull>(Constant(Object(crate))));
    EXPECT_TRUE(ask.operator()<IsNotNull>(Object(crate)));
}

} // namespace
} // namespace kestrel::ai::test
