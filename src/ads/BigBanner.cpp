/*
 * Forwards the component's enable and disable to the registered ads manager, doing nothing while
 * none is registered.
 */
#include "ads/BigBanner.h"

#include "ads/GoogleAds.h"

namespace kestrel::ads {

void BigBanner::OnEnable() {
    if (GoogleAds* ads = GoogleAds::Instance()) {
        ads->ShowBigBanner();
    }
}

void BigBanner::OnDisable() {
    if (GoogleAds* ads = GoogleAds::Instance()) {
        ads->HideBigBanner();
    }
}

} // namespace kestrel::ads
