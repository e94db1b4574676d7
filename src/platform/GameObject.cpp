/*
 * Keeps a scene object's components and tells them when the object becomes active or inactive.
 * m_components owns them, with the Transform created by the constructor in first place;
 * m_transform only points at it. A component added later is given its owner, stored and registered
 * before it can be woken. SetActive compares activity in the whole hierarchy before and after the
 * change, and PropagateActivation carries a real change to the components and then down through
 * the children.
 */
#include "platform/GameObject.h"

#include <algorithm>
#include <cxxabi.h>
#include <cstdlib>

#include "platform/ComponentMoments.h"
#include "platform/Engine.h"
#include "platform/Scene.h"

namespace kestrel::platform {

GameObject::GameObject(Scene& scene, std::string name) : Object(ObjectKind::GameObject), m_scene(&scene), m_name(std::move(name)) {
    auto transform = std::make_unique<Transform>();
    m_transform = transform.get();
    transform->m_gameObject = this;
    transform->m_typeName = "Transform";
    m_components.push_back(std::move(transform));
}

// Components go first (in reverse order of addition), the Transform last, so no component's
// destructor meets a half-torn object.
GameObject::~GameObject() {
    // vector::clear does not promise an order of destruction, so the loop pops from the back until
    // just the first entry remains.
    while (m_components.size() > 1) {
        m_components.pop_back();
    }
    m_components.clear();
}

Engine& GameObject::GetEngine() const noexcept { return m_scene->GetEngine(); }

bool GameObject::IsActiveInHierarchy() const noexcept {
    for (const Transform* at = m_transform; at != nullptr; at = at->GetParent()) {
        if (!at->GetGameObject().m_activeSelf) {
            return false;
        }
    }
    return true;
}

void GameObject::SetActive(bool active) {
    if (m_activeSelf == active) {
        return;
    }
    // Under an inactive parent both results are false: only the flag is stored, and the object is
    // woken later, when the parent's own activation reaches it.
    const bool wasActive = IsActiveInHierarchy();
    m_activeSelf = active;
    const bool isActive = IsActiveInHierarchy();
    if (wasActive != isActive) {
        PropagateActivation(isActive);
    }
}

void GameObject::PropagateActivation(bool nowActive) {
    Engine& engine = GetEngine();
    if (engine.IsAwaitingWake(*this)) {
        return; // objects of an unfinished load or copy are woken together when it ends
    }
    // Index loops: a moment may add components to this object.
    for (std::size_t i = 0; i < m_components.size(); ++i) {
        Component& component = *m_components[i];
        if (nowActive) {
            if (!component.m_awake) {
                ComponentMoments::Awake(component);
            }
            if (component.m_enabled && !component.m_enabledCalled && IsActiveInHierarchy()) {
                ComponentMoments::OnEnable(component);
            }
        } else {
            if (component.m_enabledCalled) {
                ComponentMoments::OnDisable(component);
            }
            component.StopAllRoutines();
        }
    }
    // A moment above may have changed the hierarchy again; follow what holds now.
    const std::vector<Transform*> children = m_transform->Children();
    for (Transform* child : children) {
        GameObject& object = child->GetGameObject();
        if (object.m_activeSelf && object.IsActiveInHierarchy() == nowActive) {
            object.PropagateActivation(nowActive);
        }
    }
}

Component& GameObject::AddComponent(std::unique_ptr<Component> component, std::string typeName) {
    Component& result = *component;
    Attach(std::move(component), std::move(typeName));
    return result;
}

void GameObject::Attach(std::unique_ptr<Component> component, std::string typeName) {
    Component& added = *component;
    added.m_gameObject = this;
    added.m_typeName = std::move(typeName);
    m_components.push_back(std::move(component));
    // Registration precedes Awake. On an inactive object Awake is left to PropagateActivation,
    // which looks at m_awake.
    Engine& engine = GetEngine();
    engine.RegisterComponent(added);
    if (!engine.IsAwaitingWake(*this) && IsActiveInHierarchy()) {
        ComponentMoments::Awake(added);
        if (added.m_enabled && !added.m_enabledCalled && IsActiveInHierarchy()) {
            ComponentMoments::OnEnable(added);
        }
    }
}

void GameObject::RemoveComponent(Component& component) {
    // Matches by address and destroys the component, so the caller's reference is dead afterwards.
    std::erase_if(m_components, [&](const std::unique_ptr<Component>& held) { return held.get() == &component; });
}

Component* GameObject::GetComponentByName(std::string_view typeName) const noexcept {
    for (const auto& component : m_components) {
        if (component->TypeName() == typeName) {
            return component.get();
        }
    }
    return nullptr;
}

std::string GameObject::DemangledName(const char* mangled) {
    int status = 0;
    // With no buffer given, __cxa_demangle allocates the text with malloc, so it is copied into
    // result and then freed; on failure the mangled name is kept.
    char* demangled = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
    std::string result = status == 0 && demangled != nullptr ? demangled : mangled;
    std::free(demangled);
    // Keep the plain class name: "kestrel::platform::Foo" reads "Foo".
    if (const auto colon = result.rfind("::"); colon != std::string::npos) {
        result.erase(0, colon + 2);
    }
    return result;
}

} // namespace kestrel::platform
