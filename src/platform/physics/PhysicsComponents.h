#pragma once
// Registers the physics component types (BoxCollider, SphereCollider, CapsuleCollider,
// RigidBody) with their scene-data fields.

namespace kestrel::platform {

class ComponentRegistry;

void RegisterPhysicsComponents(ComponentRegistry& registry);

} // namespace kestrel::platform
