#pragma once
// EffectPool: the process-wide pool of effect copies, one storage per template object.
//
// Every effects component shares it. A storage is made the first time a template is used and is
// kept for the life of the process, even empty. Copies belong to the pool; one destroyed by
// anything else is dropped the next time its list is walked. Lists are walked from the back so
// entries can be removed during the walk, and they keep their capacity: once the largest number
// of copies of a template has been active together, spawning and ageing allocate nothing.

#include "platform/core/Object.h"
#include "platform/core/SceneObject.h"

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

namespace kestrel::effects {

// One spawned copy.
struct Instance {
    platform::Ref<platform::SceneObject> Object;
    // Seconds since the copy was last switched on.
    float Age = 0.0f;
};

// The copies of one template.
struct InstanceStorage {
    // Switched on, in the order they were switched on.
    std::vector<Instance> Active;
    // Switched off and free for reuse; the last one is reused first.
    std::vector<Instance> Old;
};

class EffectPool {
public:
    // Seconds a copy stays switched on.
    static constexpr float kLifetime = 3.0f;

    // The one pool of the process.
    static EffectPool& Shared();

    // The storage of a template, made (and appended to the storage order) on first use.
    InstanceStorage& StorageOf(const platform::SceneObject& effectTemplate);
    // The storage of a template, or nullptr when it was never used.
    [[nodiscard]] InstanceStorage* FindStorage(const platform::SceneObject& effectTemplate) noexcept;

    // Ages every active copy by dt unless the last ageing was in a frame of this number: a copy that
    // reaches the lifetime is switched off and pooled; copies gone from outside are dropped.
    void AgeOnce(std::uint64_t frame, float dt);
    // Switches off every active copy of the template and pools it.
    void SwitchOffAll(const platform::SceneObject& effectTemplate);

    // The last frame in which the storages were aged; 0 before the first.
    [[nodiscard]] std::uint64_t AgedFrame() const noexcept { return m_frame; }
    [[nodiscard]] std::size_t StorageCount() const noexcept { return m_instances.size(); }

    // Forgets every storage (tests that need a fresh process).
    void Clear();

private:
    static void DropGone(std::vector<Instance>& list);

    // Storages are held by pointer so that references to them survive later insertions.
    std::unordered_map<const platform::SceneObject*, InstanceStorage*> m_instanceMap;
    std::vector<std::unique_ptr<InstanceStorage>> m_instances;
    std::uint64_t m_frame = 0;
};

} // namespace kestrel::effects
