#pragma once
// Fixtures for the perception and event tests: a character at the origin facing +z on side 0, in
// a world of scripted characters (ScriptedCharacters: TestAIUtil, TestActors, TestUtil, ...) that
// tests add, and a brain of two layers whose upper layer freezes the lower one, so every event fed
// in a frame stays queued in layer 0 where the test reads it. Hosts of other states are found
// through TestHost.

#include "ai/runtime/RuntimeFixtures.h"
#include "ai/runtime/State.h"
#include "ai/runtime/StateHost.h"
#include "support/ai/TestAIUtil.h"
#include "support/ai/TestActor.h"
#include "support/ai/TestGrenadeList.h"
#include "support/ai/TestSceneServices.h"
#include "support/ai/TestUtil.h"

#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace kestrel::ai::test {

// A host of a state, found by the state's scene object while it is listed.
class TestHost final : public platform::Object, public StateHost {
public:
    TestHost() : platform::Object(platform::ObjectKind::Component) {}
    State Hosted;
    State& HostedState() override { return Hosted; }

    static inline std::vector<TestHost*>* Listed = nullptr;
    static KitRef<StateHost> Find(const ObjectRef& sceneObject) {
        for (TestHost* host : *Listed) {
            if (host->Hosted.Object() == sceneObject) {
                return KitRef<StateHost>(host, host);
            }
        }
        return {};
    }
};

// A world of scripted characters and the hosts of their AI states, found through the host lookup
// while it lives. Characters see the world's queries, scene, registry, grenades and services.
class ScriptedCharacters {
public:
    ScriptedCharacters() {
        TestHost::Listed = &hosts;
        m_oldFinder = StateHost::Install(&TestHost::Find);
    }
    ~ScriptedCharacters() { StateHost::Install(m_oldFinder); }
    ScriptedCharacters(const ScriptedCharacters&) = delete;
    ScriptedCharacters& operator=(const ScriptedCharacters&) = delete;

    testing::TestActor& AddCharacter(glm::vec3 position, int side) {
        auto& character = *characters.emplace_back(std::make_unique<testing::TestActor>(position));
        character.TeamSide = side;
        character.Surroundings.Queries = &queries;
        character.Surroundings.Scene = &util;
        character.Surroundings.Registry = &registry;
        character.Surroundings.Grenades = &grenades;
        character.Surroundings.Services = &services;
        queries.Characters.push_back(&character);
        registry.Characters.push_back(&character);
        return character;
    }
    // Another AI character on side, with its state set up on graph at once and listed as hosted.
    TestHost& AddHost(const std::shared_ptr<Brain>& graph, glm::vec3 position, int side) {
        testing::TestActor& character = AddCharacter(position, side);
        TestHost& host = *ownHosts.emplace_back(std::make_unique<TestHost>());
        host.Hosted.Setup(graph, character.Ref());
        hosts.push_back(&host);
        return host;
    }

    testing::TestAIUtil queries;
    testing::TestActors registry;
    testing::TestUtil util;
    testing::TestGrenadeList grenades;
    testing::TestSceneServices services;
    std::vector<std::unique_ptr<testing::TestActor>> characters;
    std::vector<std::unique_ptr<TestHost>> ownHosts;
    std::vector<TestHost*> hosts;

private:
    StateHost::Finder m_oldFinder = nullptr;
};

class PerceptionTest : public ::testing::Test, public ScriptedCharacters {
protected:
    static constexpr float kFrame = 0.05f;

    PerceptionTest() : self(AddCharacter(glm::vec3(0.0f), 0)) {
        watched = brain.AddLayer();
        const int freezer = brain.AddLayer();
        brain.Graph->GetLayer(freezer)->IsFreezingLayersAbove = true;
        idle = brain.Action(freezer, "Idle");
        brain.Start(freezer, idle);
    }

    // Another AI character on side, running the test's brain.
    TestHost& AddHost(glm::vec3 position, int side) { return ScriptedCharacters::AddHost(brain.Graph, position, side); }
    void SetUp() override {}
    void Start() { state.Setup(brain.Graph, self.Ref()); }
    void Frames(int count, State& which) {
        for (int i = 0; i < count; ++i) {
            which.Update(kFrame);
        }
    }
    void Frames(int count) { Frames(count, state); }
    static ObjectRef Of(testing::TestActor& character) { return character.SceneObject(); }
    // The events queued in the watched layer of which, in order; Clear forgets them.
    static std::vector<AIEvent> Events(const State& which) {
        std::vector<AIEvent> types;
        for (const SharedEvent& event : which.Layers[0].CurrentEvents) {
            types.push_back(event->Type);
        }
        return types;
    }
    std::vector<AIEvent> Events() const { return Events(state); }
    static void Clear(State& which) { which.Layers[0].CurrentEvents.clear(); }
    void Clear() { Clear(state); }
    // Hides the points whose height above the ground is over limit (a low wall).
    void HideAbove(float limit) {
        queries.Sight = [limit](glm::vec3, glm::vec3 point) { return point.y <= limit; };
    }
    void HideAll() {
        queries.Sight = [](glm::vec3, glm::vec3) { return false; };
    }

    TestBrain brain;
    int watched = 0;
    std::int32_t idle = 0;
    testing::TestActor& self;
    State state;
};

} // namespace kestrel::ai::test
