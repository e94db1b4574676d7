/*
 * Looks up weapon entries by index or by value, and at creation fills in gun and melee parts from
 * each entry's right-hand item.
 */
#include "platform/kit/CharacterInventory.h"

#include "platform/core/SceneObject.h"

namespace kestrel::platform {

WeaponDescription CharacterInventory::Get(int index) const noexcept {
    if (index < 0 || static_cast<std::size_t>(index) >= Weapons.size()) {
        return {};
    }
    return Weapons[static_cast<std::size_t>(index)];
}

int CharacterInventory::IndexOf(const WeaponDescription& weapon) const noexcept {
    // An empty description never matches, even if the list holds empty entries.
    if (weapon.IsNull()) {
        return -1;
    }
    for (std::size_t i = 0; i < Weapons.size(); ++i) {
        if (Weapons[i] == weapon) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

void CharacterInventory::AtCreation() {
    for (WeaponDescription& weapon : Weapons) {
        SceneObject* item = weapon.RightItem.Get();
        if (item == nullptr) {
            continue;
        }
        if (weapon.Gun.IsNone()) {
            weapon.Gun = item->FindComponent<Gun>();
        }
        // Runs after the gun lookup on purpose: an entry that has a gun gets no melee part from
        // its item.
        if (weapon.RightMelee.IsNone() && weapon.Gun.IsNone()) {
            weapon.RightMelee = item->FindComponent<Melee>();
        }
    }
}

} // namespace kestrel::platform
