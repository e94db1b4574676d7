#pragma once
// Registers the AI-facing character and cover components (BaseActor, Actor, Cover) and the AI
// controller host (AIController) with their scene-data fields. The program calls it once at start-up, with the kit's
// own registration; the queries behind them come from the ActorKit (InstallActorKit, kit/ActorKit.h).

namespace kestrel::platform {
class ComponentRegistry;
} // namespace kestrel::platform

namespace kestrel::ai {

void RegisterActorComponents(platform::ComponentRegistry& registry);

} // namespace kestrel::ai
