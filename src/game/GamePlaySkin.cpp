/*
 * Reads the stored skin number, falls back to 0 for this run without rewriting the stored value,
 * and lets the Christmas texture replace the result.
 */
#include "game/GamePlaySkin.h"

#include "game/PrefKeys.h"
#include "game/detail/SkinTexture.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/store/PrefStore.h"

#include <fmt/format.h>

namespace kestrel::game {

void GamePlaySkin::Start() {
    platform::Engine& engine = GetEngine();
    const platform::PrefStore& prefs = engine.GetPrefs();
    platform::Renderer* renderer = GetSceneObject().FindComponent<platform::Renderer>();
    int skin = prefs.GetInt(keys::kCurrentSkin, 0);
    // With 3 skins, 0 to 2 pass while -1 and 3 become 0. An empty list fails even for 0, so the
    // warning appears and no skin is set.
    if (skin < 0 || skin >= static_cast<int>(newTexture.size())) {
        engine.GetLog().Warning(fmt::format("GamePlaySkin on \"{}\": the stored skin {} is not one of the {} skin(s); "
                                            "skin 0 is worn",
                                            GetSceneObject().GetName(), skin, newTexture.size()));
        skin = 0;
    }
    if (!newTexture.empty()) {
        detail::SetMainTexture(renderer, newTexture[static_cast<std::size_t>(skin)]);
    }
    characterRenderer = renderer;
    // Comes after the skin so that the Christmas texture is the one left on the model.
    if (prefs.GetInt(keys::kChristmashat, 0) == 1 && newTexturer && renderer != nullptr) {
        detail::SetMainTexture(renderer, newTexturer);
    }
}

} // namespace kestrel::game
