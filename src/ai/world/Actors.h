#pragma once
// Actors: the kit's registry of characters by scene object, one per engine (the AI reaches that of
// its own engine through World.h). Pure interface, header-only; BaseActor registers itself on
// enable.

#include "ai/model/Value.h"
#include "ai/world/IBaseActor.h"
#include "ai/world/KitRef.h"

#include <glm/vec3.hpp>
#include <vector>

namespace kestrel::ai {

class Actors {
public:
    virtual ~Actors() = default;

    // The registered character of a scene object, or none.
    [[nodiscard]] virtual KitRef<IBaseActor> Get(const ObjectRef& sceneObject) const = 0;

    // The scene objects of the registered characters that may stand within radius of position,
    // measured across the ground (height is ignored), written into out (cleared first): every one
    // that does, and perhaps a few more, so the caller still makes its exact test on each. false
    // when the registry keeps no such index; the caller then tests every object it has in mind.
    virtual bool Near(glm::vec3 position, float radius, std::vector<const platform::Object*>& out) {
        (void)position;
        (void)radius;
        out.clear();
        return false;
    }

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
