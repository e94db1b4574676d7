#pragma once
// The master volume setting: one slider that sets every audio source on this object and its
// children, stored under playerPrefKey ("MasterVolume" unless the designer names another key).
// Its first start on a fresh install plays at the default and stores it.

#include "game/PrefKeys.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Component.h"
#include "platform/ui/Slider.h"

#include <string>
#include <string_view>
#include <vector>

namespace kestrel::game {

class VolumeController final : public platform::Component {
public:
    static constexpr std::string_view kTypeName = "VolumeController";
    static constexpr float kDefaultVolume = 0.5f;

    platform::Ref<platform::Slider> volumeSlider;
    // Filled at start: the sources active on this object and below.
    std::vector<platform::Ref<platform::AudioSource>> audioSources;
    std::string playerPrefKey{keys::kMasterVolume};

    // Slider listener: volume 0..1 for every source, stored at once.
    void SetVolume(float value);

protected:
    void Start() override;
};

} // namespace kestrel::game
