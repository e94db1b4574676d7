#pragma once
// Registers the physics and navigation component types (BoxCollider, SphereCollider,
// CapsuleCollider, RigidBody, NavMeshSurface) with their scene-data fields.

namespace kestrel::platform {

class ComponentRegistry;

void RegisterPhysicsComponents(ComponentRegistry& registry);

} // namespace kestrel::platform
