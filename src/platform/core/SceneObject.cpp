/*
 * Builds an object around its Transform and keeps its components' awake and enabled state in step
 * with whether the object is shown in the hierarchy. Attaching a component and showing the object
 * both lead to AtCreation and then OnEnable; hiding leads to OnDisable and ends routines. Each
 * change to the structure goes through NoteStructureChange, which moves the engine's epoch on and
 * so outdates the shown state that objects have cached.
 */
#include "platform/core/SceneObject.h"

#include "platform/core/ComponentMoments.h"
#include "platform/core/Engine.h"
#include "platform/core/Scene.h"

#include <algorithm>
#include <cstdlib>
#include <cxxabi.h>

namespace kestrel::platform {

SceneObject::SceneObject(Scene& scene, std::string name)
    : Object(ObjectKind::SceneObject), m_scene(&scene), m_name(std::move(name)) {
    // The Transform takes place 0, which the destructor relies on to destroy it last. It does not
    // pass through Attach, so no moment runs for it here.
    auto transform = std::make_unique<Transform>();
    m_transform = transform.get();
    transform->m_sceneObject = this;
    transform->m_typeName = "Transform";
    m_components.push_back(std::move(transform));
}

// Components go first (in reverse order of addition), the Transform last, so no component's
// destructor meets a half-torn object.
SceneObject::~SceneObject() {
    while (m_components.size() > 1) {
        m_components.pop_back();
    }
    m_components.clear();
}

Engine& SceneObject::GetEngine() const noexcept {
    return m_scene->GetEngine();
}

bool SceneObject::IsShownInHierarchy() const noexcept {
    // Asked for every component in every frame: the answer holds until the structure changes.
    const std::uint64_t epoch = GetEngine().StructureEpoch();
    if (m_shownCheckedAt == epoch) {
        return m_shownInHierarchy;
    }
    bool shown = true;
    // Walks up from the object itself and stops at the first one whose own flag is off, since one
    // hidden ancestor settles the answer.
    for (const Transform* at = m_transform; at != nullptr && shown; at = at->GetParent()) {
        shown = at->GetSceneObject().m_shownSelf;
    }
    m_shownCheckedAt = epoch;
    m_shownInHierarchy = shown;
    return shown;
}

void SceneObject::SetShown(bool active) {
    if (m_shownSelf == active) {
        return;
    }
    const bool wasActive = IsShownInHierarchy();
    m_shownSelf = active;
    // Must come between the flag change and the second question: at an unchanged epoch
    // IsShownInHierarchy would return its cached answer, and nothing would be propagated. Under a
    // hidden parent both answers are false, so only the flag changes.
    NoteStructureChange();
    const bool isActive = IsShownInHierarchy();
    if (wasActive != isActive) {
        PropagateActivation(isActive);
    }
}

void SceneObject::PropagateActivation(bool nowActive) {
    Engine& engine = GetEngine();
    if (engine.IsAwaitingWake(*this)) {
        return; // objects of an unfinished load or copy are woken together when it ends
    }
    // Index loops: a moment may add components to this object.
    for (std::size_t i = 0; i < m_components.size(); ++i) {
        Component& component = *m_components[i];
        if (nowActive) {
            // A component that is already awake skips AtCreation, so showing an object again only
            // enables it.
            if (!component.m_awake) {
                ComponentMoments::AtCreation(component);
            }
            // Asked again after AtCreation, which may have disabled or enabled the component or
            // hidden the object.
            if (component.m_enabled && !component.m_enabledCalled && IsShownInHierarchy()) {
                ComponentMoments::OnEnable(component);
            }
        } else {
            if (component.m_enabledCalled) {
                ComponentMoments::OnDisable(component);
            }
            // Done for disabled components too: disabling alone leaves routines running, so there
            // may be some even where no OnDisable was due.
            component.StopAllRoutines();
        }
    }
    // A moment above may have changed the hierarchy again; follow what holds now.
    const std::vector<Transform*> children = m_transform->Children();
    // Walks a copy, so a moment that adds or moves children cannot invalidate the loop. A child
    // whose own flag is off is skipped with its subtree, as it was hidden before and still is.
    for (Transform* child : children) {
        SceneObject& object = child->GetSceneObject();
        if (object.m_shownSelf && object.IsShownInHierarchy() == nowActive) {
            object.PropagateActivation(nowActive);
        }
    }
}

Component& SceneObject::AddComponent(std::unique_ptr<Component> component, std::string typeName) {
    Component& result = *component;
    Attach(std::move(component), std::move(typeName));
    return result;
}

void SceneObject::Attach(std::unique_ptr<Component> component, std::string typeName) {
    Component& added = *component;
    added.m_sceneObject = this;
    added.m_typeName = std::move(typeName);
    m_components.push_back(std::move(component));
    Engine& engine = GetEngine();
    NoteStructureChange();
    // By now the component has its object, its name and its place in the list, so the moments
    // below can already find it through the object.
    engine.RegisterComponent(added);
    if (!engine.IsAwaitingWake(*this) && IsShownInHierarchy()) {
        ComponentMoments::AtCreation(added);
        if (added.m_enabled && !added.m_enabledCalled && IsShownInHierarchy()) {
            ComponentMoments::OnEnable(added);
        }
    }
}

void SceneObject::RemoveComponent(Component& component) {
    NoteStructureChange();
    std::erase_if(m_components, [&](const std::unique_ptr<Component>& held) { return held.get() == &component; });
}

void SceneObject::NoteStructureChange() noexcept {
    Engine& engine = GetEngine();
    engine.NoteStructureChange();
    // Stamps upwards only: a change to Play in Canvas/Home/Play marks Play, Home and Canvas, while
    // siblings keep their stamps and searches below them stay valid.
    for (Transform* at = m_transform; at != nullptr; at = at->GetParent()) {
        at->GetSceneObject().m_subtreeStamp = engine.StructureEpoch();
    }
}

Component* SceneObject::FindComponentByName(std::string_view typeName) const noexcept {
    for (const auto& component : m_components) {
        if (component->TypeName() == typeName) {
            return component.get();
        }
    }
    return nullptr;
}

std::string SceneObject::DemangledName(const char* mangled) {
    int status = 0;
    // The returned buffer is allocated with malloc, hence the free below, which accepts null. If
    // demangling fails, the mangled name is used instead.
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
