#pragma once
// kit::SceneServices: the engine services of authored actions behind ai::SceneServices — showing,
// hiding and copying scene objects, one-shot sounds at a point, animator parameters and the log of
// one engine. Owned by the ActorKit of that engine.

#include "ai/world/SceneServices.h"

namespace kestrel::platform {
class Engine;
} // namespace kestrel::platform

namespace kestrel::ai::kit {

class SceneServices final : public ai::SceneServices {
public:
    explicit SceneServices(platform::Engine& engine) noexcept : m_engine(&engine) {}

    bool SetShown(const ObjectRef& object, bool shown) override;
    ObjectRef Copy(const ObjectRef& object) override;
    ObjectRef CopyAt(const ObjectRef& object, glm::vec3 position) override;
    void PlayClipAt(const ObjectRef& clip, glm::vec3 position, float volume) override;
    void SetAnimatorTrigger(const ObjectRef& animator, std::string_view name) override;
    void SetAnimatorBool(const ObjectRef& animator, std::string_view name, bool value) override;
    void SetAnimatorFloat(const ObjectRef& animator, std::string_view name, float value) override;
    void LogInfo(std::string_view line) override;

private:
    platform::Engine* m_engine;
};

} // namespace kestrel::ai::kit
