/*
 * Installs the kit's engine-wide state once per engine; a repeated InstallKit answers the existing
 * system, so its grenade list and alert settings are kept.
 */
#include "platform/kit/KitSystem.h"

#include "platform/core/Engine.h"

namespace kestrel::platform {

KitSystem* KitSystem::Find(const Engine& engine) noexcept {
    return engine.GetSystem<KitSystem>();
}

KitSystem& InstallKit(Engine& engine) {
    if (KitSystem* existing = KitSystem::Find(engine)) {
        return *existing;
    }
    auto system = std::make_unique<KitSystem>();
    KitSystem& result = *system;
    engine.AddSystem(std::move(system));
    return result;
}

} // namespace kestrel::platform
