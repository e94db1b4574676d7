#pragma once
// TestSceneServices: the engine services of authored actions for AI tests. Records every call in
// Calls ("Show", "Hide", "Copy", "Sound", "Trigger", "Bool", "Float", "Log", with the object,
// text and number) and answers copies with fresh TestSceneObjects it owns. A test hands it to the AI through its
// character's world (TestActor::Surroundings.Services).

#include "ai/world/SceneServices.h"
#include "support/ai/TestSceneObject.h"

#include <memory>
#include <string>
#include <vector>

namespace kestrel::testing {

struct TestServiceCall {
    std::string Name;
    ai::ObjectRef Object;
    std::string Text;
    float Number = 0.0f;
    glm::vec3 Position{0.0f};
};

class TestSceneServices final : public ai::SceneServices {
public:
    std::vector<TestServiceCall> Calls;
    std::vector<std::unique_ptr<TestSceneObject>> Copies;

    bool SetShown(const ai::ObjectRef& object, bool shown) override {
        Calls.push_back({shown ? "Show" : "Hide", object, {}, 0.0f, {}});
        return !object.IsNone();
    }
    ai::ObjectRef Copy(const ai::ObjectRef& object) override { return MakeCopy(object, PositionOf(object)); }
    ai::ObjectRef CopyAt(const ai::ObjectRef& object, glm::vec3 position) override {
        return MakeCopy(object, position);
    }
    void PlayClipAt(const ai::ObjectRef& clip, glm::vec3 position, float volume) override {
        Calls.push_back({"Sound", clip, {}, volume, position});
    }
    void SetAnimatorTrigger(const ai::ObjectRef& animator, std::string_view name) override {
        Calls.push_back({"Trigger", animator, std::string(name), 0.0f, {}});
    }
    void SetAnimatorBool(const ai::ObjectRef& animator, std::string_view name, bool value) override {
        Calls.push_back({"Bool", animator, std::string(name), value ? 1.0f : 0.0f, {}});
    }
    void SetAnimatorFloat(const ai::ObjectRef& animator, std::string_view name, float value) override {
        Calls.push_back({"Float", animator, std::string(name), value, {}});
    }
    void LogInfo(std::string_view line) override { Calls.push_back({"Log", {}, std::string(line), 0.0f, {}}); }

    // The names of the recorded calls, in order.
    [[nodiscard]] std::vector<std::string> CallNames() const {
        std::vector<std::string> names;
        for (const TestServiceCall& call : Calls) {
            names.push_back(call.Name);
        }
        return names;
    }

private:
    static glm::vec3 PositionOf(const ai::ObjectRef& object) {
        const auto* sceneObject = dynamic_cast<const TestSceneObject*>(object.Get());
        return sceneObject != nullptr ? sceneObject->Position : glm::vec3(0.0f);
    }
    ai::ObjectRef MakeCopy(const ai::ObjectRef& object, glm::vec3 position) {
        Calls.push_back({"Copy", object, {}, 0.0f, position});
        return ai::ObjectRef(Copies.emplace_back(std::make_unique<TestSceneObject>(position)).get());
    }
};

} // namespace kestrel::testing
