/*
 * Keeps two sliders, two audio sources and one stored volume together. Start brings the sliders to
 * the stored value or to the sources' own volumes, and only then attaches the listeners. After
 * that a move of either slider goes through OnVolumeChanged, which writes the setting.
 */
#include "game/VolumeControl.h"

#include "game/PrefKeys.h"
#include "game/detail/SliderListener.h"
#include "platform/core/Engine.h"
#include "platform/store/PrefStore.h"

namespace kestrel::game {

namespace {

void SetSlider(const platform::Ref<platform::Slider>& slider, float value) {
    if (slider) {
        slider->SetValue(value);
    }
}

void SetVolume(const platform::Ref<platform::AudioSource>& source, float value) {
    if (source) {
        source->SetVolume(value);
    }
}

} // namespace

void VolumeControl::Start() {
    platform::PrefStore& prefs = GetEngine().GetPrefs();
    // The sliders are set before the listeners are added, so showing the setting stores nothing.
    if (prefs.HasKey(keys::kVolume)) {
        const float stored = prefs.GetFloat(keys::kVolume, 0.0f);
        SetSlider(volumeSlider, stored);
        SetSlider(volumeSlide2r, stored);
        SetVolume(audioSource, stored);
        SetVolume(audioSource1, stored);
    } else {
        // Nothing is stored yet, so the sources keep their volumes and the key stays missing until
        // a slider moves. The pairing is crossed: volumeSlider shows audioSource1 and
        // volumeSlide2r shows audioSource.
        if (audioSource1) {
            SetSlider(volumeSlider, audioSource1->GetVolume());
        }
        if (audioSource) {
            SetSlider(volumeSlide2r, audioSource->GetVolume());
        }
    }
    if (volumeSlider) {
        detail::ListenWhileAlive(*volumeSlider, *this, &VolumeControl::OnVolumeChanged);
    }
    if (volumeSlide2r) {
        detail::ListenWhileAlive(*volumeSlide2r, *this, &VolumeControl::OnVolumeChanged);
    }
}

void VolumeControl::OnVolumeChanged(float value) {
    SetVolume(audioSource, value);
    GetEngine().GetPrefs().SetFloat(keys::kVolume, value);
}

} // namespace kestrel::game
