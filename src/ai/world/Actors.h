#pragma once
// Actors: the kit's registry of characters by scene object, one per engine (the AI reaches that of
// its own engine through World.h). Pure interface, header-only; BaseActor registers itself on
// enable.

#include "ai/model/Value.h"
#include "ai/world/IBaseActor.h"
#include "ai/world/KitRef.h"

namespace kestrel::ai {

class Actors {
public:
    virtual ~Actors() = default;

    // The registered character of a scene object, or none.
    [[nodiscard]] virtual KitRef<IBaseActor> Get(const ObjectRef& sceneObject) const = 0;

    // The stand-in of a world without a kit: no character is registered.
    [[nodiscard]] static Actors& None();

protected:
    Actors() = default;
    Actors(const Actors&) = default;
    Actors& operator=(const Actors&) = default;
};

namespace detail {

class NoActors final : public Actors {
public:
    [[nodiscard]] KitRef<IBaseActor> Get(const ObjectRef&) const override { return {}; }
};

} // namespace detail

inline Actors& Actors::None() {
    static detail::NoActors none;
    return none;
}

} // namespace kestrel::ai
