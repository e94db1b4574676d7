#pragma once
// The engine clock: a fixed step per frame, the game's time scale, game and real time.
//
// Game time advances by the step times the time scale, so everything that waits on it stops while
// the scale is 0. Real time advances by the step every frame whatever the scale. The engine owns
// one Time; the time scale is never saved.

#include <cstdint>

namespace kestrel::platform {

class Time {
public:
    static constexpr double kDefaultFramesPerSecond = 60.0;

    explicit Time(double framesPerSecond = kDefaultFramesPerSecond);

    // Advances one frame. Called by the engine at the start of every frame.
    void BeginFrame() noexcept;

    // Scale of game time: 1 normal, 0 frozen. Negative values are taken as 0.
    void SetTimeScale(float scale) noexcept { m_timeScale = scale > 0.0f ? scale : 0.0f; }
    [[nodiscard]] float GetTimeScale() const noexcept { return m_timeScale; }

    // Seconds of game time this frame (step × scale).
    [[nodiscard]] float DeltaTime() const noexcept { return m_deltaTime; }
    // Seconds of real time per frame, whatever the scale.
    [[nodiscard]] float RealDeltaTime() const noexcept { return static_cast<float>(m_step); }
    [[nodiscard]] double FixedStep() const noexcept { return m_step; }
    // Game time since the engine started, in seconds.
    [[nodiscard]] double GameTime() const noexcept { return m_gameTime; }
    // Real time since the engine started, in seconds.
    [[nodiscard]] double RealTime() const noexcept { return m_realTime; }
    // Frames begun so far; the first frame is 1.
    [[nodiscard]] std::uint64_t FrameCount() const noexcept { return m_frameCount; }

    // Waits compare against these with a little slack so that, say, 3.9 s at 60 frames per second
    // ends on frame 234 and not one frame late because of rounding in the sums.
    static constexpr double kWaitSlack = 1e-6;

private:
    double m_step;
    float m_timeScale = 1.0f;
    float m_deltaTime = 0.0f;
    double m_gameTime = 0.0;
    double m_realTime = 0.0;
    std::uint64_t m_frameCount = 0;
};

} // namespace kestrel::platform
