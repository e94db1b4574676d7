#pragma once
// The two-slider volume setting: shows the stored "Volume" (or, before anything is stored, the
// sources' own volumes) on both sliders and stores each change. A change sets the volume of
// audioSource at once; audioSource1 takes the stored volume only at the next start.

#include "platform/audio/AudioSource.h"
#include "platform/core/Component.h"
#include "platform/ui/Slider.h"

#include <string_view>

namespace kestrel::game {

class VolumeControl final : public platform::Component {
public:
    static constexpr std::string_view kTypeName = "VolumeControl";

    platform::Ref<platform::Slider> volumeSlider;
    platform::Ref<platform::Slider> volumeSlide2r;
    platform::Ref<platform::AudioSource> audioSource;
    platform::Ref<platform::AudioSource> audioSource1;

    // Slider listener (either slider): volume 0..1.
    void OnVolumeChanged(float value);

protected:
    void Start() override;
};

} // namespace kestrel::game
