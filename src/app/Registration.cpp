#include "app/Registration.h"

#include "ads/AdsComponents.h"
#include "app/sample/SampleComponents.h"
#include "platform/PlatformComponents.h"

namespace kestrel::app {

void RegisterAllComponents(platform::ComponentRegistry& registry) {
    platform::RegisterPlatformComponents(registry);
    RegisterSampleComponents(registry);
    ads::RegisterAdsComponents(registry);
}

} // namespace kestrel::app
