#pragma once
// WeaponDescription: one entry of a character's inventory — the item object and the weapon
// components it is made of. A plain record of handles; copying it allocates nothing.
// Scene data (an element of CharacterInventory "Weapons"): {"RightItem": REF, "Gun": REF,
// "RightMelee": REF, "LeftMelee": REF}, each optional. A missing Gun or RightMelee is taken from
// the RightItem object when it carries one.

#include "platform/core/FieldCodec.h"
#include "platform/core/Object.h"
#include "platform/core/SceneObject.h"
#include "platform/kit/Gun.h"
#include "platform/kit/Melee.h"

namespace kestrel::platform {

struct WeaponDescription {
    // The weapon's main item (shown in the right hand while armed); none for the empty entry.
    Ref<SceneObject> RightItem;
    Ref<kestrel::platform::Gun> Gun;
    Ref<Melee> RightMelee;
    Ref<Melee> LeftMelee;

    [[nodiscard]] bool IsNull() const noexcept {
        return RightItem.IsNone() && Gun.IsNone() && RightMelee.IsNone() && LeftMelee.IsNone();
    }
    [[nodiscard]] bool HasMelee() const noexcept { return !RightMelee.IsNone() || !LeftMelee.IsNone(); }
    // The melee part that strikes: the right one, else the left one; nullptr without one.
    [[nodiscard]] Melee* StrikingMelee() const noexcept { return RightMelee ? RightMelee.Get() : LeftMelee.Get(); }
    [[nodiscard]] bool operator==(const WeaponDescription& other) const noexcept {
        return RightItem == other.RightItem && Gun == other.Gun && RightMelee == other.RightMelee &&
               LeftMelee == other.LeftMelee;
    }
};

bool ReadField(FieldSource& source, WeaponDescription& out);
void RemapField(WeaponDescription& value, const RefRemap& remap);

} // namespace kestrel::platform
