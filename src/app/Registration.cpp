#include "app/Registration.h"

#include "ads/AdsComponents.h"
#include "ai/kit/ActorComponents.h"
#include "app/CityLevel.h"
#include "app/DriveCourse.h"
#include "app/HealthReport.h"
#include "app/sample/SampleComponents.h"
#include "effects/EffectsComponents.h"
#include "game/GameComponents.h"
#include "platform/components/PlatformComponents.h"
#include "platform/core/ComponentRegistry.h"

namespace kestrel::app {

void RegisterAllComponents(platform::ComponentRegistry& registry) {
    platform::RegisterPlatformComponents(registry);
    ai::RegisterActorComponents(registry);
    ads::RegisterAdsComponents(registry);
    game::RegisterGameComponents(registry);
    effects::RegisterEffectsComponents(registry);
    RegisterSampleComponents(registry);
    registry.Register<CityLevel>()
        .Field("seed", &CityLevel::seed)
        .Field("size", &CityLevel::size)
        .Field("cratesPerBlock", &CityLevel::cratesPerBlock);
    registry.Register<HealthReport>();
    registry.Register<DriveCourse>().Field("PoliceCars", &DriveCourse::PoliceCars);
}

} // namespace kestrel::app
