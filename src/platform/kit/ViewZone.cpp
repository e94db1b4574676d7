/*
 * Resolves the zone's sight factor; a Factor of exactly 0 counts as authored, and an unlisted Kind
 * gets the darkness default.
 */
#include "platform/kit/ViewZone.h"

namespace kestrel::platform {

float ViewZone::EffectiveFactor() const noexcept {
    if (Factor >= 0.0f) {
        return Factor;
    }
    switch (Kind) {
    case ViewZoneKind::Light: return kLightFactor;
    case ViewZoneKind::Grass: return kGrassFactor;
    case ViewZoneKind::Darkness: break;
    }
    return kDarknessFactor;
}

} // namespace kestrel::platform
