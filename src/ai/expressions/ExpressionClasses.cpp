// The expressions library's class list: one line per class, kept here rather than in
// self-registering objects so that every class is linked in from the static library.

#include "ai/expressions/ExpressionClasses.h"

#include "ai/model/ClassRegistry.h"

namespace kestrel::ai {

void RegisterExpressionClasses(ClassRegistry& registry) {
    (void)registry;
}

} // namespace kestrel::ai
