#pragma once
// GunAdapter: a kit gun seen through the AI's BaseGun interface. An engine object of its own (so
// KitRefs to it end with it); answers neutrally (no bullets, cannot load) once its gun is gone.
// Owned by the kit::Actor whose weapons it describes.

#include "ai/world/BaseGun.h"
#include "platform/core/Object.h"
#include "platform/kit/Gun.h"

namespace kestrel::ai::kit {

class GunAdapter final : public platform::Object, public ai::BaseGun {
public:
    explicit GunAdapter(platform::Gun& gun) : platform::Object(platform::ObjectKind::Other), m_gun(&gun) {}

    [[nodiscard]] const platform::Ref<platform::Gun>& Target() const noexcept { return m_gun; }

    // The kit's weapon types carry the AI's numbers.
    [[nodiscard]] WeaponType Type() const override {
        return m_gun ? static_cast<WeaponType>(m_gun->Type()) : WeaponType::Pistol;
    }
    [[nodiscard]] int LoadedBulletsLeft() const override { return m_gun ? m_gun->LoadedBulletsLeft() : 0; }
    [[nodiscard]] int TotalBulletsLeft() const override { return m_gun ? m_gun->TotalBulletsLeft() : 0; }
    [[nodiscard]] bool CanLoad() const override { return m_gun && m_gun->CanLoad(); }
    void AddErrorThisFrame(float degrees) override {
        if (m_gun) {
            m_gun->AddErrorThisFrame(degrees);
        }
    }

private:
    platform::Ref<platform::Gun> m_gun;
};

} // namespace kestrel::ai::kit
