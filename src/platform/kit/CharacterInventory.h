#pragma once
// CharacterInventory: the weapons a character carries, in order (the weapon shop's entry n is
// Weapons[n]). Scene data: "Weapons" (a list of WeaponDescription records).

#include "platform/core/Component.h"
#include "platform/kit/WeaponDescription.h"

#include <string_view>
#include <vector>

namespace kestrel::platform {

class CharacterInventory final : public Component {
public:
    static constexpr std::string_view kTypeName = "CharacterInventory";

    std::vector<WeaponDescription> Weapons;

    // Entry index, or the empty description for an index outside the list.
    [[nodiscard]] WeaponDescription Get(int index) const noexcept;
    // The index of the entry equal to weapon, or -1.
    [[nodiscard]] int IndexOf(const WeaponDescription& weapon) const noexcept;

protected:
    // Completes entries whose gun or melee part is only given by their item object.
    void AtCreation() override;
};

} // namespace kestrel::platform
