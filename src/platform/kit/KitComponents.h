#pragma once
// Registers the character kit's component types (CharacterMotor, CharacterHealth,
// CharacterInventory, Gun, Melee, Grenade, Waypoints, ViewZone, ThirdPersonController) with their
// scene-data fields and handlers. Call once at start-up, with InstallKit(engine) (KitSystem.h).

namespace kestrel::platform {

class ComponentRegistry;

void RegisterKitComponents(ComponentRegistry& registry);

} // namespace kestrel::platform
