#pragma once
// Plays a list of music tracks on one audio source: the designer's start track at start, the next
// one (wrapping to the first) on each press of its button.

#include "game/detail/TrackSwitch.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Component.h"

#include <string_view>

namespace kestrel::game {

class MusicController final : public platform::Component {
public:
    static constexpr std::string_view kTypeName = "MusicController";

    platform::Ref<platform::AudioSource> audioSource;
    detail::ClipList musicClips;
    int currentTrackIndex = 0;

    // Button handler: the next track.
    void ChangeMusic();

protected:
    void Start() override;
};

} // namespace kestrel::game
