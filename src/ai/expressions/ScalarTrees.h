#pragma once
// Finds a brain's expression nodes whose whole tree is pure scalar work and compiles each into a
// ScalarProgram: Add, Subtract, Multiply, Divide, Inc, Dec, Average, Min, Max, Clamp, And, Or,
// Xor, Not, Equal, NotEqual, Greater, GreaterEqual, Less, LessEqual and Conditional, over
// constants (no arrays), brain variables and the built-ins that hold no handle (all but Self and
// Target). Anything else in a tree (another class, an array constant, a reference to nothing, a
// cycle, more than ScalarProgram::kMaxInstructions slots) leaves that tree interpreted; its pure
// subtrees are compiled on their own.

#include "ai/runtime/CompiledExpressions.h"

#include <cstdint>
#include <memory>

namespace kestrel::ai {

class Brain;

// The compiled form of node id of brain; none when its tree is not all pure scalar work.
[[nodiscard]] std::unique_ptr<const CompiledExpression> CompileScalarTree(const Brain& brain, std::int32_t id);

// Every node of brain that CompileScalarTree compiles; none when it compiles none.
[[nodiscard]] std::shared_ptr<const CompiledExpressions> CompileScalarTrees(const Brain& brain);

// The same, made once per brain and shared by every state set up with it: the state's expression
// compiler (State::InstallExpressionCompiler). A brain that has gained or lost expression nodes
// since is compiled again.
[[nodiscard]] std::shared_ptr<const CompiledExpressions> SharedScalarTrees(const std::shared_ptr<const Brain>& brain);

} // namespace kestrel::ai
