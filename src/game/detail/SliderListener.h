#pragma once
// Adds a slider listener that calls a component's handler while the component lives. Sliders may
// outlive the settings component that listens to them; the listener then does nothing.

#include "platform/core/Object.h"
#include "platform/ui/Slider.h"

namespace kestrel::game::detail {

template <class T> void ListenWhileAlive(platform::Slider& slider, T& owner, void (T::*handler)(float)) {
    slider.AddListener([owner = platform::Ref<T>(&owner), handler](float value) {
        if (T* alive = owner.Get()) {
            (alive->*handler)(value);
        }
    });
}

} // namespace kestrel::game::detail
