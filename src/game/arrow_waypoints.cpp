/*
 * Turns the arrow towards the target picked by the shared mission index, read anew each frame so
 * that a changed mission takes effect at once.
 */
#include "game/arrow_waypoints.h"

#include "game/LevelManges.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"

#include <fmt/format.h>

namespace kestrel::game {

void arrow_waypoints::Update() {
    const int index = LevelManges::LevelindexS;
    platform::Log& log = GetEngine().GetLog();
    // With three targets, indices 0 to 2 pass; 3 is logged and the arrow keeps its last rotation.
    if (index < 0 || index >= static_cast<int>(targets.size())) {
        log.Warning(fmt::format("Unlocked level index is out of range: {}", index));
        return;
    }
    const platform::SceneObject* target = targets[static_cast<std::size_t>(index)].Get();
    if (target == nullptr) {
        log.Warning(fmt::format("Target transform is null for level index: {}", index));
        return;
    }
    GetTransform().LookAt(target->GetTransform().GetPosition());
}

} // namespace kestrel::game
