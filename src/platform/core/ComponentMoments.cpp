/*
 * Runs a component's moments for the engine and turns what they throw into log errors. AtCreation,
 * OnEnable, OnDisable and Start first change a flag on the component, then Guarded makes the
 * virtual call inside a try block. Engine reads those flags to choose the next moment, so they
 * hold even when the call throws.
 */
#include "platform/core/ComponentMoments.h"

#include "platform/core/Component.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"

#include <exception>
#include <fmt/format.h>

namespace kestrel::platform {

namespace {

// The error text is built after the call has failed, so the component and its object must outlive
// it; Engine::Destroy only queues, which keeps both alive.
template <class F> void Guarded(Component& component, const char* moment, F&& call) {
    try {
        call();
    } catch (const std::exception& error) {
        component.GetEngine().GetLog().Error(fmt::format("{} on \"{}\" failed in {}: {}", component.TypeName(),
                                                         component.GetSceneObject().GetName(), moment, error.what()));
    } catch (...) {
        component.GetEngine().GetLog().Error(fmt::format("{} on \"{}\" failed in {}", component.TypeName(),
                                                         component.GetSceneObject().GetName(), moment));
    }
}

} // namespace

void ComponentMoments::AtCreation(Component& c) {
    // Set first, so a Wake reached from inside AtCreation does not run it a second time.
    c.m_awake = true;
    Guarded(c, "AtCreation", [&] { c.AtCreation(); });
}

void ComponentMoments::OnEnable(Component& c) {
    // Set even if OnEnable throws, so the matching OnDisable still runs later.
    c.m_enabledCalled = true;
    Guarded(c, "OnEnable", [&] { c.OnEnable(); });
}

void ComponentMoments::OnDisable(Component& c) {
    c.m_enabledCalled = false;
    Guarded(c, "OnDisable", [&] { c.OnDisable(); });
}

void ComponentMoments::Start(Component& c) {
    // A Start that throws is not tried again next frame; Update follows as usual.
    c.m_started = true;
    Guarded(c, "Start", [&] { c.Start(); });
}

void ComponentMoments::Update(Component& c) {
    Guarded(c, "Update", [&] { c.Update(); });
}

void ComponentMoments::AfterUpdate(Component& c) {
    Guarded(c, "AfterUpdate", [&] { c.AfterUpdate(); });
}

void ComponentMoments::OnContactBegin(Component& c, Collider& other) {
    Guarded(c, "OnContactBegin", [&] { c.OnContactBegin(other); });
}

void ComponentMoments::OnContactStay(Component& c, Collider& other) {
    Guarded(c, "OnContactStay", [&] { c.OnContactStay(other); });
}

void ComponentMoments::OnContactEnd(Component& c, Collider& other) {
    Guarded(c, "OnContactEnd", [&] { c.OnContactEnd(other); });
}

void ComponentMoments::OnDestroy(Component& c) {
    Guarded(c, "OnDestroy", [&] { c.OnDestroy(); });
}

void ComponentMoments::ResumeRoutines(Component& c) {
    c.ResumeRoutines();
}

void ComponentMoments::RunDueDelayedCalls(Component& c) {
    Guarded(c, "a delayed call", [&] { c.RunDueDelayedCalls(); });
}

} // namespace kestrel::platform
