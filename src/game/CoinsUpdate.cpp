/*
 * Keeps a coin label current by polling: each frame reads the balance afresh through Coins, so no
 * other screen has to announce a change.
 */
#include "game/CoinsUpdate.h"

#include "game/Coins.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Text.h"

#include <string>

namespace kestrel::game {

void CoinsUpdate::Update() {
    if (platform::Text* label =
            m_label.Get(GetSceneObject(), [this] { return GetSceneObject().FindComponent<platform::Text>(); })) {
        label->text = std::to_string(Coins::Balance(GetEngine().GetPrefs()));
    }
}

} // namespace kestrel::game
