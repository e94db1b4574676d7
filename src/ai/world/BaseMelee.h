#pragma once
// BaseMelee: a melee weapon of the character kit as the AI reads it. Pure interface, header-only,
// held through KitRef<BaseMelee>.

#include "ai/model/KitEnums.h"

namespace kestrel::ai {

class BaseMelee {
public:
    virtual ~BaseMelee() = default;

    [[nodiscard]] virtual WeaponType Type() const = 0;

protected:
    BaseMelee() = default;
    BaseMelee(const BaseMelee&) = default;
    BaseMelee& operator=(const BaseMelee&) = default;
};

} // namespace kestrel::ai
