/*
 * Spawns, places and retires pooled effect copies for the components derived from this base.
 * Immediate spawns resolve the template, take a copy through Activate, place it and only then show
 * it; delayed ones wait in a routine and then go through the same immediate methods. Ageing and
 * switching off are left to the shared EffectPool. The component itself holds just the ids of its
 * delayed routines, trimmed after each update and stopped on disable.
 */
#include "effects/BaseEffects.h"

#include "effects/EffectPool.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"

namespace kestrel::effects {

namespace {

using platform::Ref;
using platform::Routine;
using platform::SceneObject;
using platform::Transform;

// Routines copy their arguments: the references may read none by the time the wait is over.
Routine SpawnLater(BaseEffects& owner, float delay, Ref<SceneObject> effectTemplate, glm::vec3 position) {
    if (effectTemplate.IsNone()) {
        co_return;
    }
    // The wait can outlast the template, so Instantiate resolves the reference again afterwards.
    co_await platform::WaitGameSeconds{delay};
    owner.Instantiate(effectTemplate, position);
}

Routine SpawnLocallyLater(BaseEffects& owner, float delay, Ref<SceneObject> effectTemplate, Ref<Transform> parent,
                          glm::vec3 position, glm::quat rotation) {
    if (effectTemplate.IsNone()) {
        co_return;
    }
    // A parent that is gone after the wait reaches SetParent as null, and the copy is then shown
    // detached.
    co_await platform::WaitGameSeconds{delay};
    owner.InstantiateLocal(effectTemplate, parent, position, rotation);
}

} // namespace

SceneObject& BaseEffects::Activate(const SceneObject& effectTemplate) {
    InstanceStorage& storage = EffectPool::Shared().StorageOf(effectTemplate);
    while (!storage.Old.empty()) {
        // The entry leaves the free list before its object is checked, so a copy destroyed
        // elsewhere is discarded here and the loop tries the next one.
        Instance entry = std::move(storage.Old.back());
        storage.Old.pop_back();
        if (SceneObject* copy = entry.Object.Get()) {
            entry.Age = 0.0f;
            storage.Active.push_back(std::move(entry));
            return *copy;
        }
    }
    SceneObject& copy = GetEngine().Copy(effectTemplate);
    storage.Active.push_back(Instance{&copy, 0.0f});
    return copy;
}

void BaseEffects::Instantiate(const Ref<SceneObject>& effectTemplate, glm::vec3 position) {
    const SceneObject* source = effectTemplate.Get();
    if (source == nullptr) {
        return;
    }
    SceneObject& copy = Activate(*source);
    Transform& placement = copy.GetTransform();
    placement.SetParent(nullptr);
    placement.SetPosition(position);
    // Shown last, so a reused copy does not appear for a moment where it was used before.
    copy.SetShown(true);
}

void BaseEffects::InstantiateLocal(const Ref<SceneObject>& effectTemplate, const Ref<Transform>& parent,
                                   glm::vec3 position, glm::quat rotation) {
    const SceneObject* source = effectTemplate.Get();
    if (source == nullptr) {
        return;
    }
    SceneObject& copy = Activate(*source);
    Transform& placement = copy.GetTransform();
    placement.SetParent(parent.Get());
    placement.SetLocalPosition(position);
    placement.SetLocalRotation(rotation);
    copy.SetShown(true);
}

void BaseEffects::InstantiateIn(float delay, const Ref<SceneObject>& effectTemplate, glm::vec3 position) {
    // The routine refers to this component, and the stored id is what lets OnDisable stop it.
    _delayedSpawns.push_back(StartRoutine(SpawnLater(*this, delay, effectTemplate, position)));
}

void BaseEffects::InstantiateLocallyIn(float delay, const Ref<SceneObject>& effectTemplate,
                                       const Ref<Transform>& parent, glm::vec3 position, glm::quat rotation) {
    _delayedSpawns.push_back(StartRoutine(SpawnLocallyLater(*this, delay, effectTemplate, parent, position, rotation)));
}

void BaseEffects::Disable(const Ref<SceneObject>& effectTemplate) {
    if (const SceneObject* source = effectTemplate.Get()) {
        EffectPool::Shared().SwitchOffAll(*source);
    }
}

void BaseEffects::AfterUpdate() {
    const platform::Time& time = GetEngine().GetTime();
    EffectPool::Shared().AgeOnce(time.FrameCount(), time.DeltaTime());
    // Walking backwards keeps erasing simple: removing index 1 of 3 shifts only index 2, which has
    // already been checked.
    for (std::size_t i = _delayedSpawns.size(); i-- > 0;) {
        if (!IsRoutineRunning(_delayedSpawns[i])) {
            _delayedSpawns.erase(_delayedSpawns.begin() + static_cast<std::ptrdiff_t>(i));
        }
    }
}

void BaseEffects::OnDisable() {
    for (const platform::RoutineId id : _delayedSpawns) {
        StopRoutine(id);
    }
    _delayedSpawns.clear();
}

} // namespace kestrel::effects
