#pragma once
// A scene object: name, tag, physics layer, active flag, a Transform and a list of components.
//
// Ownership: the Scene owns its objects; an object owns its components (its Transform first).
// Children are objects of the same scene linked through their Transforms. Hold a
// Ref<SceneObject> to refer to an object; it reads as none once the object is destroyed (at the
// end of the frame in which Engine::Destroy was asked for it).

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/Transform.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <vector>

namespace kestrel::platform {

class Scene;

class SceneObject final : public Object {
public:
    SceneObject(Scene& scene, std::string name);
    ~SceneObject() override;
    SceneObject(const SceneObject&) = delete;
    SceneObject& operator=(const SceneObject&) = delete;

    [[nodiscard]] const std::string& GetName() const noexcept { return m_name; }
    void SetName(std::string name) { m_name = std::move(name); }
    [[nodiscard]] const std::string& GetTag() const noexcept { return m_tag; }
    void SetTag(std::string tag) { m_tag = std::move(tag); }
    [[nodiscard]] bool HasTag(std::string_view tag) const noexcept { return m_tag == tag; }
    // Physics layer, 0 to 31.
    [[nodiscard]] int GetLayer() const noexcept { return m_layer; }
    void SetLayer(int layer) noexcept { m_layer = layer >= 0 && layer < 32 ? layer : 0; }

    // The object's own active flag ("shown"); it runs only when it and every ancestor are active.
    [[nodiscard]] bool IsShownSelf() const noexcept { return m_shownSelf; }
    [[nodiscard]] bool IsShownInHierarchy() const noexcept;
    // Changes whenever a component is added to or removed from this object or one below it, or
    // one of them is shown, hidden or given another parent: a search below this object that found
    // something at one value finds the same while it stays and the object's shown state too.
    [[nodiscard]] std::uint64_t SubtreeStamp() const noexcept { return m_subtreeStamp; }
    // Shows or hides the object. Hiding disables its components (and those of its children) and
    // ends their routines; showing wakes and enables them again.
    void SetShown(bool active);

    [[nodiscard]] Transform& GetTransform() const noexcept { return *m_transform; }
    [[nodiscard]] Scene& GetScene() const noexcept { return *m_scene; }
    [[nodiscard]] Engine& GetEngine() const noexcept;
    // True once Engine::Destroy was asked for it (it still exists until the frame ends).
    [[nodiscard]] bool IsBeingDestroyed() const noexcept { return m_destroyRequested; }

    // Adds a component and, when the object is active, wakes and enables it at once.
    template <class T, class... Args> T& AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>, "AddComponent needs a Component type");
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T& result = *component;
        Attach(std::move(component), DefaultTypeName<T>());
        return result;
    }
    // Adds an already created component under its registered type name.
    Component& AddComponent(std::unique_ptr<Component> component, std::string typeName);

    // The first component of type T (or derived from it), or nullptr. Components being destroyed
    // are still found until the frame ends.
    template <class T> [[nodiscard]] T* FindComponent() const noexcept {
        for (const auto& component : m_components) {
            if (auto* typed = dynamic_cast<T*>(component.get())) {
                return typed;
            }
        }
        return nullptr;
    }
    // Every component of type T on this object, appended to out.
    template <class T> void FindComponents(std::vector<T*>& out) const {
        for (const auto& component : m_components) {
            if (auto* typed = dynamic_cast<T*>(component.get())) {
                out.push_back(typed);
            }
        }
    }
    // The first component of type T on this object or its descendants (depth first), or nullptr.
    // Hidden descendants count only when includeInactive is set.
    template <class T> [[nodiscard]] T* FindComponentBelow(bool includeInactive = false) const noexcept;
    template <class T> void FindComponentsBelow(std::vector<T*>& out, bool includeInactive = false) const;
    // The first component of type T on this object or its ancestors, or nullptr.
    template <class T> [[nodiscard]] T* FindComponentAbove() const noexcept;
    // The first component whose registered type name is typeName, or nullptr.
    [[nodiscard]] Component* FindComponentByName(std::string_view typeName) const noexcept;

    [[nodiscard]] const std::vector<std::unique_ptr<Component>>& Components() const noexcept { return m_components; }

    // The name AddComponent<T> gives a component: its kTypeName, or the C++ type name for types
    // that scene data never names.
    template <class T> static std::string DefaultTypeName() {
        if constexpr (requires { T::kTypeName; }) {
            return std::string(T::kTypeName);
        } else {
            return DemangledName(typeid(T).name());
        }
    }

private:
    friend class Engine;
    friend class Scene;
    friend class Transform;

    static std::string DemangledName(const char* mangled);
    void Attach(std::unique_ptr<Component> component, std::string typeName);
    // Runs AtCreation/OnEnable or OnDisable for the subtree after its active-in-hierarchy state changed.
    void PropagateActivation(bool nowActive);
    void RemoveComponent(Component& component);
    // Grows the engine's structure epoch and stamps this object and its ancestors with it.
    void NoteStructureChange() noexcept;

    Scene* m_scene;
    // Where the scene keeps this object (Scene::m_objects), so releasing it needs no search.
    std::size_t m_sceneIndex = 0;
    std::string m_name;
    std::string m_tag = "Untagged";
    int m_layer = 0;
    bool m_shownSelf = true;
    bool m_destroyRequested = false;
    bool m_awaitingWake = false; // created by a scene load or template copy that has not ended
    // IsShownInHierarchy as found at this structure epoch (0: never asked).
    mutable bool m_shownInHierarchy = true;
    mutable std::uint64_t m_shownCheckedAt = 0;
    std::uint64_t m_subtreeStamp = 0;
    Transform* m_transform = nullptr;
    std::vector<std::unique_ptr<Component>> m_components;
};

template <class T> T* SceneObject::FindComponentBelow(bool includeInactive) const noexcept {
    if (!includeInactive && !IsShownInHierarchy()) {
        return nullptr;
    }
    if (T* own = FindComponent<T>()) {
        return own;
    }
    for (Transform* child : m_transform->Children()) {
        if (T* found = child->GetSceneObject().template FindComponentBelow<T>(includeInactive)) {
            return found;
        }
    }
    return nullptr;
}

template <class T> void SceneObject::FindComponentsBelow(std::vector<T*>& out, bool includeInactive) const {
    if (!includeInactive && !IsShownInHierarchy()) {
        return;
    }
    FindComponents(out);
    for (Transform* child : m_transform->Children()) {
        child->GetSceneObject().FindComponentsBelow(out, includeInactive);
    }
}

template <class T> T* SceneObject::FindComponentAbove() const noexcept {
    for (Transform* at = m_transform; at != nullptr; at = at->GetParent()) {
        if (T* found = at->GetSceneObject().template FindComponent<T>()) {
            return found;
        }
    }
    return nullptr;
}

} // namespace kestrel::platform
