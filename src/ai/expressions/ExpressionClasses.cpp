// The expressions library's class list: one line per class, kept here rather than in
// self-registering objects so that every class is linked in from the static library.

#include "ai/expressions/ExpressionClasses.h"

#include "ai/expressions/Arithmetic.h"
#include "ai/expressions/Arrays.h"
#include "ai/expressions/Clamping.h"
#include "ai/expressions/CoverJudgements.h"
#include "ai/expressions/Equipment.h"
#include "ai/expressions/Finding.h"
#include "ai/expressions/Logic.h"
#include "ai/expressions/Positions.h"
#include "ai/expressions/RandomDraws.h"
#include "ai/expressions/ScalarTrees.h"
#include "ai/expressions/Sight.h"
#include "ai/model/ClassRegistry.h"
#include "ai/runtime/State.h"

namespace kestrel::ai {

// A new expression class needs two edits in this file: the include of its header and a Register
// line, since nothing in this function finds classes by itself. The scalar-tree compiler is
// installed in the same call, so a program that skips this function lacks both the classes and the
// compiled evaluation. The answer of the install call is dropped, so a caller cannot tell from
// here whether it took effect.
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
    registry.Register<Count>();
    registry.Register<IsEmpty>();
    registry.Register<IsNotEmpty>();
    registry.Register<Contains>();
    registry.Register<IndexOf>();
    registry.Register<Index>();
    registry.Register<AveragePosition>();
    registry.Register<GetPositions>();
    // The two Find classes answer an array of scene objects held in a scratch array under the
    // node's id, so slots past the answered count may be left over from an earlier evaluation. The
    // four classes after them answer a Boolean, keep nothing per node and stop at the first match.
    registry.Register<FindActors>();
    registry.Register<FindGrenades>();
    registry.Register<AnyActorsAt>();
    registry.Register<AnyCoverAt>();
    registry.Register<AnyGrenadesAt>();
    registry.Register<AnyInvisibleCoverAt>();
    registry.Register<GetPosition>();
    registry.Register<GetTopPosition>();
    registry.Register<GetStandingTopPosition>();
    registry.Register<GroundPositionAt>();
    registry.Register<Raycast>();
    registry.Register<DirectionTo>();
    registry.Register<DirectionFrom>();
    registry.Register<RelativeDirection>();
    registry.Register<Distance>();
    registry.Register<DistanceTo>();
    registry.Register<IsWithinRange>();
    registry.Register<IsActor>();
    registry.Register<IsNull>();
    registry.Register<IsNotNull>();
    registry.Register<IsPositionVisible>();
    registry.Register<IsPositionObstructed>();
    registry.Register<IsObjectVisible>();
    registry.Register<IsObjectObstructed>();
    registry.Register<IsRaycastObstructed>();
    registry.Register<IsRaycastNotObstructed>();
    registry.Register<IsCoverFree>();
    registry.Register<IsCoverValidAgainst>();
    // Of these four, GetAnimatorFloat alone declares a Float result. The other three declare
    // Boolean, a type that the arithmetic widening rule passes over without changing its result.
    registry.Register<CanEquip>();
    registry.Register<CanThrowAt>();
    registry.Register<GetAnimatorBool>();
    registry.Register<GetAnimatorFloat>();
    // Registered with the classes, so that every brain loaded after start-up runs its pure scalar
    // trees compiled.
    static_cast<void>(State::InstallExpressionCompiler(&SharedScalarTrees));
}

} // namespace kestrel::ai
