#include "game/PanelSwitch.h"

#include "platform/GameObject.h"

namespace kestrel::game {

void PanelSwitch::Show() {
    GetGameObject().SetActive(true);
}

void PanelSwitch::Hide() {
    GetGameObject().SetActive(false);
}

} // namespace kestrel::game
