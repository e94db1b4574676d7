#pragma once
// The rule both track switchers follow: play one clip of a list on an audio source, and step to
// the next clip on a button press, wrapping from the last to the first.

#include "platform/assets/AudioClip.h"
#include "platform/core/Object.h"

#include <string_view>
#include <vector>

namespace kestrel::platform {
class AudioSource;
class Component;
} // namespace kestrel::platform

namespace kestrel::game::detail {

using ClipList = std::vector<platform::Ref<platform::AudioClip>>;

// The index after index in a list of count clips (count > 0), always within 0..count-1, also for
// a designer start value outside the list.
[[nodiscard]] int NextTrack(int index, std::size_t count) noexcept;

// Puts clips[index] into source and plays it. An index outside the list is designer data that
// names no clip: logged as an error naming the component's object and field, and nothing plays.
void PlayTrack(const platform::Component& owner, platform::AudioSource& source, const ClipList& clips, int index,
               std::string_view indexField);

} // namespace kestrel::game::detail
