#pragma once
// A loaded scene: it owns its objects, in creation order (which is also the order their
// components are updated in). Objects that must outlive scene changes live in the engine's
// persistent scene (Engine::MakePersistent).

#include "platform/core/SceneObject.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace kestrel::platform {

class Engine;

class Scene {
public:
    Scene(Engine& engine, std::string name, int buildIndex);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    [[nodiscard]] const std::string& GetName() const noexcept { return m_name; }
    // Position in the build list; -1 for scenes that are not in it (the persistent scene).
    [[nodiscard]] int GetBuildIndex() const noexcept { return m_buildIndex; }
    [[nodiscard]] Engine& GetEngine() const noexcept { return *m_engine; }

    // Creates an empty object (a Transform only), as a child of parent when given. Within a scene
    // load or a template copy it is woken with the others when the batch ends; otherwise at once.
    SceneObject& CreateObject(std::string name, Transform* parent = nullptr);

    [[nodiscard]] const std::vector<std::unique_ptr<SceneObject>>& Objects() const noexcept;
    // The first object with this name that is active in the hierarchy, or nullptr.
    [[nodiscard]] SceneObject* Find(std::string_view name) const noexcept;
    // The first object with this name, shown or hidden, or nullptr.
    [[nodiscard]] SceneObject* FindIncludingInactive(std::string_view name) const noexcept;
    // Objects by a path of names from a root object ("Canvas/Home/Play"), shown or hidden.
    [[nodiscard]] SceneObject* FindByPath(std::string_view path) const noexcept;

private:
    friend class Engine;

    // Takes an object (with its subtree) over from another scene.
    void Adopt(std::unique_ptr<SceneObject> object);
    // Hands an object over (to be destroyed or adopted elsewhere) in constant time: its place is
    // left empty and the list is closed up, in one pass, the next time it is read. Destroying a
    // scene of N objects one by one thus costs N, not N².
    std::unique_ptr<SceneObject> Release(SceneObject& object);
    void CloseUp() const noexcept;

    Engine* m_engine;
    std::string m_name;
    int m_buildIndex;
    // In creation order; empty places (released objects) only while m_released is not 0.
    mutable std::vector<std::unique_ptr<SceneObject>> m_objects;
    mutable std::size_t m_released = 0;
};

} // namespace kestrel::platform
