/*
 * Runs a component's enabling, its routines and its delayed calls. StartRoutine stores a routine
 * and runs it at once to its first suspension; Advance then records what it waits for, and
 * ResumeRoutines continues it when that is due. CallLater queues plain functions for
 * RunDueDelayedCalls in the same way. Game code run from here may start, stop or cancel work on
 * the same component, so slots are looked up again by id and lists are never iterated while such
 * code runs.
 */
#include "platform/core/Component.h"

#include "platform/core/ComponentMoments.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"

#include <algorithm>
#include <exception>
#include <fmt/format.h>

namespace kestrel::platform {

Component::~Component() = default;

// Needs an owner: this and GetEngine follow m_sceneObject without a check, unlike
// IsShownAndEnabled.
Transform& Component::GetTransform() const noexcept {
    return m_sceneObject->GetTransform();
}

Engine& Component::GetEngine() const noexcept {
    return m_sceneObject->GetEngine();
}

bool Component::IsShownAndEnabled() const noexcept {
    return m_enabled && m_sceneObject != nullptr && m_sceneObject->IsShownInHierarchy();
}

void Component::SetEnabled(bool enabled) {
    if (m_enabled == enabled) {
        return;
    }
    m_enabled = enabled;
    if (m_sceneObject == nullptr || !m_awake || !m_sceneObject->IsShownInHierarchy()) {
        return; // the object's next wake-up sees the new flag
    }
    // m_enabledCalled keeps the two moments paired, so neither is sent twice in a row.
    if (enabled && !m_enabledCalled) {
        ComponentMoments::OnEnable(*this);
    } else if (!enabled && m_enabledCalled) {
        ComponentMoments::OnDisable(*this);
    }
}

RoutineId Component::StartRoutine(Routine routine) {
    if (!routine.IsValid()) {
        // An id of 0 tells the caller that nothing was started.
        return 0;
    }
    if (m_sceneObject == nullptr || !m_sceneObject->IsShownInHierarchy()) {
        GetEngine().GetLog().Error(fmt::format("{} on \"{}\" cannot start a routine while its object is hidden",
                                               m_typeName, m_sceneObject != nullptr ? m_sceneObject->GetName() : ""));
        return 0;
    }
    const RoutineId id = m_nextRoutineId++;
    // Stored before Advance, which finds the routine by its id. The body may finish within that
    // call, so the id returned can already belong to a completed routine.
    m_routines.push_back(RoutineSlot{id, std::move(routine), false, false});
    if (!m_timedListed) {
        GetEngine().NoteTimedWork(*this);
    }
    Advance(id);
    return id;
}

void Component::StopRoutine(RoutineId id) {
    const auto slot =
        std::find_if(m_routines.begin(), m_routines.end(), [id](const RoutineSlot& s) { return s.Id == id; });
    if (slot == m_routines.end()) {
        return;
    }
    // Advance looks the slot up again after the body returns, so a running one is only marked here
    // and erased there.
    if (slot->Running) {
        slot->Stopped = true; // a routine that stops itself ends when it next suspends
    } else {
        m_routines.erase(slot);
    }
}

void Component::StopAllRoutines() {
    for (RoutineSlot& slot : m_routines) {
        slot.Stopped = true;
    }
    std::erase_if(m_routines, [](const RoutineSlot& slot) { return !slot.Running; });
}

bool Component::IsRoutineRunning(RoutineId id) const noexcept {
    return std::any_of(m_routines.begin(), m_routines.end(),
                       [id](const RoutineSlot& slot) { return slot.Id == id && !slot.Stopped; });
}

void Component::Advance(RoutineId id) {
    auto find = [&] {
        return std::find_if(m_routines.begin(), m_routines.end(), [id](const RoutineSlot& s) { return s.Id == id; });
    };
    auto slot = find();
    if (slot == m_routines.end()) {
        return;
    }
    slot->Running = true;
    // The body may start or stop routines of this component, which moves the slots around.
    const Routine::Handle handle = slot->Body.RawHandle();
    handle.resume();
    // The iterator may be stale after the body ran. The slot itself still exists, because the stop
    // methods do not erase one marked Running.
    slot = find();
    slot->Running = false;
    auto& promise = handle.promise();
    // The stored exception is rethrown just to read its message; it is logged and goes no further,
    // so the component's other routines carry on.
    if (promise.Failure) {
        try {
            std::rethrow_exception(promise.Failure);
        } catch (const std::exception& error) {
            GetEngine().GetLog().Error(fmt::format("{} on \"{}\" failed in a routine: {}", m_typeName,
                                                   m_sceneObject->GetName(), error.what()));
        } catch (...) {
            GetEngine().GetLog().Error(
                fmt::format("{} on \"{}\" failed in a routine", m_typeName, m_sceneObject->GetName()));
        }
    }
    if (slot->Stopped || handle.done()) {
        m_routines.erase(slot);
        return;
    }
    const Time& time = GetEngine().GetTime();
    RoutineWait& wait = promise.Wait;
    // The wait counts from this suspension: 2 seconds of game time requested at 10 are due at 12.
    // AfterFrame holds the routine back until a later frame, even for a wait of 0 seconds.
    wait.Kind = promise.Requested;
    wait.AfterFrame = time.FrameCount();
    switch (wait.Kind) {
    case WaitKind::GameTime:
        wait.Until = time.GameTime() + promise.Seconds;
        break;
    case WaitKind::RealTime:
        wait.Until = time.RealTime() + promise.Seconds;
        break;
    case WaitKind::Frame:
    case WaitKind::None:
        wait.Until = 0.0;
        break;
    }
}

void Component::ResumeRoutines() {
    if (m_routines.empty()) {
        return;
    }
    const Time& time = GetEngine().GetTime();
    // Routines started while this runs have waited in this frame already and are left for later.
    std::vector<RoutineId> due;
    // Ids are gathered first because Advance can add and erase slots. If one due routine stops
    // another, Advance finds no slot for that id and returns.
    for (const RoutineSlot& slot : m_routines) {
        const RoutineWait& wait = slot.Body.Promise().Wait;
        if (slot.Stopped || time.FrameCount() <= wait.AfterFrame) {
            continue;
        }
        const bool ready = wait.Kind == WaitKind::GameTime   ? time.GameTime() + Time::kWaitSlack >= wait.Until
                           : wait.Kind == WaitKind::RealTime ? time.RealTime() + Time::kWaitSlack >= wait.Until
                                                             : true;
        if (ready) {
            due.push_back(slot.Id);
        }
    }
    for (RoutineId id : due) {
        Advance(id);
    }
}

void Component::CallLater(std::function<void()> operation, float seconds, std::string name) {
    if (!operation) {
        return;
    }
    const Time& time = GetEngine().GetTime();
    // A negative delay counts as 0, and the frame number still puts the call off to a later frame.
    m_delayedCalls.push_back(DelayedCall{time.GameTime() + std::max(0.0f, seconds), time.FrameCount(),
                                         m_delayedCallOrder++, std::move(operation), std::move(name)});
    if (!m_timedListed) {
        GetEngine().NoteTimedWork(*this);
    }
}

void Component::CancelDelayedCall(std::string_view name) {
    // Names need not be unique; every waiting call with this name is dropped.
    std::erase_if(m_delayedCalls, [name](const DelayedCall& invoke) { return invoke.Name == name; });
}

bool Component::HasDelayedCall(std::string_view name) const noexcept {
    return std::any_of(m_delayedCalls.begin(), m_delayedCalls.end(),
                       [name](const DelayedCall& invoke) { return invoke.Name == name; });
}

void Component::RunDueDelayedCalls() {
    const Time& time = GetEngine().GetTime();
    // Picks the earliest due call afresh on each turn, since the previous one may have changed the
    // list. With calls due at 3.0 and 2.5 and the clock at 3.1, the one for 2.5 runs first; equal
    // times run in the order they were added. Calls added meanwhile carry the current frame and
    // are passed over, so the loop ends.
    while (!m_delayedCalls.empty()) {
        auto next = m_delayedCalls.end();
        for (auto it = m_delayedCalls.begin(); it != m_delayedCalls.end(); ++it) {
            if (it->AddedFrame >= time.FrameCount() || time.GameTime() + Time::kWaitSlack < it->Due) {
                continue;
            }
            if (next == m_delayedCalls.end() || it->Due < next->Due ||
                (it->Due == next->Due && it->Order < next->Order)) {
                next = it;
            }
        }
        if (next == m_delayedCalls.end()) {
            return;
        }
        // Moved out and erased before it runs, so the operation can add or cancel calls without
        // touching its own entry.
        std::function<void()> operation = std::move(next->Operation);
        m_delayedCalls.erase(next);
        operation();
    }
}

} // namespace kestrel::platform
