#pragma once
// SceneServices: the engine services that authored actions use on scene objects and on the engine
// itself — showing and hiding objects, copying them, one-shot sounds placed in the world, animator
// parameters and the engine log (the AI reaches those of its own engine through World.h). Pure
// interface, header-only, so the actions library links without the engine.

#include "ai/model/Value.h"

#include <glm/vec3.hpp>
#include <string_view>

namespace kestrel::ai {

class SceneServices {
public:
    virtual ~SceneServices() = default;

    // Shows or hides a scene object; false (and nothing done) when object is no live scene object.
    virtual bool SetShown(const ObjectRef& object, bool shown) = 0;
    // A copy of a scene object with its children and components, at the original's placement or at
    // position with the original's rotation; none when object is no live scene object.
    virtual ObjectRef Copy(const ObjectRef& object) = 0;
    virtual ObjectRef CopyAt(const ObjectRef& object, glm::vec3 position) = 0;
    // Plays an audio clip once at a point of the world.
    virtual void PlayClipAt(const ObjectRef& clip, glm::vec3 position, float volume) = 0;
    // Sets a parameter of an animator component (none: nothing).
    virtual void SetAnimatorTrigger(const ObjectRef& animator, std::string_view name) = 0;
    virtual void SetAnimatorBool(const ObjectRef& animator, std::string_view name, bool value) = 0;
    virtual void SetAnimatorFloat(const ObjectRef& animator, std::string_view name, float value) = 0;
    // Writes a line to the engine log at information level.
    virtual void LogInfo(std::string_view line) = 0;

    // The stand-in of a world without a kit: shows nothing, copies nothing, logs nothing.
    [[nodiscard]] static SceneServices& None();

protected:
    SceneServices() = default;
    SceneServices(const SceneServices&) = default;
    SceneServices& operator=(const SceneServices&) = default;
};

namespace detail {

class NoSceneServices final : public SceneServices {
public:
    bool SetShown(const ObjectRef&, bool) override { return false; }
    ObjectRef Copy(const ObjectRef&) override { return {}; }
    ObjectRef CopyAt(const ObjectRef&, glm::vec3) override { return {}; }
    void PlayClipAt(const ObjectRef&, glm::vec3, float) override {}
    void SetAnimatorTrigger(const ObjectRef&, std::string_view) override {}
    void SetAnimatorBool(const ObjectRef&, std::string_view, bool) override {}
    void SetAnimatorFloat(const ObjectRef&, std::string_view, float) override {}
    void LogInfo(std::string_view) override {}
};

} // namespace detail

inline SceneServices& SceneServices::None() {
    static detail::NoSceneServices none;
    return none;
}

} // namespace kestrel::ai
