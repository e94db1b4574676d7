#pragma once
// GrenadeAdapter: one live kit grenade seen through the AI's Grenade interface. An engine object of
// its own, so KitRefs to it read as none once the adapter is dropped; it answers neutrally (not
// activated, nothing left, no radius) once its grenade is gone. Owned by kit::GrenadeList.

#include "ai/world/Grenade.h"
#include "platform/core/Object.h"
#include "platform/core/SceneObject.h"
#include "platform/kit/Grenade.h"

namespace kestrel::ai::kit {

class GrenadeAdapter final : public platform::Object, public ai::Grenade {
public:
    explicit GrenadeAdapter(platform::Grenade& grenade)
        : platform::Object(platform::ObjectKind::Other), m_grenade(&grenade) {}

    [[nodiscard]] const platform::Ref<platform::Grenade>& Target() const noexcept { return m_grenade; }

    [[nodiscard]] ObjectRef SceneObject() const override {
        return m_grenade ? ObjectRef(&m_grenade->GetSceneObject()) : ObjectRef();
    }
    [[nodiscard]] glm::vec3 Position() const override { return m_grenade ? m_grenade->Position() : glm::vec3(0.0f); }
    [[nodiscard]] bool IsActivated() const override { return m_grenade && m_grenade->IsActivated(); }
    [[nodiscard]] float SecondsLeft() const override { return m_grenade ? m_grenade->SecondsLeft() : 0.0f; }
    [[nodiscard]] float ExplosionRadius() const override { return m_grenade ? m_grenade->ExplosionRadius : 0.0f; }

private:
    platform::Ref<platform::Grenade> m_grenade;
};

} // namespace kestrel::ai::kit
