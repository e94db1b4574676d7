#pragma once
// Drives an object's animation by state name and parameters. Headless there is no state machine:
// the animator keeps the state it was told to play and the parameters it was given, so tests and
// a later window can read them.
//
// Enabling the animator (on an active object) starts its defaultState over, as the animation of
// a door that "plays open" when switched on. Parameters need no declaration: a name holds the kind
// it was last set as, and reading a name that was never set gives false or 0.

#include "platform/core/Component.h"

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <variant>

namespace kestrel::platform {

class ComponentRegistry;

class Animator final : public Component {
public:
    static constexpr std::string_view kTypeName = "Animator";

    Animator() = default;
    // A copy from a template starts fresh: no state played, no parameters set.
    Animator(const Animator& other) : Component(other), defaultState(other.defaultState), speed(other.speed) {}

    // The state played whenever the animator becomes enabled; empty for none.
    std::string defaultState;
    // Playback speed factor, 1 normal.
    float speed = 1.0f;

    // Plays the named state from its start (again, if it was playing).
    void Play(const std::string& stateName);
    // The state last played; empty before any.
    [[nodiscard]] const std::string& GetCurrentState() const noexcept { return m_currentState; }
    // Times a state was started since the animator was created (restarts count).
    [[nodiscard]] std::uint64_t GetPlayCount() const noexcept { return m_playCount; }

    // A trigger stays set until ResetTrigger (a state machine would consume it).
    void SetTrigger(const std::string& name);
    void ResetTrigger(const std::string& name);
    [[nodiscard]] bool GetTrigger(std::string_view name) const;
    void SetBool(const std::string& name, bool value);
    [[nodiscard]] bool GetBool(std::string_view name) const;
    void SetFloat(const std::string& name, float value);
    [[nodiscard]] float GetFloat(std::string_view name) const;
    void SetInteger(const std::string& name, int value);
    [[nodiscard]] int GetInteger(std::string_view name) const;

    static void Register(ComponentRegistry& registry);

protected:
    void OnEnable() override;

private:
    struct Trigger {};
    using Parameter = std::variant<Trigger, bool, float, int>;

    template <class T> [[nodiscard]] const T* Find(std::string_view name) const {
        const auto found = m_parameters.find(name);
        return found != m_parameters.end() ? std::get_if<T>(&found->second) : nullptr;
    }

    std::string m_currentState;
    std::uint64_t m_playCount = 0;
    std::map<std::string, Parameter, std::less<>> m_parameters;
};

} // namespace kestrel::platform
