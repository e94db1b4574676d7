#pragma once
// Melee: a melee weapon component (fist, machete) on a weapon's item object. The wielding motor
// strikes with it (Melee::Strike). Scene data: "type", "damage", "range".

#include "platform/core/Component.h"
#include "platform/kit/WeaponType.h"

#include <string_view>

namespace kestrel::platform {

class SceneObject;

class Melee final : public Component {
public:
    static constexpr std::string_view kTypeName = "Melee";

    WeaponType type = WeaponType::Fist;
    float damage = 20.0f;
    // Reach from the wielder's position. [Units: m]
    float range = 1.5f;

    [[nodiscard]] WeaponType Type() const noexcept { return type; }
    // Strikes the closest other character within range in front of wielder (within 60 degrees of
    // its forward); answers whether something was hit. Blocking characters take no damage.
    bool Strike(SceneObject& wielder);
};

} // namespace kestrel::platform
