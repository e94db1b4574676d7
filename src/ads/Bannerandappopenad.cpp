#include "ads/Bannerandappopenad.h"

#include "ads/GoogleAds.h"
#include "platform/core/Engine.h"
#include "platform/store/PrefStore.h"

namespace kestrel::ads {

void Bannerandappopenad::Start() {
    // Every launch passes the splash, which creates the manager; without one there is nothing to
    // show, but the flag is still taken so the launch behaves the same.
    GoogleAds* ads = GoogleAds::Instance();
    auto& prefs = GetEngine().GetPrefs();
    if (prefs.GetInt("ShowingAppOpenAd", 0) == 0) {
        if (ads != nullptr) {
            ads->ShowAppOpenAd();
        }
        prefs.SetInt("ShowingAppOpenAd", 1);
    }
    if (ads != nullptr) {
        ads->ShowBanner();
    }
}

} // namespace kestrel::ads
