#pragma once
// Grenade: a live grenade of the character kit as the AI reads it. Pure interface, header-only,
// held through KitRef<Grenade>.

#include "ai/model/Value.h"

#include <glm/vec3.hpp>

namespace kestrel::ai {

class Grenade {
public:
    virtual ~Grenade() = default;

    [[nodiscard]] virtual ObjectRef SceneObject() const = 0;
    [[nodiscard]] virtual glm::vec3 Position() const = 0;
    // Its fuse is burning.
    [[nodiscard]] virtual bool IsActivated() const = 0;
    // Seconds until it explodes.
    [[nodiscard]] virtual float SecondsLeft() const = 0;
    // Radius of its blast, metres.
    [[nodiscard]] virtual float ExplosionRadius() const = 0;

protected:
    Grenade() = default;
    Grenade(const Grenade&) = default;
    Grenade& operator=(const Grenade&) = default;
};

} // namespace kestrel::ai
