/*
 * Applies one stored volume to a group of audio sources. Start attaches the listener, collects the
 * sources and then sends the stored value through SetVolume, the same path a slider move takes.
 */
#include "game/VolumeController.h"

#include "game/detail/SliderListener.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/store/PrefStore.h"

namespace kestrel::game {

void VolumeController::Start() {
    if (volumeSlider) {
        detail::ListenWhileAlive(*volumeSlider, *this, &VolumeController::SetVolume);
    }
    std::vector<platform::AudioSource*> found;
    GetSceneObject().FindComponentsBelow(found);
    // Filled before the slider is set below, since its listener already runs SetVolume over this
    // list.
    audioSources.assign(found.begin(), found.end());

    const float stored = GetEngine().GetPrefs().GetFloat(playerPrefKey, kDefaultVolume);
    if (volumeSlider) {
        volumeSlider->SetValue(stored); // tells the listener when the value changes
    }
    // Needed when the slider already stands at the stored value, or is missing, and so no listener
    // call comes.
    SetVolume(stored);
}

void VolumeController::SetVolume(float value) {
    for (const platform::Ref<platform::AudioSource>& source : audioSources) {
        if (source) {
            source->SetVolume(value);
        }
    }
    GetEngine().GetPrefs().SetFloat(playerPrefKey, value);
}

} // namespace kestrel::game
