#pragma once
// ActionRig: one AI character (at the origin, facing +z, side 0) in a world of scripted fakes, for
// running the catalogue's actions and extensions. An action runs either directly (Enter, Update:
// the record persists between calls, frame time 0) or as the single node of a one-layer brain
// (Place, Frames: real frame time, with the node's success trigger leading to a "succeeded" node
// and its failure trigger to a "failed" one, so Where() tells the outcome). Other characters can
// carry AI states of their own (AddHost), found through the host lookup while the rig lives
// (ScriptedCharacters).

#include "ai/model/BaseAction.h"
#include "ai/model/BaseExtension.h"
#include "ai/runtime/PerceptionFixtures.h"
#include "ai/runtime/RuntimeFixtures.h"
#include "ai/runtime/State.h"
#include "ai/runtime/StateHost.h"
#include "support/ai/TestActor.h"

#include <memory>
#include <string>
#include <vector>

namespace kestrel::ai::test {

class ActionRig : public ScriptedCharacters {
public:
    static constexpr float kFrame = 0.1f;

    ActionRig() : self(AddCharacter(glm::vec3(0.0f), 0)) { layer = brain.AddLayer(); }

    // Another character whose AI state runs the rig's brain (set up at once, so build it first).
    TestHost& AddHost(glm::vec3 position, int side) { return ScriptedCharacters::AddHost(brain.Graph, position, side); }
    // The events queued in a state's first layer, in order.
    static std::vector<AIEvent> Queued(const State& which) {
        std::vector<AIEvent> types;
        for (const auto* list : {&which.Layers[0].CurrentEvents, &which.Layers[0].FutureEvents}) {
            for (const SharedEvent& event : *list) {
                types.push_back(event->Type);
            }
        }
        return types;
    }

    // --- Direct calls.
    void Ready() {
        if (!m_isSetUp) {
            state.Setup(brain.Graph, self.Ref());
            m_isSetUp = true;
        }
    }
    void Enter(const BaseAction& action) {
        Ready();
        record = {};
        action.Enter(state, layer, record);
    }
    AIResult Update(const BaseAction& action) {
        Ready();
        return action.Update(state, layer, record);
    }
    void Update(const BaseExtension& extension) {
        Ready();
        extension.Update(state, layer, extensionRecord);
    }

    // --- As a node of the brain.
    template <class A> A& Place(std::unique_ptr<A> action) {
        A& placed = *action;
        node = brain.Graph->AddAction(layer, 0, std::move(action), {});
        succeeded = brain.Action(layer, "succeeded");
        failed = brain.Action(layer, "failed");
        if (brain.Node(node).SuccessTrigger != 0) {
            brain.OnSuccess(node, succeeded);
        }
        if (brain.Node(node).FailureTrigger != 0) {
            brain.OnFailure(node, failed);
        }
        brain.Start(layer, node);
        return placed;
    }
    void Frames(int count) {
        Ready();
        for (int i = 0; i < count; ++i) {
            state.UpdateLayers(kFrame);
        }
    }
    // "action", "succeeded", "failed" or "entry" by the layer's current node.
    [[nodiscard]] std::string Where() const {
        const std::int32_t current = state.GetCurrentNode(layer);
        return current == node ? "action" : current == succeeded ? "succeeded" : current == failed ? "failed" : "entry";
    }

    testing::TestActor& self;
    TestBrain brain;
    int layer = 0;
    std::int32_t node = 0;
    std::int32_t succeeded = 0;
    std::int32_t failed = 0;
    State state;
    ActionState record;
    ExtensionState extensionRecord;

private:
    bool m_isSetUp = false;
};

} // namespace kestrel::ai::test
