// The actions library's class list: one line per class, kept here rather than in self-registering
// objects so that every class is linked in from the static library.

#include "ai/actions/ActionClasses.h"

#include "ai/actions/AimActions.h"
#include "ai/actions/AimExtensions.h"
#include "ai/actions/AnimatorActions.h"
#include "ai/actions/Approach.h"
#include "ai/actions/ArrayActions.h"
#include "ai/actions/AttackActions.h"
#include "ai/actions/AudioActions.h"
#include "ai/actions/ComplexActions.h"
#include "ai/actions/CrouchExtension.h"
#include "ai/actions/DetectActions.h"
#include "ai/actions/EventActions.h"
#include "ai/actions/FindClosestCover.h"
#include "ai/actions/FindCoverAgainst.h"
#include "ai/actions/FindCoverFrom.h"
#include "ai/actions/FireExtensions.h"
#include "ai/actions/FlowActions.h"
#include "ai/actions/LayerActions.h"
#include "ai/actions/LeaveCover.h"
#include "ai/actions/MaintainDistance.h"
#include "ai/actions/MaintainDistanceExtension.h"
#include "ai/actions/MeleeActions.h"
#include "ai/actions/Move.h"
#include "ai/actions/MoveDistanceFrom.h"
#include "ai/actions/MoveExtensions.h"
#include "ai/actions/MoveFrom.h"
#include "ai/actions/MoveTo.h"
#include "ai/actions/MoveToRandomAgainst.h"
#include "ai/actions/MoveToRandomFrom.h"
#include "ai/actions/MoveTowards.h"
#include "ai/actions/ObjectActions.h"
#include "ai/actions/PropertyActions.h"
#include "ai/actions/QueryActors.h"
#include "ai/actions/QueryCovers.h"
#include "ai/actions/RollActions.h"
#include "ai/actions/Search.h"
#include "ai/actions/SetOffActions.h"
#include "ai/actions/TakeCover.h"
#include "ai/actions/TargetActions.h"
#include "ai/actions/WeaponActions.h"
#include "ai/model/ClassRegistry.h"

namespace kestrel::ai {

// Each line names its class as a template argument, so a renamed or removed class stops the build
// here instead of going unnoticed until a brain needs it. A class is listed once; a new one needs
// both its include above and a line in this function.
void RegisterActionClasses(ClassRegistry& registry) {
    registry.Register<Aim>();
    registry.Register<Turn>();
    registry.Register<TurnFrom>();
    registry.Register<TurnTowards>();
    registry.Register<SetAnimatorTrigger>();
    registry.Register<SetAnimatorValue>();
    registry.Register<AddTo>();
    registry.Register<RemoveFrom>();
    registry.Register<BurstFire>();
    registry.Register<Fire>();
    registry.Register<Reload>();
    registry.Register<ThrowGrenade>();
    registry.Register<PlayAudioAt>();
    registry.Register<FollowWaypoints>();
    registry.Register<LeaveCover>();
    registry.Register<DetectActors>();
    registry.Register<DetectGrenades>();
    registry.Register<DetectSingleActor>();
    registry.Register<FreezeAboveLayers>();
    registry.Register<UnfreezeAboveLayers>();
    registry.Register<RestartLayer>();
    registry.Register<RestartNode>();
    // This is the action class Block, unrelated to the SearchBlock objects that the search state
    // borrows from its pool.
    registry.Register<Block>();
    registry.Register<Hit>();
    registry.Register<Activate>();
    registry.Register<Deactivate>();
    registry.Register<Instantiate>();
    registry.Register<InstantiateAt>();
    registry.Register<SetFieldOfView>();
    registry.Register<SetViewDistance>();
    registry.Register<QueryActors>();
    registry.Register<Roll>();
    registry.Register<RollFrom>();
    registry.Register<RollTowards>();
    // The SetOff classes stand in two places: these two here, and SetOff, SetOffFor and
    // SetOffInArea after the event-sending classes.
    registry.Register<SetOffInvestigate>();
    registry.Register<SetOffSearch>();
    registry.Register<SetTarget>();
    registry.Register<SetTargetAt>();
    registry.Register<SetTargetPosition>();
    registry.Register<UnsetTarget>();
    registry.Register<SpreadTargetToFriends>();
    registry.Register<ArmAnyGun>();
    registry.Register<ArmGun>();
    registry.Register<ArmMelee>();
    registry.Register<Disarm>();
    registry.Register<ChanceIf>();
    registry.Register<Crouch>();
    registry.Register<CustomAction>();
    registry.Register<Hold>();
    // Short names such as If, Log and Wait are written unqualified and found in kestrel::ai, so
    // another declaration of the same name in that namespace would clash with them.
    registry.Register<If>();
    registry.Register<Log>();
    registry.Register<NextFrame>();
    registry.Register<SetValueAction>();
    registry.Register<Wait>();
    registry.Register<GenerateEvent>();
    registry.Register<SendEventInArea>();
    registry.Register<SendEventTo>();
    registry.Register<SetOff>();
    registry.Register<SetOffFor>();
    registry.Register<SetOffInArea>();
    // An extension is a class of its own beside the action of similar name, and both need a line:
    // Aim above does not stand in for AimExtension here. Not every action has such a partner;
    // Reload and Roll, for example, have none in this list.
    registry.Register<AimExtension>();
    registry.Register<TurnExtension>();
    registry.Register<TurnFromExtension>();
    registry.Register<TurnTowardsExtension>();
    registry.Register<BlockExtension>();
    registry.Register<HitExtension>();
    registry.Register<FireExtension>();
    registry.Register<BurstFireExtension>();
    registry.Register<CrouchExtension>();
    registry.Register<MoveExtension>();
    registry.Register<MoveFromExtension>();
    registry.Register<MoveToExtension>();
    registry.Register<MoveTowardsExtension>();
    // The cover classes below are all actions. The extensions they admit are declared as metadata
    // with the classes themselves, so adding a line here does not change which extensions an
    // action accepts.
    registry.Register<FindClosestCover>();
    registry.Register<FindCoverAgainst>();
    registry.Register<FindCoverFrom>();
    registry.Register<TakeCover>();
    registry.Register<QueryCovers>();
    registry.Register<Approach>();
    registry.Register<MaintainDistance>();
    // The one extension listed outside the run that starts at AimExtension; it sits beside its
    // action instead.
    registry.Register<MaintainDistanceExtension>();
    registry.Register<MoveDistanceFrom>();
    registry.Register<MoveToRandomAgainst>();
    registry.Register<MoveToRandomFrom>();
    registry.Register<Move>();
    registry.Register<MoveFrom>();
    registry.Register<MoveTo>();
    registry.Register<MoveTowards>();
    // The action that drives AISearchState. The state itself is a plain object created when a
    // character first searches, so it has no line in this list.
    registry.Register<Search>();
}

} // namespace kestrel::ai
