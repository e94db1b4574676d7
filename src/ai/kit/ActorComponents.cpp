/*
 * Binds the scene-data field names of the character, cover and AI host components to their
 * members; renaming a string here breaks scenes that use it.
 */
#include "ai/kit/ActorComponents.h"

#include "ai/kit/AIController.h"
#include "ai/kit/BaseActor.h"
#include "ai/kit/KitActor.h"
#include "ai/kit/KitCover.h"
#include "platform/core/ComponentRegistry.h"

namespace kestrel::ai {

void RegisterActorComponents(platform::ComponentRegistry& registry) {
    registry.Register<BaseActor>().Field("Side", &BaseActor::m_side).Field("IsAggressive", &BaseActor::IsAggressive);
    // The member pointers belong to BaseActor, so the field types are spelled out for the derived
    // class.
    registry.Register<kit::Actor>()
        .Field<int>("Side", &BaseActor::m_side)
        .Field<bool>("IsAggressive", &BaseActor::IsAggressive);
    registry.Register<kit::Cover>()
        .Field("OpenLeft", &kit::Cover::m_openLeft)
        .Field("OpenRight", &kit::Cover::m_openRight)
        .Field("LeftAdjacent", &kit::Cover::m_leftAdjacent)
        .Field("RightAdjacent", &kit::Cover::m_rightAdjacent);
    // "Brain" fills the name, not the public Brain pointer, which AIController resolves from it at
    // creation.
    registry.Register<AIController>()
        .Field("Brain", &AIController::m_brainName)
        .Field("FieldOfView", &AIController::FieldOfView)
        .Field("ViewDistance", &AIController::ViewDistance)
        .Field("AimError", &AIController::AimError);
}

} // namespace kestrel::ai
