/*
 * Fills the given class registry by calling the registration functions of the actions, expressions
 * and autopilot, and adds the kit's LogMessage and LookAtTarget itself.
 */
#include "ai/kit/AIClasses.h"

#include "ai/actions/ActionClasses.h"
#include "ai/autopilot/AutopilotClasses.h"
#include "ai/expressions/ExpressionClasses.h"
#include "ai/kit/LogMessage.h"
#include "ai/kit/LookAtTarget.h"
#include "ai/model/ClassRegistry.h"

namespace kestrel::ai {

void RegisterAIClasses(ClassRegistry& registry) {
    RegisterActionClasses(registry);
    RegisterExpressionClasses(registry);
    registry.Register<LogMessage>();
    registry.Register<LookAtTarget>();
    RegisterAutopilotClasses(registry);
}

} // namespace kestrel::ai
