// The actions library's class list: one line per class, kept here rather than in self-registering
// objects so that every class is linked in from the static library.

#include "ai/actions/ActionClasses.h"

#include "ai/actions/Approach.h"
#include "ai/actions/FindClosestCover.h"
#include "ai/actions/FindCoverAgainst.h"
#include "ai/actions/FindCoverFrom.h"
#include "ai/actions/MaintainDistance.h"
#include "ai/actions/MaintainDistanceExtension.h"
#include "ai/actions/Move.h"
#include "ai/actions/MoveDistanceFrom.h"
#include "ai/actions/MoveFrom.h"
#include "ai/actions/MoveTo.h"
#include "ai/actions/MoveToRandomAgainst.h"
#include "ai/actions/MoveToRandomFrom.h"
#include "ai/actions/MoveTowards.h"
#include "ai/actions/QueryCovers.h"
#include "ai/actions/Search.h"
#include "ai/actions/TakeCover.h"
#include "ai/model/ClassRegistry.h"

namespace kestrel::ai {

void RegisterActionClasses(ClassRegistry& registry) {
    registry.Register<FindClosestCover>();
    registry.Register<FindCoverAgainst>();
    registry.Register<FindCoverFrom>();
    registry.Register<TakeCover>();
    registry.Register<QueryCovers>();
    registry.Register<Approach>();
    registry.Register<MaintainDistance>();
    registry.Register<MaintainDistanceExtension>();
    registry.Register<MoveDistanceFrom>();
    registry.Register<MoveToRandomAgainst>();
    registry.Register<MoveToRandomFrom>();
    registry.Register<Move>();
    registry.Register<MoveFrom>();
    registry.Register<MoveTo>();
    registry.Register<MoveTowards>();
    registry.Register<Search>();
}

} // namespace kestrel::ai
