#pragma once
// Base of every behaviour attached to a scene object.
//
// The engine calls the moments below (see Engine.h for their order within a frame):
//   AtCreation        once, when the object is first active in the hierarchy after creation or load
//   OnEnable     each time the component becomes enabled on an active object (right after AtCreation)
//   Start        once, at the start of the first frame in which the component is active and enabled
//   Update       every frame while active and enabled
//   AfterUpdate   every frame after all Updates, routines and delayed calls
//   OnContact*   trigger contact begin / stay / end with another collider
//   OnDisable    when disabled, hidden, or before destruction
//   OnDestroy    once, when destroyed (at the end of the frame), if it was ever awake
// An exception thrown from a moment is logged as an error naming the component and its object; it
// never escapes the frame. A type that has nothing to do every frame leaves Update and AfterUpdate
// as they are here: the engine then stops calling them (an override never calls these).
//
// Ownership: the SceneObject owns its components. Others hold Ref<Component> (or a Ref to a derived
// type), which reads as none once the component is destroyed.

#include "platform/core/Object.h"
#include "platform/core/Routine.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace kestrel::platform {

class Collider;
class Component;
class Engine;
class SceneObject;
class Transform;

class Component : public Object {
public:
    Component() : Object(ObjectKind::Component) {}
    ~Component() override;

    // The registered type name ("AudioSource", "LevelSelection"); set when created through the
    // component registry or AddComponent.
    [[nodiscard]] const std::string& TypeName() const noexcept { return m_typeName; }

    [[nodiscard]] SceneObject& GetSceneObject() const noexcept { return *m_sceneObject; }
    [[nodiscard]] bool HasOwner() const noexcept { return m_sceneObject != nullptr; }
    [[nodiscard]] Transform& GetTransform() const noexcept;
    [[nodiscard]] Engine& GetEngine() const noexcept;

    [[nodiscard]] bool IsEnabled() const noexcept { return m_enabled; }
    void SetEnabled(bool enabled);
    // Enabled and on an object that is active in the hierarchy.
    [[nodiscard]] bool IsShownAndEnabled() const noexcept;

    // Starts a routine owned by this component; it runs up to its first wait before this returns.
    RoutineId StartRoutine(Routine routine);
    void StopRoutine(RoutineId id);
    void StopAllRoutines();
    [[nodiscard]] bool IsRoutineRunning(RoutineId id) const noexcept;

    // Calls operation after this many seconds of game time. Delayed calls keep running while the
    // object is hidden and are dropped when the component is destroyed. The name, when given,
    // lets CancelDelayedCall and HasDelayedCall find the call.
    void CallLater(std::function<void()> operation, float seconds, std::string name = {});
    void CancelDelayedCall(std::string_view name);
    void CancelAllDelayedCalls() noexcept { m_delayedCalls.clear(); }
    [[nodiscard]] bool HasDelayedCall(std::string_view name) const noexcept;

protected:
    // Components copied from a template get a fresh identity and none of the source's routines.
    Component(const Component& other) : Object(other, 0), m_enabled(other.m_enabled) {}
    Component& operator=(const Component&) = delete;

    virtual void AtCreation() {}
    virtual void OnEnable() {}
    virtual void OnDisable() {}
    virtual void Start() {}
    virtual void Update() { m_plainMoments |= kPlainUpdate; }
    virtual void AfterUpdate() { m_plainMoments |= kPlainAfterUpdate; }
    virtual void OnContactBegin(Collider& /*other*/) {}
    virtual void OnContactStay(Collider& /*other*/) {}
    virtual void OnContactEnd(Collider& /*other*/) {}
    virtual void OnDestroy() {}

private:
    friend class Engine;
    friend class SceneObject;
    friend struct ComponentMoments;

    // The every-frame moments this component's type leaves empty (found out at their first call).
    static constexpr std::uint8_t kPlainUpdate = 1;
    static constexpr std::uint8_t kPlainAfterUpdate = 2;

    struct RoutineSlot {
        RoutineId Id;
        Routine Body;
        bool Running;
        bool Stopped;
    };
    struct DelayedCall {
        double Due;
        std::uint64_t AddedFrame;
        std::uint64_t Order; // keeps calls due at the same moment in the order they were made
        std::function<void()> Operation;
        std::string Name;
    };

    // Runs the routine up to its next wait and records that wait; drops it when it ends.
    void Advance(RoutineId id);
    void ResumeRoutines();
    void RunDueDelayedCalls();

    SceneObject* m_sceneObject = nullptr;
    std::size_t m_engineIndex = 0; // position in the engine's update list
    std::string m_typeName;
    bool m_enabled = true;
    bool m_awake = false;
    bool m_started = false;
    bool m_enabledCalled = false; // OnEnable ran without a matching OnDisable
    bool m_destroyRequested = false;
    bool m_timedListed = false; // in the engine's list of components with delayed calls or routines
    std::uint8_t m_plainMoments = 0;
    std::vector<RoutineSlot> m_routines;
    std::vector<DelayedCall> m_delayedCalls;
    RoutineId m_nextRoutineId = 1;
    std::uint64_t m_delayedCallOrder = 0;
};

} // namespace kestrel::platform
