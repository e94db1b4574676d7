/*
 * Opens a door by a relative turn and shuts it from a routine that doorOpen starts.
 */
#include "game/carDoor.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"

namespace kestrel::game {

void carDoor::Start() {
    initialLocalRotation = GetTransform().GetLocalRotation();
}

void carDoor::doorOpen() {
    GetTransform().Rotate(glm::vec3(0.0f, 60.0f, 0.0f));
    StartRoutine(Close());
    GetEngine().GetLog().Info("open");
}

platform::Routine carDoor::Close() {
    co_await platform::WaitGameSeconds{1.0f};
    // Sets the saved rotation instead of turning back by 60°, so repeated openings leave no
    // remainder.
    GetTransform().SetLocalRotation(initialLocalRotation);
    GetEngine().GetLog().Info("close");
}

} // namespace kestrel::game
