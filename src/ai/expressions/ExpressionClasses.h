#pragma once
// The expression classes that read the AI state and the world, registered once at start-up
// (RegisterAIClasses) before any brain loads. SaveValue, which needs neither, is the model's own.

namespace kestrel::ai {

class ClassRegistry;

// Adds every class of this library to registry, one line per class (ExpressionClasses.cpp), and
// installs the state's compiler of pure scalar trees (ScalarTrees.h).
void RegisterExpressionClasses(ClassRegistry& registry);

} // namespace kestrel::ai
