/*
 * Keeps a scene's objects in one list in creation order and finds them by name or by path.
 * Releasing an object only empties its place; lookups and additions first call CloseUp, which
 * removes the empty places and renumbers the rest. Each object's m_sceneIndex has to match its
 * place, because Release goes straight to that index.
 */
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

const std::vector<std::unique_ptr<SceneObject>>& Scene::Objects() const noexcept {
    CloseUp();
    return m_objects;
}

void Scene::CloseUp() const noexcept {
    if (m_released == 0) {
        return;
    }
    std::erase(m_objects, nullptr);
    for (std::size_t i = 0; i < m_objects.size(); ++i) {
        // With A, B and C held and B released, C moves from place 2 to 1; with its old index
        // Release would refuse it.
        m_objects[i]->m_sceneIndex = i;
    }
    m_released = 0;
}

SceneObject& Scene::CreateObject(std::string name, Transform* parent) {
    CloseUp();
    m_objects.push_back(std::make_unique<SceneObject>(*this, std::move(name)));
    m_objects.back()->m_sceneIndex = m_objects.size() - 1;
    SceneObject& object = *m_objects.back();
    m_engine->NoteCreated(object);
    if (parent != nullptr) {
        object.GetTransform().SetParent(parent, false);
    }
    return object;
}

SceneObject* Scene::Find(std::string_view name) const noexcept {
    for (const auto& object : Objects()) {
        if (object->GetName() == name && !object->IsBeingDestroyed() && object->IsShownInHierarchy()) {
            return object.get();
        }
    }
    return nullptr;
}

SceneObject* Scene::FindIncludingInactive(std::string_view name) const noexcept {
    for (const auto& object : Objects()) {
        if (object->GetName() == name && !object->IsBeingDestroyed()) {
            return object.get();
        }
    }
    return nullptr;
}

SceneObject* Scene::FindByPath(std::string_view path) const noexcept {
    const auto slash = path.find('/');
    const std::string_view rootName = path.substr(0, slash);
    for (const auto& object : Objects()) {
        if (object->GetTransform().GetParent() != nullptr || object->GetName() != rootName ||
            object->IsBeingDestroyed()) {
            continue;
        }
        // "Canvas/Home/Play" gives the root "Canvas" and the rest "Home/Play". A root that lacks
        // the rest does not end the search: a later root of the same name is tried too.
        const std::string_view rest = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
        if (Transform* at = object->GetTransform().FindPath(rest)) {
            return &at->GetSceneObject();
        }
    }
    return nullptr;
}

void Scene::Adopt(std::unique_ptr<SceneObject> object) {
    CloseUp();
    object->m_scene = this;
    object->m_sceneIndex = m_objects.size();
    m_objects.push_back(std::move(object));
}

std::unique_ptr<SceneObject> Scene::Release(SceneObject& object) {
    // The index stays right across several releases in a row, since no place moves until CloseUp.
    // An object this scene does not hold at that index yields null and changes nothing.
    const std::size_t index = object.m_sceneIndex;
    if (&object.GetScene() != this || index >= m_objects.size() || m_objects[index].get() != &object) {
        return nullptr;
    }
    ++m_released;
    return std::move(m_objects[index]);
}

} // namespace kestrel::platform
