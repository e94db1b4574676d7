#include "game/TypeWriter.h"

#include "game/LevelManager.h"
#include "game/LevelManges.h"

namespace kestrel::game {

void TypeWriter::Start() {
    StartRoutine(TypeObjective());
}

platform::Routine TypeWriter::TypeObjective() {
    // The controller registers itself at its start; a typewriter that starts first waits a frame.
    if (LevelManager::instance.IsNone()) {
        co_await platform::NextFrame{};
    }
    if (const LevelManager* controller = LevelManager::instance.Get()) {
        const int index = LevelManges::LevelindexS;
        if (index >= 0 && index < static_cast<int>(controller->LevelText.size())) {
            message = controller->LevelText[static_cast<std::size_t>(index)];
        }
    }
    TypeMessage();
}

} // namespace kestrel::game
