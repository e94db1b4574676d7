/*
 * Turns key presses into calls on the linked route; S is tested first, so both keys in one frame
 * only stop it.
 */
#include "game/DrawAndStopInputs.h"

#include "platform/core/Engine.h"
#include "platform/core/Input.h"

namespace kestrel::game {

void DrawAndStopInputs::Update() {
    NavmeshPathDraw* route = navmeshDraw.Get();
    if (route == nullptr) {
        return;
    }
    const platform::Input& input = GetEngine().GetInput();
    if (input.KeyWentDown("s")) {
        route->Stop();
    } else if (input.KeyWentDown("a")) {
        route->Draw();
    }
}

} // namespace kestrel::game
