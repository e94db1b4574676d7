/*
 * Records which state was asked for and keeps a table of named parameters; nothing here advances
 * an animation or picks a state from the parameters. Triggers, bools, floats and integers share
 * one table, so setting a name replaces whatever it held, whatever its type.
 */
#include "platform/render/Animator.h"

#include "platform/core/ComponentRegistry.h"

namespace kestrel::platform {

void Animator::Play(const std::string& stateName) {
    m_currentState = stateName;
    // Playing the same state twice leaves the name unchanged but raises the count by 2, which
    // tells a replay from no call.
    ++m_playCount;
}

void Animator::SetTrigger(const std::string& name) {
    m_parameters.insert_or_assign(name, Trigger{});
}

void Animator::ResetTrigger(const std::string& name) {
    // The type check keeps a bool or number of the same name from being erased.
    if (Find<Trigger>(name) != nullptr) {
        m_parameters.erase(name);
    }
}

bool Animator::GetTrigger(std::string_view name) const {
    // A trigger is set by being present, and reading it does not use it up.
    return Find<Trigger>(name) != nullptr;
}

void Animator::SetBool(const std::string& name, bool value) {
    m_parameters.insert_or_assign(name, value);
}

bool Animator::GetBool(std::string_view name) const {
    const bool* value = Find<bool>(name);
    return value != nullptr && *value;
}

void Animator::SetFloat(const std::string& name, float value) {
    m_parameters.insert_or_assign(name, value);
}

float Animator::GetFloat(std::string_view name) const {
    const float* value = Find<float>(name);
    return value != nullptr ? *value : 0.0f;
}

void Animator::SetInteger(const std::string& name, int value) {
    m_parameters.insert_or_assign(name, value);
}

int Animator::GetInteger(std::string_view name) const {
    const int* value = Find<int>(name);
    return value != nullptr ? *value : 0;
}

void Animator::OnEnable() {
    // An empty defaultState leaves the current state and the count untouched.
    if (!defaultState.empty()) {
        Play(defaultState);
    }
}

void Animator::Register(ComponentRegistry& registry) {
    registry.Register<Animator>()
        .Field("defaultState", &Animator::defaultState)
        .Field("speed", &Animator::speed)
        .Handler("Play", &Animator::Play)
        .Handler("SetTrigger", &Animator::SetTrigger)
        .Handler("ResetTrigger", &Animator::ResetTrigger)
        .Handler("SetBool", &Animator::SetBool)
        .Handler("SetFloat", &Animator::SetFloat)
        .Handler("SetInteger", &Animator::SetInteger);
}

} // namespace kestrel::platform
