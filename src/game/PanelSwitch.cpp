/*
 * Both handlers set only the shown state of the component's own object.
 */
#include "game/PanelSwitch.h"

#include "platform/core/SceneObject.h"

namespace kestrel::game {

void PanelSwitch::Show() {
    GetSceneObject().SetShown(true);
}

void PanelSwitch::Hide() {
    GetSceneObject().SetShown(false);
}

} // namespace kestrel::game
