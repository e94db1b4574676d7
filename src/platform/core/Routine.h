#pragma once
// Resumable routines: C++20 coroutines that a component starts and the engine resumes.
//
//     Routine LoadLater(Engine& engine) {
//         co_await WaitGameSeconds{3.9f}; // game time: stands still while the time scale is 0
//         static_cast<void>(engine.LoadScene("GamePlay")); // a failure is logged by the engine
//     }
//     StartRoutine(LoadLater(GetEngine()));
//
// A routine runs synchronously up to its first wait when it is started, then once per frame at
// the routine moment of the frame (see Engine.h) while its wait is over. It belongs to the
// component that started it: it is destroyed, with its locals, when it ends, when it is stopped,
// when the component's object is hidden (hiding kills routines, showing the object again does not
// restart them) and when the component is destroyed. Disabling the component alone leaves its
// routines running.

#include <coroutine>
#include <cstdint>
#include <exception>
#include <string>
#include <utility>

namespace kestrel::platform {

// Waits a routine can co_await.
struct WaitGameSeconds {
    float Seconds; // game time
};
struct WaitRealSeconds {
    float Seconds; // real time, whatever the time scale
};
struct NextFrame {};

enum class WaitKind : std::uint8_t { None, Frame, GameTime, RealTime };

// When a suspended routine may go on.
struct RoutineWait {
    WaitKind Kind = WaitKind::None;
    double Until = 0.0;           // for GameTime and RealTime: the clock value to reach
    std::uint64_t AfterFrame = 0; // for Frame: resume in a later frame than this one
};

class Routine {
public:
    struct promise_type {
        RoutineWait Wait;
        double Seconds = 0.0;
        WaitKind Requested = WaitKind::None;
        std::exception_ptr Failure;

        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() noexcept {}
        void unhandled_exception() noexcept { Failure = std::current_exception(); }

        // The scheduler turns the request into a RoutineWait with its own clocks.
        std::suspend_always await_transform(WaitGameSeconds wait) noexcept {
            Requested = WaitKind::GameTime;
            Seconds = wait.Seconds;
            return {};
        }
        std::suspend_always await_transform(WaitRealSeconds wait) noexcept {
            Requested = WaitKind::RealTime;
            Seconds = wait.Seconds;
            return {};
        }
        std::suspend_always await_transform(NextFrame) noexcept {
            Requested = WaitKind::Frame;
            Seconds = 0.0;
            return {};
        }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() noexcept = default;
    explicit Routine(Handle handle) noexcept : m_handle(handle) {}
    Routine(Routine&& other) noexcept : m_handle(std::exchange(other.m_handle, nullptr)) {}
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            Destroy();
            m_handle = std::exchange(other.m_handle, nullptr);
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { Destroy(); }

    [[nodiscard]] bool IsValid() const noexcept { return static_cast<bool>(m_handle); }
    [[nodiscard]] bool IsDone() const noexcept { return !m_handle || m_handle.done(); }
    [[nodiscard]] promise_type& Promise() const noexcept { return m_handle.promise(); }
    [[nodiscard]] Handle RawHandle() const noexcept { return m_handle; }

private:
    void Destroy() noexcept {
        if (m_handle) {
            m_handle.destroy();
            m_handle = nullptr;
        }
    }

    Handle m_handle;
};

// Identifies a started routine for StopRoutine; 0 is none.
using RoutineId = std::uint32_t;

} // namespace kestrel::platform
