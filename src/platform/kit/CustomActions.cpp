/*
 * A started action is a remembered name plus a countdown, and the character counts as busy while
 * the countdown is above zero.
 */
#include "platform/kit/CustomActions.h"

#include "platform/kit/MotorMath.h"
#include "platform/render/Animator.h"

#include <algorithm>

namespace kestrel::platform {

void CustomActions::Start(std::string_view name, float duration, Animator* animator) {
    if (name.empty() || IsPerforming()) {
        return;
    }
    m_name = std::string(name);
    // A duration of 0 or less is raised to two timer slacks, so the action still counts as
    // started.
    m_timeLeft = std::max(duration, detail::kTimerSlack * 2);
    if (animator != nullptr) {
        animator->Play(m_name);
    }
}

void CustomActions::Tick(float delta) noexcept {
    detail::CountDown(m_timeLeft, delta);
}

} // namespace kestrel::platform
