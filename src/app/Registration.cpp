/*
 * Prepares an engine for the game by telling it which types exist and which systems run.
 * InstallGame fills the engine's component registry through RegisterAllComponents, adds the AI
 * classes to the registry that ClassRegistry::Instance returns, and then adds the physics and
 * navigation systems and the two kits.
 */
#include "app/Registration.h"

#include "ads/AdsComponents.h"
#include "ai/kit/AIClasses.h"
#include "ai/kit/ActorComponents.h"
#include "ai/kit/ActorKit.h"
#include "ai/model/ClassRegistry.h"
#include "app/CityLevel.h"
#include "app/DriveCourse.h"
#include "app/HealthReport.h"
#include "app/sample/SampleComponents.h"
#include "effects/EffectsComponents.h"
#include "game/GameComponents.h"
#include "platform/components/PlatformComponents.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "platform/kit/KitSystem.h"
#include "platform/navigation/NavigationSystem.h"
#include "platform/physics/PhysicsSystem.h"

#include <memory>

namespace kestrel::app {

void RegisterAllComponents(platform::ComponentRegistry& registry) {
    platform::RegisterPlatformComponents(registry);
    ai::RegisterActorComponents(registry);
    ads::RegisterAdsComponents(registry);
    game::RegisterGameComponents(registry);
    effects::RegisterEffectsComponents(registry);
    RegisterSampleComponents(registry);
    // Fields are registered under these strings, not under the member names, so renaming a member
    // leaves existing data valid, while changing a string does not.
    registry.Register<CityLevel>()
        .Field("seed", &CityLevel::seed)
        .Field("size", &CityLevel::size)
        .Field("cratesPerBlock", &CityLevel::cratesPerBlock);
    registry.Register<HealthReport>();
    registry.Register<DriveCourse>().Field("PoliceCars", &DriveCourse::PoliceCars);
}

void InstallGame(platform::Engine& engine) {
    RegisterAllComponents(engine.GetRegistry());
    ai::RegisterAIClasses(ai::ClassRegistry::Instance());
    // Each system is handed over as a unique_ptr, so its ownership leaves this function.
    engine.AddSystem(std::make_unique<platform::PhysicsSystem>(engine));
    engine.AddSystem(std::make_unique<platform::NavigationSystem>(engine));
    platform::InstallKit(engine);
    ai::kit::InstallActorKit(engine);
}

} // namespace kestrel::app
