// The expressions library's class list: one line per class, kept here rather than in
// self-registering objects so that every class is linked in from the static library.

#include "ai/expressions/ExpressionClasses.h"

#include "ai/expressions/Arithmetic.h"
#include "ai/expressions/Clamping.h"
#include "ai/expressions/Logic.h"
#include "ai/expressions/RandomDraws.h"
#include "ai/model/ClassRegistry.h"

namespace kestrel::ai {

void RegisterExpressionClasses(ClassRegistry& registry) {
    registry.Register<Add>();
    registry.Register<Subtract>();
    registry.Register<Multiply>();
    registry.Register<Divide>();
    registry.Register<Inc>();
    registry.Register<Dec>();
    registry.Register<Average>();
    registry.Register<Min>();
    registry.Register<Max>();
    registry.Register<Clamp>();
    registry.Register<WrapOver>();
    registry.Register<Random>();
    registry.Register<Chance>();
    registry.Register<ChanceConditional>();
    registry.Register<Conditional>();
    registry.Register<And>();
    registry.Register<Or>();
    registry.Register<Xor>();
    registry.Register<Not>();
    registry.Register<Equal>();
    registry.Register<NotEqual>();
    registry.Register<Greater>();
    registry.Register<GreaterEqual>();
    registry.Register<Less>();
    registry.Register<LessEqual>();
}

} // namespace kestrel::ai
