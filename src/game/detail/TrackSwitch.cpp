/*
 * Steps through a clip list and plays an entry of it. NextTrack only computes an index, while
 * PlayTrack checks the one it is given before touching the source.
 */
#include "game/detail/TrackSwitch.h"

#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"

#include <fmt/format.h>

namespace kestrel::game::detail {

int NextTrack(int index, std::size_t count) noexcept {
    // Signed and wide, so that index + 1 cannot overflow and a negative index stays negative in
    // the remainder.
    const long long size = static_cast<long long>(count);
    const long long next = (static_cast<long long>(index) + 1) % size;
    // With three clips, 2 gives 3 % 3 = 0, while -5 gives -4 % 3 = -1, which becomes 2.
    return static_cast<int>(next < 0 ? next + size : next);
}

void PlayTrack(const platform::Component& owner, platform::AudioSource& source, const ClipList& clips, int index,
               std::string_view indexField) {
    if (index < 0 || static_cast<std::size_t>(index) >= clips.size()) {
        owner.GetEngine().GetLog().Error(fmt::format("{} on \"{}\": {} = {} names no clip (the list has {})",
                                                     owner.TypeName(), owner.GetSceneObject().GetName(), indexField,
                                                     index, clips.size()));
        return;
    }
    source.SetClip(clips[static_cast<std::size_t>(index)]);
    source.Play();
}

} // namespace kestrel::game::detail
