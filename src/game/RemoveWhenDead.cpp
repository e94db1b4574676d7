/*
 * Schedules its object's destruction on death, treating a negative Delay as zero.
 */
#include "game/RemoveWhenDead.h"

#include "platform/core/Engine.h"

#include <algorithm>

namespace kestrel::game {

void RemoveWhenDead::OnDead() {
    GetEngine().Destroy(GetSceneObject(), std::max(Delay, 0.0f));
}

} // namespace kestrel::game
