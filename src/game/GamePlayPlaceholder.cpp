/*
 * Writes the mission index, a static of LevelManges, to the log at start and changes nothing else.
 */
#include "game/GamePlayPlaceholder.h"

#include "game/LevelManges.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"

#include <fmt/format.h>

namespace kestrel::game {

void GamePlayPlaceholder::Start() {
    GetEngine().GetLog().Info(fmt::format("GamePlay placeholder: mission index {}", LevelManges::LevelindexS));
}

} // namespace kestrel::game
