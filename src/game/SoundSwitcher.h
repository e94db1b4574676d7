#pragma once
// Plays a list of sound tracks on one audio source: the designer's start track at start, the next
// one (wrapping to the first) on each press of its button.

#include "game/detail/TrackSwitch.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Component.h"

#include <string_view>

namespace kestrel::game {

class SoundSwitcher final : public platform::Component {
public:
    static constexpr std::string_view kTypeName = "SoundSwitcher";

    detail::ClipList soundTracks;
    platform::Ref<platform::AudioSource> audioSource;
    int currentSoundIndex = 0;

    // Button handler: the next track; nothing without tracks or a source.
    void SwitchSound();

protected:
    void Start() override;
};

} // namespace kestrel::game
