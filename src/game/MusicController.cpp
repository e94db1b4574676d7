#include "game/MusicController.h"

namespace kestrel::game {

void MusicController::Start() {
    if (!musicClips.empty() && audioSource) {
        detail::PlayTrack(*this, *audioSource, musicClips, currentTrackIndex, "currentTrackIndex");
    }
}

void MusicController::ChangeMusic() {
    if (musicClips.empty()) {
        return;
    }
    currentTrackIndex = detail::NextTrack(currentTrackIndex, musicClips.size());
    // The index moves on even without a source, so a source wired later picks up the same track.
    if (audioSource) {
        detail::PlayTrack(*this, *audioSource, musicClips, currentTrackIndex, "currentTrackIndex");
    }
}

} // namespace kestrel::game
