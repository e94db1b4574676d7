#include "effects/EffectPool.h"

#include <vector>

namespace kestrel::effects {

EffectPool& EffectPool::Shared() {
    static EffectPool pool;
    return pool;
}

InstanceStorage& EffectPool::StorageOf(const platform::SceneObject& effectTemplate) {
    auto found = m_instanceMap.find(&effectTemplate);
    if (found != m_instanceMap.end()) {
        return *found->second;
    }
    InstanceStorage& made = *m_instances.emplace_back(std::make_unique<InstanceStorage>());
    m_instanceMap.emplace(&effectTemplate, &made);
    return made;
}

InstanceStorage* EffectPool::FindStorage(const platform::SceneObject& effectTemplate) noexcept {
    auto found = m_instanceMap.find(&effectTemplate);
    return found != m_instanceMap.end() ? found->second : nullptr;
}

void EffectPool::DropGone(std::vector<Instance>& list) {
    std::erase_if(list, [](const Instance& entry) { return entry.Object.IsNone(); });
}

void EffectPool::AgeOnce(std::uint64_t frame, float dt) {
    // Once per frame number, not only for later ones: the pool outlives an engine, and an engine
    // made after one that ran longer counts its frames from the start again.
    if (m_frame == frame) {
        return;
    }
    m_frame = frame;
    for (const auto& storage : m_instances) {
        std::vector<Instance>& active = storage->Active;
        // Expired copies go to the free list newest first, as they always have; the list closes up
        // once afterwards, since erasing each from the middle made a busy pool quadratic.
        for (std::size_t i = active.size(); i-- > 0;) {
            Instance& entry = active[i];
            if (entry.Object.IsNone()) {
                continue;
            }
            entry.Age += dt;
            if (entry.Age >= kLifetime) {
                entry.Object->SetShown(false);
                storage->Old.push_back(entry);
            }
        }
        std::erase_if(active, [](const Instance& entry) { return entry.Object.IsNone() || entry.Age >= kLifetime; });
        DropGone(storage->Old);
    }
}

void EffectPool::SwitchOffAll(const platform::SceneObject& effectTemplate) {
    InstanceStorage* storage = FindStorage(effectTemplate);
    if (storage == nullptr) {
        return;
    }
    for (Instance& entry : storage->Active) {
        if (entry.Object.IsNone()) {
            continue;
        }
        entry.Object->SetShown(false);
        storage->Old.push_back(std::move(entry));
    }
    storage->Active.clear();
    DropGone(storage->Old);
}

void EffectPool::Clear() {
    m_instanceMap.clear();
    m_instances.clear();
    m_frame = 0;
}

} // namespace kestrel::effects
