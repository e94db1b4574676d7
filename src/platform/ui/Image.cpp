/*
 * Keeps the fill amount in range on both sides: the setter clamps, and the getter clamps again
 * because registration exposes the raw field.
 */
#include "platform/ui/Image.h"

#include "platform/core/ComponentRegistry.h"

#include <algorithm>
#include <cmath>

namespace kestrel::platform {

float Image::GetFillAmount() const noexcept {
    // A stored NaN or infinity reads as full; 1.5 reads as 1.
    return std::isfinite(m_fillAmount) ? std::clamp(m_fillAmount, 0.0f, 1.0f) : 1.0f;
}

void Image::SetFillAmount(float amount) noexcept {
    if (std::isfinite(amount)) {
        m_fillAmount = std::clamp(amount, 0.0f, 1.0f);
    }
}

void Image::Register(ComponentRegistry& registry) {
    registry.Register<Image>()
        .Field("sprite", &Image::sprite)
        .Field("color", &Image::color)
        .Field("fillAmount", &Image::m_fillAmount);
}

} // namespace kestrel::platform
