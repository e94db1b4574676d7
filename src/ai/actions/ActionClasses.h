#pragma once
// The action and extension classes of the catalogue, registered once at start-up (RegisterAIClasses)
// before any brain loads.

namespace kestrel::ai {

class ClassRegistry;

// Adds every class of this library to registry, one line per class (ActionClasses.cpp).
void RegisterActionClasses(ClassRegistry& registry);

} // namespace kestrel::ai
