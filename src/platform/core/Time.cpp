#include "platform/core/Time.h"

namespace kestrel::platform {

Time::Time(double framesPerSecond)
    : m_step(framesPerSecond > 0.0 ? 1.0 / framesPerSecond : 1.0 / kDefaultFramesPerSecond) {}

void Time::BeginFrame() noexcept {
    ++m_frameCount;
    m_deltaTime = static_cast<float>(m_step * m_timeScale);
    // Sums in double from the exact step keep long sessions from drifting.
    m_gameTime += m_step * m_timeScale;
    m_realTime += m_step;
}

} // namespace kestrel::platform
