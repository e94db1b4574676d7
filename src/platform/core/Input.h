#pragma once
// Keys and touches of the current frame. The scenario runner (and later a window) queues input
// between frames; it becomes visible at the start of the next frame and lasts for that frame.

#include <cstddef>
#include <glm/vec2.hpp>
#include <string>
#include <string_view>
#include <vector>

namespace kestrel::platform {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int FingerId = 0;
    TouchPhase Phase = TouchPhase::Began;
    glm::vec2 Position{0.0f};
    glm::vec2 DeltaPosition{0.0f}; // movement since the last frame, in pixels
};

class Input {
public:
    // Key names are the engine's ("space", "escape", "a" ...); compared exactly.
    void QueueKeyDown(std::string key) { m_queuedKeys.push_back(std::move(key)); }
    void QueueTouch(const Touch& touch) { m_queuedTouches.push_back(touch); }

    // True in the frame in which the key went down.
    [[nodiscard]] bool KeyWentDown(std::string_view key) const noexcept;
    [[nodiscard]] std::size_t TouchCount() const noexcept { return m_touches.size(); }
    [[nodiscard]] const Touch& GetTouch(std::size_t index) const noexcept { return m_touches[index]; }

    // Called by the engine at the start of each frame.
    void BeginFrame();

private:
    std::vector<std::string> m_queuedKeys;
    std::vector<std::string> m_keys;
    std::vector<Touch> m_queuedTouches;
    std::vector<Touch> m_touches;
};

} // namespace kestrel::platform
