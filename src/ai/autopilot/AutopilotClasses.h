#pragma once
// The actions of the player's autopilot (assets/brains/Autopilot.json), registered in the
// process-wide class registry with the rest of the AI classes.

namespace kestrel::ai {

class ClassRegistry;

void RegisterAutopilotClasses(ClassRegistry& registry);

} // namespace kestrel::ai
