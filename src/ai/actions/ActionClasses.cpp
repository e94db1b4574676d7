// The actions library's class list: one line per class, kept here rather than in self-registering
// objects so that every class is linked in from the static library.

#include "ai/actions/ActionClasses.h"

#include "ai/actions/FindClosestCover.h"
#include "ai/actions/FindCoverAgainst.h"
#include "ai/actions/FindCoverFrom.h"
#include "ai/actions/QueryCovers.h"
#include "ai/actions/TakeCover.h"
#include "ai/model/ClassRegistry.h"

namespace kestrel::ai {

void RegisterActionClasses(ClassRegistry& registry) {
    registry.Register<FindClosestCover>();
    registry.Register<FindCoverAgainst>();
    registry.Register<FindCoverFrom>();
    registry.Register<TakeCover>();
    registry.Register<QueryCovers>();
}

} // namespace kestrel::ai
