#pragma once
// KitSystem: the character kit's engine-wide state — the live grenades and the alert hearing
// ranges. Install one per engine (InstallKit does it once); components find it with
// KitSystem::Find(engine). Without one, grenades still explode but are not listed, and alerts use
// the default AlertSettings.

#include "platform/core/EngineSystem.h"
#include "platform/kit/AlertSettings.h"
#include "platform/kit/GrenadeList.h"

namespace kestrel::platform {

class Engine;

class KitSystem final : public EngineSystem {
public:
    [[nodiscard]] GrenadeList& Grenades() noexcept { return m_grenades; }
    [[nodiscard]] AlertSettings& Alerts() noexcept { return m_alerts; }
    [[nodiscard]] const AlertSettings& Alerts() const noexcept { return m_alerts; }

    // The engine's kit system, or nullptr when none is installed.
    [[nodiscard]] static KitSystem* Find(const Engine& engine) noexcept;

private:
    GrenadeList m_grenades;
    AlertSettings m_alerts;
};

// Adds a KitSystem to engine unless it has one; answers it. Call between frames (at start-up).
KitSystem& InstallKit(Engine& engine);

} // namespace kestrel::platform
