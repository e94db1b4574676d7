#pragma once
// Grenade: a throwable explosive on its own object. Scene data: "Fuse", "ExplosionRadius",
// "Damage", "Gravity".
//
// A grenade is inert until Activate (the throw lights the fuse); it then flies along the arc it was
// thrown on (kinematically, stopping where the arc ends) and explodes when the fuse has burnt
// down: every character whose collider lies within ExplosionRadius of it and in the open from it
// (no geometry between) takes Damage, an explosion alert is broadcast, and the object is destroyed.
// While enabled it is listed in the engine's GrenadeList (KitSystem).

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/kit/GrenadeDescription.h"

#include <glm/vec3.hpp>
#include <span>
#include <string_view>
#include <vector>

namespace kestrel::platform {

class SceneObject;

class Grenade final : public Component {
public:
    static constexpr std::string_view kTypeName = "Grenade";

    // Seconds from activation to the blast.
    float Fuse = 3.0f;
    // [Units: m]
    float ExplosionRadius = 5.0f;
    float Damage = 100.0f;
    // Flight figures of throws of this grenade.
    float Gravity = 9.81f;

    [[nodiscard]] GrenadeDescription Description() const noexcept;
    [[nodiscard]] glm::vec3 Position() const noexcept;
    [[nodiscard]] bool IsActivated() const noexcept { return m_activated; }
    // Seconds until the blast; Fuse before activation.
    [[nodiscard]] float SecondsLeft() const noexcept;
    [[nodiscard]] bool HasExploded() const noexcept { return m_exploded; }
    // Lights the fuse; the grenade then follows path (copied; may be empty to lie still) at
    // step seconds per point. thrower is credited with the blast (may be none).
    void Activate(SceneObject* thrower, std::span<const glm::vec3> path = {}, float step = 0.05f);
    // Blows up now (the fuse's end; also for scripts).
    void Explode();

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    bool m_activated = false;
    bool m_exploded = false;
    double m_explodeAt = 0.0;
    double m_thrownAt = 0.0;
    float m_step = 0.05f;
    std::vector<glm::vec3> m_path;
    Ref<SceneObject> m_thrower;
};

} // namespace kestrel::platform
