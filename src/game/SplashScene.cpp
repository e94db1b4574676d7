#include "game/SplashScene.h"

#include "ads/GoogleAds.h"
#include "game/PrefKeys.h"
#include "platform/core/Engine.h"
#include "platform/store/PrefStore.h"

namespace kestrel::game {

void SplashScene::Start() {
    platform::Engine& engine = GetEngine();
    engine.GetTime().SetTimeScale(1.0f);
    engine.GetPrefs().SetInt(keys::kShowingAppOpenAd, 0);
    StartRoutine(LoadMenu());
    if (const platform::SceneObject* adsTemplate = Ads_Android.Get()) {
        // The copy registers itself as the process-wide manager and outlives this scene.
        engine.Copy(*adsTemplate);
    }
    if (ads::GoogleAds* adsManager = ads::GoogleAds::Instance()) {
        adsManager->ShowBanner();
    }
}

platform::Routine SplashScene::LoadMenu() {
    co_await platform::WaitGameSeconds{kMenuDelaySeconds};
    static_cast<void>(GetEngine().LoadScene(kMenuScene)); // a failure is on the log
}

} // namespace kestrel::game
