#pragma once
// ViewZone: a trigger volume (any collider on the object, normally a trigger on the view-zone
// layer) that changes how far the characters inside it see. Scene data: "Kind", "Factor".
//
// CharacterMotor::GetViewDistance multiplies the base distance by the factors of the zones the
// character stands in:
//   Darkness  default factor 0.5   — the night hides what lies beyond a short distance
//   Light     default factor 1.0   — a lit spot cancels every darkness zone it overlaps; its own
//                                    factor then applies (above 1 for floodlights)
//   Grass     default factor 0.7   — tall grass around the character hides the view
// Several zones of one kind multiply. A Factor below 0 takes the kind's default.

#include "platform/core/Component.h"
#include "platform/kit/ViewZoneKind.h"

#include <string_view>

namespace kestrel::platform {

class ViewZone final : public Component {
public:
    static constexpr std::string_view kTypeName = "ViewZone";

    static constexpr float kDarknessFactor = 0.5f;
    static constexpr float kLightFactor = 1.0f;
    static constexpr float kGrassFactor = 0.7f;

    ViewZoneKind Kind = ViewZoneKind::Darkness;
    float Factor = -1.0f;

    // Factor, or the kind's default when Factor is below 0.
    [[nodiscard]] float EffectiveFactor() const noexcept;
};

} // namespace kestrel::platform
