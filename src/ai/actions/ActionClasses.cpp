// The actions library's class list: one line per class, kept here rather than in self-registering
// objects so that every class is linked in from the static library.

#include "ai/actions/ActionClasses.h"

#include "ai/model/ClassRegistry.h"

namespace kestrel::ai {

void RegisterActionClasses(ClassRegistry& registry) {
    (void)registry;
}

} // namespace kestrel::ai
