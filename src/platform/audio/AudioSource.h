#pragma once
// Plays one audio clip at a time, and short one-shot sounds over it. Headless nothing is heard:
// the source keeps what it would be playing, and for how long, so tests and a later window can
// read it.
//
// Playback runs on game time: it stands still while the time scale is 0, and a clip that does
// not loop stops being played once its length of game time has passed. Disabling the source (or
// hiding its object) stops it; enabling it again starts the clip over when playAtStart is set.

#include "platform/assets/AudioClip.h"
#include "platform/core/Component.h"

#include <cstdint>
#include <string_view>

namespace kestrel::platform {

class ComponentRegistry;

class AudioSource final : public Component {
public:
    static constexpr std::string_view kTypeName = "AudioSource";

    AudioSource() = default;
    // A copy from a template has the settings but plays nothing until it is played (or woken
    // with playAtStart).
    AudioSource(const AudioSource& other)
        : Component(other), playAtStart(other.playAtStart), loop(other.loop), mute(other.mute), m_clip(other.m_clip),
          m_volume(other.m_volume) {}

    // Starts the clip from the beginning when the source becomes enabled on an active object.
    bool playAtStart = true;
    bool loop = false;
    bool mute = false;

    [[nodiscard]] const Ref<AudioClip>& GetClip() const noexcept { return m_clip; }
    // Changing the clip stops what was playing.
    void SetClip(Ref<AudioClip> clip);
    // Linear gain, 0 (silent) to 1 (full).
    [[nodiscard]] float GetVolume() const noexcept;
    // Values outside 0..1 are clamped; a value that is not a number is ignored.
    void SetVolume(float volume) noexcept;

    // Plays the clip from the beginning (again, if it was playing). Does nothing without a clip or
    // while the source is disabled or its object hidden.
    void Play();
    // Holds the playback position; UnPause carries on from there.
    void Pause();
    void UnPause();
    void Stop();
    // True from Play until Stop, Pause, or (without loop) the clip's length of game time.
    [[nodiscard]] bool IsPlaying() const noexcept;
    // Seconds into the clip (within one turn of a looping clip); 0 when stopped.
    [[nodiscard]] float GetPlaybackTime() const noexcept;
    // Times Play started the clip since the source was created.
    [[nodiscard]] std::uint64_t GetPlayCount() const noexcept { return m_playCount; }

    // Plays a clip once over whatever the source plays, at volumeScale × volume. Recorded only:
    // one-shots do not count as IsPlaying.
    void PlayOneShot(Ref<AudioClip> clip, float volumeScale = 1.0f);
    [[nodiscard]] std::uint64_t GetOneShotCount() const noexcept { return m_oneShotCount; }
    [[nodiscard]] const Ref<AudioClip>& GetLastOneShot() const noexcept { return m_lastOneShot; }

    static void Register(ComponentRegistry& registry);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    enum class State { Stopped, Playing, Paused };

    [[nodiscard]] double Now() const noexcept;
    // Game seconds played since Play, ignoring loop and the clip's end.
    [[nodiscard]] double Elapsed() const noexcept;

    Ref<AudioClip> m_clip;
    float m_volume = 1.0f; // may hold an unclamped value read from scene data
    State m_state = State::Stopped;
    double m_resumedAt = 0.0;    // game time at Play or the last UnPause
    double m_playedBefore = 0.0; // seconds played before the last pause
    std::uint64_t m_playCount = 0;
    std::uint64_t m_oneShotCount = 0;
    Ref<AudioClip> m_lastOneShot;
};

} // namespace kestrel::platform
