/*
 * Runs the lifecycle methods of a component on behalf of the engine and keeps the flags that
 * record which of them have been called. Nearly all calls pass through Guarded, which logs an
 * exception and returns normally, so one failing component does not stop the caller's work on the
 * others.
 */
#include "platform/ComponentMoments.h"

#include <exception>

#include <fmt/format.h>

#include "platform/Component.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"

namespace kestrel::platform {

namespace {

// Runs call and turns an exception into an error log line that names the component's type, its
// object and the moment.
template <class F>
void Guarded(Component& component, const char* moment, F&& call) {
    try {
        call();
    } catch (const std::exception& error) {
        component.GetEngine().GetLog().Error(fmt::format("{} on \"{}\" failed in {}: {}", component.TypeName(),
                                                         component.GetGameObject().GetName(), moment, error.what()));
    } catch (...) {
        component.GetEngine().GetLog().Error(fmt::format("{} on \"{}\" failed in {}", component.TypeName(),
                                                         component.GetGameObject().GetName(), moment));
    }
}

} // namespace

void ComponentMoments::Awake(Component& c) {
    // Set before the call, so a component whose Awake throws still counts as awake. OnEnable and
    // Start set their flags in the same order.
    c.m_awake = true;
    Guarded(c, "Awake", [&] { c.Awake(); });
}

void ComponentMoments::OnEnable(Component& c) {
    c.m_enabledCalled = true;
    Guarded(c, "OnEnable", [&] { c.OnEnable(); });
}

void ComponentMoments::OnDisable(Component& c) {
    // Cleared before the handler runs, so the flag is already false inside OnDisable and stays so
    // if it throws.
    c.m_enabledCalled = false;
    Guarded(c, "OnDisable", [&] { c.OnDisable(); });
}

void ComponentMoments::Start(Component& c) {
    c.m_started = true;
    Guarded(c, "Start", [&] { c.Start(); });
}

void ComponentMoments::Update(Component& c) {
    Guarded(c, "Update", [&] { c.Update(); });
}

void ComponentMoments::LateUpdate(Component& c) {
    Guarded(c, "LateUpdate", [&] { c.LateUpdate(); });
}

void ComponentMoments::OnTriggerEnter(Component& c, Collider& other) {
    Guarded(c, "OnTriggerEnter", [&] { c.OnTriggerEnter(other); });
}

void ComponentMoments::OnTriggerStay(Component& c, Collider& other) {
    Guarded(c, "OnTriggerStay", [&] { c.OnTriggerStay(other); });
}

void ComponentMoments::OnTriggerExit(Component& c, Collider& other) {
    Guarded(c, "OnTriggerExit", [&] { c.OnTriggerExit(other); });
}

void ComponentMoments::OnDestroy(Component& c) {
    Guarded(c, "OnDestroy", [&] { c.OnDestroy(); });
}

// Not wrapped in Guarded, so an exception that leaves ResumeRoutines reaches the caller.
void ComponentMoments::ResumeRoutines(Component& c) { c.ResumeRoutines(); }

void ComponentMoments::RunDueInvokes(Component& c) {
    // One guard covers the whole call: an exception that escapes RunDueInvokes ends it for this
    // pass.
    Guarded(c, "a delayed call", [&] { c.RunDueInvokes(); });
}

} // namespace kestrel::platform
