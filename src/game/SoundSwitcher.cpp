/*
 * Plays the current track at start and after each switch; SwitchSound returns before advancing
 * when tracks or source are missing, so currentSoundIndex keeps its value.
 */
#include "game/SoundSwitcher.h"

namespace kestrel::game {

void SoundSwitcher::Start() {
    if (!soundTracks.empty() && audioSource) {
        detail::PlayTrack(*this, *audioSource, soundTracks, currentSoundIndex, "currentSoundIndex");
    }
}

void SoundSwitcher::SwitchSound() {
    if (soundTracks.empty() || !audioSource) {
        return;
    }
    currentSoundIndex = detail::NextTrack(currentSoundIndex, soundTracks.size());
    detail::PlayTrack(*this, *audioSource, soundTracks, currentSoundIndex, "currentSoundIndex");
}

} // namespace kestrel::game
