#pragma once
// A subsystem that runs inside the engine's frame (physics, navigation). See Engine.h for where
// each hook falls in a frame.

namespace kestrel::platform {

class Scene;

class EngineSystem {
public:
    virtual ~EngineSystem() = default;

    // The physics moment of the frame, with the frame's game time (0 while frozen).
    virtual void FixedStep(float /*deltaTime*/) {}
    // After a scene's objects were created and woken.
    virtual void OnSceneLoaded(Scene& /*scene*/) {}
    // Before a scene's objects are destroyed.
    virtual void OnSceneUnloading(Scene& /*scene*/) {}
    // Last step of every frame, after destruction and scene changes.
    virtual void EndFrame() {}
};

} // namespace kestrel::platform
