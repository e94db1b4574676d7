#pragma once
// CustomActions: the CharacterMotor's part for custom animation actions — a named action played
// on the character's Animator that keeps the character busy for its duration. Owned by value by
// the motor, which passes in the Animator (found once on the character) and the duration.

#include <string>
#include <string_view>

namespace kestrel::platform {

class Animator;

class CustomActions {
public:
    // Starts action name unless one is under way or name is empty; animator may be nullptr.
    void Start(std::string_view name, float duration, Animator* animator);
    void Tick(float delta) noexcept;
    // Ends the action under way (its name stays), for a dead character.
    void Stop() noexcept { m_timeLeft = 0.0f; }

    [[nodiscard]] bool IsPerforming() const noexcept { return m_timeLeft > 0.0f; }
    // The last action started; empty before the first.
    [[nodiscard]] const std::string& Name() const noexcept { return m_name; }

private:
    float m_timeLeft = 0.0f;
    std::string m_name;
};

} // namespace kestrel::platform
