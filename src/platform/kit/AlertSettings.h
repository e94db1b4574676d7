#pragma once
// AlertSettings: how far each kind of alert is heard. [Units: m]

#include "platform/kit/AlertType.h"

namespace kestrel::platform {

struct AlertSettings {
    float NoiseRange = 10.0f;
    float ShotRange = 30.0f;
    float ExplosionRange = 40.0f;
    float DeathRange = 15.0f;

    [[nodiscard]] float RangeOf(AlertType type) const noexcept {
        switch (type) {
        case AlertType::Shot: return ShotRange;
        case AlertType::Explosion: return ExplosionRange;
        case AlertType::Death: return DeathRange;
        case AlertType::Noise: break;
        }
        return NoiseRange;
    }
};

} // namespace kestrel::platform
