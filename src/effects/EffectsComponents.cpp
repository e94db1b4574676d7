/*
 * Registers the character and gun effects with the given registry through their own Register
 * functions.
 */
#include "effects/EffectsComponents.h"

#include "effects/CharacterEffects.h"
#include "effects/GunEffects.h"

namespace kestrel::effects {

void RegisterEffectsComponents(platform::ComponentRegistry& registry) {
    CharacterEffects::Register(registry);
    GunEffects::Register(registry);
}

} // namespace kestrel::effects
