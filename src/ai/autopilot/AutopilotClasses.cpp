/*
 * Registers the autopilot's three actions by type; a new autopilot action needs its own include
 * and Register line here.
 */
#include "ai/autopilot/AutopilotClasses.h"

#include "ai/autopilot/PressButtons.h"
#include "ai/autopilot/ReachFinish.h"
#include "ai/autopilot/ShootEnemies.h"
#include "ai/model/ClassRegistry.h"

namespace kestrel::ai {

void RegisterAutopilotClasses(ClassRegistry& registry) {
    registry.Register<PressButtons>();
    registry.Register<ShootEnemies>();
    registry.Register<ReachFinish>();
}

} // namespace kestrel::ai
