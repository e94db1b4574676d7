#pragma once
// Calls a component's engine moments on behalf of engine subsystems (the frame loop, physics).
// Each call catches what the component throws and logs it as an error naming the component and
// its object, so one faulty behaviour never stops the frame.

namespace kestrel::platform {

class Collider;
class Component;

struct ComponentMoments {
    static void AtCreation(Component& component);
    static void OnEnable(Component& component);
    static void OnDisable(Component& component);
    static void Start(Component& component);
    static void Update(Component& component);
    static void AfterUpdate(Component& component);
    static void OnContactBegin(Component& component, Collider& other);
    static void OnContactStay(Component& component, Collider& other);
    static void OnContactEnd(Component& component, Collider& other);
    static void OnDestroy(Component& component);
    static void ResumeRoutines(Component& component);
    static void RunDueDelayedCalls(Component& component);
};

} // namespace kestrel::platform
