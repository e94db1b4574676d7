#pragma once
// WeaponDescription: one weapon of a character (the selected one, or an inventory entry) as the AI
// sees it. A plain record of handles, header-only; copying it allocates nothing.

#include "ai/model/Value.h"
#include "ai/world/BaseGun.h"
#include "ai/world/BaseMelee.h"
#include "ai/world/KitRef.h"

namespace kestrel::ai {

struct WeaponDescription {
    // The weapon's main item (scene object); none for an empty description.
    ObjectRef RightItem;
    // Its gun; none when it is not a gun.
    KitRef<BaseGun> Gun;
    KitRef<BaseMelee> RightMelee;
    KitRef<BaseMelee> LeftMelee;

    // The empty description (no weapon).
    [[nodiscard]] bool IsNull() const noexcept {
        return RightItem.IsNone() && Gun.IsNone() && RightMelee.IsNone() && LeftMelee.IsNone();
    }
    [[nodiscard]] bool HasMelee() const noexcept { return !RightMelee.IsNone() || !LeftMelee.IsNone(); }
};

} // namespace kestrel::ai
