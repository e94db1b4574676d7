#pragma once
// The splash screen, the first scene of every launch: starts the game clock, clears the
// once-per-launch app-open flag, creates the ads manager from its template and loads the home
// menu after a fixed wait.

#include "platform/core/Component.h"
#include "platform/core/SceneObject.h"

#include <string_view>

namespace kestrel::game {

class SplashScene final : public platform::Component {
public:
    static constexpr std::string_view kTypeName = "SplashScene";
    static constexpr float kMenuDelaySeconds = 5.9f; // game time
    static constexpr std::string_view kMenuScene = "Home";

    // Template of the ads manager; a copy is made at start.
    platform::Ref<platform::SceneObject> Ads_Android;
    // A second template kept for other builds; never used.
    platform::Ref<platform::SceneObject> Ads_iOS;

protected:
    void Start() override;

private:
    platform::Routine LoadMenu();
};

} // namespace kestrel::game
