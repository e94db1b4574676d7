/*
 * Works out playback from the game clock instead of counting it frame by frame. Play and UnPause
 * note the time, Pause banks the seconds played so far, and Elapsed adds the two up on demand.
 * Nothing changes m_state when a clip without loop runs out: it stays Playing, and IsPlaying and
 * GetPlaybackTime recognise the end from the elapsed time.
 */
#include "platform/audio/AudioSource.h"

#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"

#include <algorithm>
#include <cmath>

namespace kestrel::platform {

void AudioSource::SetClip(Ref<AudioClip> clip) {
    Stop();
    m_clip = std::move(clip);
}

float AudioSource::GetVolume() const noexcept {
    // Scene data fills m_volume directly, past the checks in SetVolume, so the range is enforced
    // again on reading.
    return std::isfinite(m_volume) ? std::clamp(m_volume, 0.0f, 1.0f) : 1.0f;
}

void AudioSource::SetVolume(float volume) noexcept {
    if (std::isfinite(volume)) {
        m_volume = std::clamp(volume, 0.0f, 1.0f);
    }
}

double AudioSource::Now() const noexcept {
    return HasOwner() ? GetEngine().GetTime().GameTime() : 0.0;
}

// Played at 10, paused at 12 and resumed at 20, the source has at 23 played 2 + (23 - 20) = 5
// seconds.
double AudioSource::Elapsed() const noexcept {
    switch (m_state) {
    case State::Playing:
        return m_playedBefore + (Now() - m_resumedAt);
    case State::Paused:
        return m_playedBefore;
    case State::Stopped:
        break;
    }
    return 0.0;
}

void AudioSource::Play() {
    if (!m_clip || !HasOwner() || !IsShownAndEnabled()) {
        return;
    }
    m_state = State::Playing;
    m_playedBefore = 0.0;
    m_resumedAt = Now();
    ++m_playCount;
}

void AudioSource::Pause() {
    if (IsPlaying()) {
        // Must come before the state change: once Paused, Elapsed returns the old m_playedBefore
        // and the latest stretch would be lost.
        m_playedBefore = Elapsed();
        m_state = State::Paused;
    }
}

void AudioSource::UnPause() {
    if (m_state == State::Paused) {
        m_state = State::Playing;
        m_resumedAt = Now();
    }
}

void AudioSource::Stop() {
    m_state = State::Stopped;
    m_playedBefore = 0.0;
}

bool AudioSource::IsPlaying() const noexcept {
    const AudioClip* clip = m_clip.Get();
    if (m_state != State::Playing || clip == nullptr || clip->GetLength() <= 0.0f) {
        return false;
    }
    // Ends early by the same slack that routine waits are given in Component.cpp.
    return loop || Elapsed() < clip->GetLength() - Time::kWaitSlack;
}

float AudioSource::GetPlaybackTime() const noexcept {
    const AudioClip* clip = m_clip.Get();
    if (m_state == State::Stopped || (m_state == State::Playing && !IsPlaying())) {
        return 0.0f;
    }
    const double length = clip->GetLength();
    const double elapsed = Elapsed();
    if (loop) {
        // Seven seconds into a looping clip of three gives 1. The length cannot be 0 here, since
        // playing and pausing both depend on IsPlaying, which refuses it.
        return static_cast<float>(std::fmod(elapsed, length));
    }
    return static_cast<float>(std::min(elapsed, length));
}

void AudioSource::PlayOneShot(Ref<AudioClip> clip, float /*volumeScale*/) {
    if (!clip || !HasOwner() || !IsShownAndEnabled()) {
        return;
    }
    m_lastOneShot = std::move(clip);
    ++m_oneShotCount;
}

void AudioSource::OnEnable() {
    if (playAtStart) {
        Play();
    }
}

void AudioSource::OnDisable() {
    Stop();
}

void AudioSource::Register(ComponentRegistry& registry) {
    registry.Register<AudioSource>()
        .Field("clip", &AudioSource::m_clip)
        .Field("volume", &AudioSource::m_volume)
        .Field("loop", &AudioSource::loop)
        .Field("playAtStart", &AudioSource::playAtStart)
        .Field("mute", &AudioSource::mute)
        .Handler("Play", &AudioSource::Play)
        .Handler("Pause", &AudioSource::Pause)
        .Handler("UnPause", &AudioSource::UnPause)
        .Handler("Stop", &AudioSource::Stop);
}

} // namespace kestrel::platform
