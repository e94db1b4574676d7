/*
 * Copies the target's position, then its rotation, onto this object; with no target the object
 * keeps its place.
 */
#include "game/FixedPlayerPosition.h"

namespace kestrel::game {

void FixedPlayerPosition::OnEnable() {
    if (const platform::SceneObject* target = targetPoint.Get()) {
        GetTransform().SetPosition(target->GetTransform().GetPosition());
        GetTransform().SetRotation(target->GetTransform().GetRotation());
    }
}

} // namespace kestrel::game
