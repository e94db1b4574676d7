#pragma once
// Fixtures for the expression tests: one character (Self) in a scripted world — characters to
// find, covers, grenades, scene objects — running a brain to which each test adds the expressions
// it evaluates. Evaluate resolves a node the way any reference to it is resolved.

#include "ai/model/Brain.h"
#include "ai/runtime/RuntimeFixtures.h"
#include "ai/runtime/State.h"
#include "ai/world/Grenade.h"
#include "ai/world/GrenadeList.h"
#include "support/ai/TestAIUtil.h"
#include "support/ai/TestActor.h"
#include "support/ai/TestCover.h"
#include "support/ai/TestUtil.h"

#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace kestrel::ai::test {

// A live grenade at a scripted position.
class TestGrenade final : public platform::Object, public Grenade {
public:
    explicit TestGrenade(glm::vec3 position, float radius = 2.0f)
        : platform::Object(platform::ObjectKind::Component), Body(position), Radius(radius) {}

    testing::TestSceneObject Body;
    float Radius;

    [[nodiscard]] ObjectRef SceneObject() const override {
        return ObjectRef(const_cast<testing::TestSceneObject*>(&Body));
    }
    [[nodiscard]] glm::vec3 Position() const override { return Body.Position; }
    [[nodiscard]] bool IsActivated() const override { return true; }
    [[nodiscard]] float SecondsLeft() const override { return 1.0f; }
    [[nodiscard]] float ExplosionRadius() const override { return Radius; }
};

class TestGrenadeList final : public GrenadeList {
public:
    std::vector<TestGrenade*> Live;
    [[nodiscard]] int Count() const override { return static_cast<int>(Live.size()); }
    [[nodiscard]] KitRef<Grenade> Get(int index) const override {
        return KitRef<Grenade>(Live[static_cast<std::size_t>(index)]);
    }
};

// Each scene object maps to the cover listed with it.
class TestCoverSearch final : public CoverSearch {
public:
    std::vector<std::pair<ObjectRef, testing::TestCover*>> Covers;
    [[nodiscard]] KitRef<Cover> GetCover(const ObjectRef& sceneObject) const override {
        for (const auto& [object, cover] : Covers) {
            if (object == sceneObject) {
                return cover->Ref();
            }
        }
        return {};
    }
};

// Public, so that tables of cases can run against the fixture.
class ExpressionTest : public ::testing::Test {
public:
    testing::TestActor Self{glm::vec3(0.0f)};
    testing::TestAIUtil Queries;
    testing::TestActors Registry;
    testing::TestUtil Scene;
    TestCoverSearch Covers;
    TestGrenadeList Grenades;
    std::shared_ptr<Brain> Graph = std::make_shared<Brain>();
    State AI;

    ExpressionTest() {
        Self.Surroundings = World{&Queries, &Scene, &Registry, &Covers, &Grenades};
        Queries.Characters.push_back(&Self);
        Registry.Characters.push_back(&Self);
        Graph->AddLayer("Layer");
        AI.Setup(Graph, Self.Ref());
    }

    // A character registered in the world (findable, known to the registry); owned by the fixture.
    testing::TestActor& AddCharacter(glm::vec3 position, int side) {
        auto& character = *m_characters.emplace_back(std::make_unique<testing::TestActor>(position));
        character.TeamSide = side;
        Queries.Characters.push_back(&character);
        Registry.Characters.push_back(&character);
        return character;
    }
    // A scene object at position; owned by the fixture.
    testing::TestSceneObject& AddObject(glm::vec3 position) {
        return *m_objects.emplace_back(std::make_unique<testing::TestSceneObject>(position));
    }

    // Adds expression to the brain; returns a reference to its node.
    template <class T> Value Node(std::unique_ptr<T> expression) {
        const ValueType type = expression->GetReturnType(*Graph);
        return Value::Variable(type, Graph->AddExpression(0, 0, std::move(expression), {}));
    }
    // A node that answers result, for operands that are references.
    Value Constant(Value result) { return Node(std::make_unique<ConstantExpression>(std::move(result))); }
    // What the state resolves a reference to the expression's node to.
    Value Evaluate(const Value& node) { return AI.Evaluate(node.ID); }
    template <class T> Value Evaluate(std::unique_ptr<T> expression) { return Evaluate(Node(std::move(expression))); }

    // The expression T over operands (its Values field), evaluated.
    template <class T> Value Apply(std::vector<Value> operands) {
        auto expression = std::make_unique<T>();
        expression->Values = std::move(operands);
        return Evaluate(std::move(expression));
    }

    static Value V2(float x, float y) { return Value(glm::vec2(x, y)); }
    static Value V3(float x, float y, float z) { return Value(glm::vec3(x, y, z), ValueType::Vector3); }
    static Value Object(testing::TestSceneObject& object) { return Value(&object); }
    static Value Object(testing::TestActor& character) { return Value(character.SceneObject()); }
    // An array value of count elements over values (its element vector may be longer).
    static Value Array(std::vector<Value> values, std::int32_t count, ValueType elementType) {
        return {std::make_shared<std::vector<Value>>(std::move(values)), count, elementType};
    }

private:
    std::vector<std::unique_ptr<testing::TestActor>> m_characters;
    std::vector<std::unique_ptr<testing::TestSceneObject>> m_objects;
};

} // namespace kestrel::ai::test
