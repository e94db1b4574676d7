/*
 * Assigns the sky material before UpdateEnvironment, so the refresh works from the new sky;
 * without a material the sky stays, but light and rain still switch.
 */
#include "game/SkyboxChanger.h"

#include "game/detail/SetShown.h"
#include "platform/core/SceneObject.h"
#include "platform/render/SkySettings.h"

namespace kestrel::game {

void SkyboxChanger::Start() {
    if (skyboxMaterial) {
        platform::SkySettings& sky = platform::SkySettings::ForActiveScene(GetEngine());
        sky.skyMaterial = skyboxMaterial;
        sky.UpdateEnvironment();
    }
    detail::SetShown(Directionlight, false);
    detail::SetShown(Rain1, true);
    detail::SetShown(Rain2, true);
    detail::SetShown(Rain3, true);
}

} // namespace kestrel::game
