#pragma once
// CharacterListener: what the kit tells the components of a character (or of any object it hits).
// A component that wants a notification derives from CharacterListener as well as Component; the
// kit calls every component of the object that does (DispatchToListeners), in component order.
// Every notification has an empty default, so a listener overrides only what it needs.

#include "platform/kit/CoverPlacement.h"
#include "platform/kit/GeneratedAlert.h"
#include "platform/kit/Hit.h"

#include <functional>

namespace kestrel::platform {

class SceneObject;

class CharacterListener {
public:
    virtual ~CharacterListener() = default;

    // The character's height when standing, reported at its start and whenever it changes. [Units: m]
    virtual void OnStandingHeight(float /*value*/) {}
    // The character's height in its current pose (standing, crouched, rolling), when it changes.
    virtual void OnCurrentHeight(float /*value*/) {}
    // Health reached zero; reported once per death.
    virtual void OnDead() {}
    // Health rose above zero after a death; reported once per resurrection.
    virtual void OnResurrect() {}
    virtual void OnEnterCover(const CoverPlacement& /*cover*/) {}
    virtual void OnLeaveCover() {}
    // A bullet, blow or blast reached the object (after its health, if any, was reduced).
    virtual void OnHit(const Hit& /*hit*/) {}
    // The character heard an alert within its range.
    virtual void OnAlert(const GeneratedAlert& /*alert*/) {}

protected:
    CharacterListener() = default;
    CharacterListener(const CharacterListener&) = default;
    CharacterListener& operator=(const CharacterListener&) = default;
};

// Calls notify on every listener component of object, in component order. Listeners removed or
// added by a notification take effect at the next dispatch; a listener destroyed meanwhile is skipped.
void DispatchToListeners(const SceneObject& object, const std::function<void(CharacterListener&)>& notify);

} // namespace kestrel::platform
