// The attachment classes of the model library, one line per class. Listing them here (rather than
// self-registering objects in each class's file) keeps every class linked in from a static library.

#include "ai/model/ClassRegistry.h"
#include "ai/model/SaveValue.h"

namespace kestrel::ai::detail {

void RegisterModelClasses(ClassRegistry& registry) {
    registry.Register<SaveValue>();
}

} // namespace kestrel::ai::detail
