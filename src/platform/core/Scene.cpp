#include "platform/core/Scene.h"

#include "platform/core/Engine.h"

#include <algorithm>

namespace kestrel::platform {

Scene::Scene(Engine& engine, std::string name, int buildIndex)
    : m_engine(&engine), m_name(std::move(name)), m_buildIndex(buildIndex) {}

Scene::~Scene() {
    // Children before parents, so no Transform outlives the objects it points at.
    while (!m_objects.empty()) {
        m_objects.pop_back();
    }
}

SceneObject& Scene::CreateObject(std::string name, Transform* parent) {
    m_objects.push_back(std::make_unique<SceneObject>(*this, std::move(name)));
    SceneObject& object = *m_objects.back();
    m_engine->NoteCreated(object);
    if (parent != nullptr) {
        object.GetTransform().SetParent(parent, false);
    }
    return object;
}

SceneObject* Scene::Find(std::string_view name) const noexcept {
    for (const auto& object : m_objects) {
        if (object->GetName() == name && !object->IsBeingDestroyed() && object->IsShownInHierarchy()) {
            return object.get();
        }
    }
    return nullptr;
}

SceneObject* Scene::FindIncludingInactive(std::string_view name) const noexcept {
    for (const auto& object : m_objects) {
        if (object->GetName() == name && !object->IsBeingDestroyed()) {
            return object.get();
        }
    }
    return nullptr;
}

SceneObject* Scene::FindByPath(std::string_view path) const noexcept {
    const auto slash = path.find('/');
    const std::string_view rootName = path.substr(0, slash);
    for (const auto& object : m_objects) {
        if (object->GetTransform().GetParent() != nullptr || object->GetName() != rootName ||
            object->IsBeingDestroyed()) {
            continue;
        }
        const std::string_view rest = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
        if (Transform* at = object->GetTransform().FindPath(rest)) {
            return &at->GetSceneObject();
        }
    }
    return nullptr;
}

void Scene::Adopt(std::unique_ptr<SceneObject> object) {
    object->m_scene = this;
    m_objects.push_back(std::move(object));
}

std::unique_ptr<SceneObject> Scene::Release(SceneObject& object) {
    const auto found = std::find_if(m_objects.begin(), m_objects.end(),
                                    [&](const std::unique_ptr<SceneObject>& held) { return held.get() == &object; });
    if (found == m_objects.end()) {
        return nullptr;
    }
    std::unique_ptr<SceneObject> released = std::move(*found);
    m_objects.erase(found);
    return released;
}

} // namespace kestrel::platform
