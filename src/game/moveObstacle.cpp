/*
 * Scales the turn by the frame time: at speed 5, a frame of 0.02 s turns the obstacle 0.1°.
 */
#include "game/moveObstacle.h"

#include "platform/core/Engine.h"
#include "platform/core/Transform.h"

namespace kestrel::game {

void moveObstacle::Update() {
    GetTransform().Rotate({0.0f, speed * GetEngine().GetTime().DeltaTime(), 0.0f});
}

} // namespace kestrel::game
