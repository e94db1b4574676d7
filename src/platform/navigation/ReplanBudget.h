#pragma once
// ReplanBudget: how many paths whose target moved may be planned again in one frame, shared by
// every character of the scene. When a thousand characters follow one moving point, their
// re-plans fall due together; with the budget the ones past it keep their old path (which still
// leads near the target) and ask again in the next frame, in scene order, so the same seed
// spreads them the same way. A re-plan held back for kMostHeldFrames frames is made without
// asking (so characters late in the scene order are not held back for good while more fall due
// than the budget allows), and a first path to a new target is never held back.

namespace kestrel::platform {

class ReplanBudget {
public:
    // Re-plans allowed per frame.
    static constexpr int kPerFrame = 16;
    static constexpr int kMostHeldFrames = 10;

    // True (and one spent) while this frame has re-plans left.
    [[nodiscard]] bool Take() noexcept {
        if (m_left <= 0) {
            return false;
        }
        --m_left;
        return true;
    }
    void Refill() noexcept { m_left = kPerFrame; }

private:
    int m_left = kPerFrame;
};

} // namespace kestrel::platform
