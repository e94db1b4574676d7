#pragma once
// BaseGun: a gun of the character kit as the AI reads and adjusts it. Pure interface, header-only,
// held through KitRef<BaseGun>.

#include "ai/model/KitEnums.h"

namespace kestrel::ai {

class BaseGun {
public:
    virtual ~BaseGun() = default;

    [[nodiscard]] virtual WeaponType Type() const = 0;
    // Bullets in the magazine, and in total.
    [[nodiscard]] virtual int LoadedBulletsLeft() const = 0;
    [[nodiscard]] virtual int TotalBulletsLeft() const = 0;
    // A reload can add bullets.
    [[nodiscard]] virtual bool CanLoad() const = 0;
    // Widens the aim error for this frame.
    virtual void AddErrorThisFrame(float degrees) = 0;

protected:
    BaseGun() = default;
    BaseGun(const BaseGun&) = default;
    BaseGun& operator=(const BaseGun&) = default;
};

} // namespace kestrel::ai
