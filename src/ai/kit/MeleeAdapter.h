#pragma once
// MeleeAdapter: a kit melee weapon seen through the AI's BaseMelee interface (see GunAdapter).
// Owned by the kit::Actor whose weapons it describes.

#include "ai/world/BaseMelee.h"
#include "platform/core/Object.h"
#include "platform/kit/Melee.h"

namespace kestrel::ai::kit {

class MeleeAdapter final : public platform::Object, public ai::BaseMelee {
public:
    explicit MeleeAdapter(platform::Melee& melee) : platform::Object(platform::ObjectKind::Other), m_melee(&melee) {}

    [[nodiscard]] const platform::Ref<platform::Melee>& Target() const noexcept { return m_melee; }

    [[nodiscard]] WeaponType Type() const override {
        return m_melee ? static_cast<WeaponType>(m_melee->Type()) : WeaponType::Fist;
    }

private:
    platform::Ref<platform::Melee> m_melee;
};

} // namespace kestrel::ai::kit
